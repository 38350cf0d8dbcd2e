#pragma once
// Moth's own resource ids; the framework's standard ids are in platform/framework/ids.h.

#include "platform/base/types.h"

// Menu, accelerators, toolbar, program icon and document template string.
inline constexpr UINT IDR_MAINFRAME = 128;
// The document icon.
inline constexpr UINT IDR_DOCUMENT_ICON = 129;
// The About box.
inline constexpr UINT IDD_ABOUTBOX = 100;
// The start-up failure message.
inline constexpr UINT IDP_OLE_INIT_FAILED = 100;
