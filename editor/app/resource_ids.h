#pragma once
// Quill's own resource, string and pane ids; the framework's standard ids are in
// platform/framework/ids.h.

#include "platform/base/types.h"

// The main resources: menu, accelerators, toolbar, program icon and document template string.
inline constexpr UINT IDR_MAINFRAME = 128;
// The document icon.
inline constexpr UINT IDR_QUILLTYPE = 129;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDP_OLE_INIT_FAILED = 100;

// Status panes; each pane is as wide as the string of its id.
inline constexpr UINT ID_INDICATOR_LINE = 1;
inline constexpr UINT ID_INDICATOR_STATE = 2;
inline constexpr UINT ID_INDICATOR_COL = 3;
inline constexpr UINT ID_INDICATOR_FORMAT = 4; // the text's encoding and line ends

// Quill's own commands.
// Help > Keys (F1): the key reference.
inline constexpr UINT ID_HELP_KEYS = 32771;
