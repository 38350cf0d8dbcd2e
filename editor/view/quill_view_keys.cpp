// Key-downs meet the key table; the characters of the keys it leaves arrive as WM_CHAR and are
// typed as the bytes the text keeps them in (characterBytes): one byte of code page 1251, a
// space told in the message pane where it has none, or UTF-8 bytes in a UTF-8 file kept as its
// bytes. Each handled key is a command of its own: a key whose work fails for want of memory
// or room changes nothing and says so.

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "editor/text/character_bytes.h"
#include "editor/view/command_guard.h"
#include "editor/view/key_bindings.h"
#include "editor/view/quill_view.h"
#include "platform/base/messages.h"
#include "platform/base/utf16.h"
#include "platform/framework/frame.h"
#include "platform/framework/translation.h"

namespace {
bool isDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

constexpr wchar_t escapeCharacter = 0x1B;

} // namespace

bool CQuillView::dispatchKey(UINT virtualKey) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return false;
    // A match stays marked until the next key.
    clearFindMark();
    keyModifiers_.shiftDown = isDown(VK_SHIFT);
    keyModifiers_.ctrlDown = isDown(VK_CONTROL);
    for (const KeyBinding* row = keyBindings; row->handler; ++row) {
        if (!row->matches(virtualKey, keyModifiers_.shiftDown, keyModifiers_.ctrlDown)) continue;
        runKeyBinding(*row);
        return true;
    }
    return false;
}

void CQuillView::runKeyBinding(const KeyBinding& row) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    const bool done = guardCommand(*this, [this, &row] {
        hideCaret();
        (this->*row.handler)();
    });
    // Whether or not the handler changed anything: the row says it edits. A key that does not
    // edit ends the run of typing or deleting that an undo takes back at once.
    if (done && row.marksChanged) doc->textEdited();
    if (!row.marksChanged) doc->edits.breakRun();
    cutRun_.open = false;
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keyModifiers_.shiftDown = isDown(VK_SHIFT);
    keyModifiers_.ctrlDown = isDown(VK_CONTROL);
    // Control characters typed with Control held (Ctrl+A gives 1) are not text.
    if (keyModifiers_.ctrlDown) return;
    const wchar_t unit = wchar_t(nChar & 0xFFFF);
    // Escape is the key that cancels everywhere (a menu, a dialog, long work just ended): its
    // character is no text.
    if (unit == escapeCharacter) return;
    // A character beyond U+FFFF comes as two messages, one per half.
    if (utf16::isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return;
    }
    const wchar_t high = std::exchange(highSurrogate_, 0);
    const bool paired = high != 0 && utf16::isLowSurrogate(unit);
    // A first half whose second never came is no character: a space, as any other.
    if (high != 0 && !paired) {
        typeBytes(" ");
        tellTypedAsSpace(std::wstring(1, high));
    }
    const char32_t character = paired ? utf16::joined(high, unit) : char32_t(unit);
    const CharacterBytes typed = characterBytes(character, doc->textBytes());
    typeBytes(typed.bytes);
    if (!typed.fits) tellTypedAsSpace(paired ? std::wstring{high, unit} : std::wstring(1, unit));
}

void CQuillView::typeByte(unsigned char byte) {
    const char bytes[] = {char(byte)};
    typeBytes(std::string_view(bytes, 1));
}

void CQuillView::typeBytes(std::string_view bytes) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    // One command whatever the number of bytes: a character of several is typed or not at all.
    const bool done = guardCommand(*this, [this, bytes] {
        hideCaret();
        for (char byte : bytes)
            insertByte(static_cast<unsigned char>(byte));
    });
    if (done) doc->textEdited();
    cutRun_.open = false;
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::tellTypedAsSpace(const std::wstring& character) {
    try {
        if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
            frame->SetMessageText(
                afx::formatted(afx::tr("message", L"%1 has no byte in code page 1251: typed as "
                                                  L"a space"),
                               {character})
                    .c_str());
    } catch (const std::bad_alloc&) {
        // The space is typed; only the word about it is lost.
    }
}

void CQuillView::revealCaretAfterCommand() {
    try {
        revealCaret();
        return;
    } catch (const std::bad_alloc&) {
    }
    // Without the memory to draw or scroll, the whole view is repainted later with the caret on.
    caret_.caretHidden = false;
    try {
        InvalidateRect(nullptr, TRUE);
    } catch (const std::bad_alloc&) {
    }
}
