#pragma once
// The system clipboard's text: the desktop's clipboard (X11's CLIPBOARD selection, Wayland's
// data device) through the toolkit. Text goes in and out as the programs' wide strings, one
// UTF-16 unit per wchar_t.

#include "platform/base/cstring.h"

namespace afx {

// Puts text on the clipboard, for this program and every other one.
void setClipboardText(const CString& text);
// Whether the clipboard holds text now (asked of its owner once after each change, not at every
// call).
bool clipboardHasText();
// The clipboard's text; empty when it holds none.
CString clipboardText();

} // namespace afx
