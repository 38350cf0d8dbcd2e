#pragma once
// The editor's own command ids, beside the framework's standard ones (platform/framework/ids.h):
// in the range the window system leaves to programs.

#include "platform/base/types.h"

inline constexpr UINT ID_EDIT_FIND_NEXT = 32800;
inline constexpr UINT ID_EDIT_FIND_PREVIOUS = 32801;
