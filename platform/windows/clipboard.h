#pragma once
// The system clipboard's text: the desktop's clipboard (X11's CLIPBOARD selection, Wayland's
// data device) through the toolkit. Text goes in and out as the programs' wide strings, one
// UTF-16 unit per wchar_t.

#include <functional>
#include <string_view>

#include "platform/base/cstring.h"

namespace afx {

// Puts text on the clipboard, for this program and every other one.
void setClipboardText(const CString& text);
// Whether the clipboard holds text now (asked of its owner once after each change, not at every
// call).
bool clipboardHasText();
// The clipboard's text; empty when it holds none.
CString clipboardText();
// Lends the clipboard's text to use as UTF-16 units, without a copy (a paste of a big text
// needs no second one); false when the clipboard holds no text.
bool withClipboardText(const std::function<void(std::u16string_view)>& use);

} // namespace afx
