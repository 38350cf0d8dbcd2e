// Keys sent through the platform's input path: what the pre-translation, the view's key-down,
// character and system-character handlers record, and what the view then draws.

#include <string>

#include "moth_fixture.h"

namespace {

using KeyCapture = MothTest;

TEST_F(KeyCapture, PlainKeyFillsLinesFourTwoAndOne) {
    press("a");
    EXPECT_EQ(view->preMessage, 0x100u);
    EXPECT_EQ(view->preWParam, 0x41u);
    // The low word is the repeat count 1 and the next byte the scan code 0x1E. The handlers get
    // the high word as their flags, hence 0x1E in the lines below.
    EXPECT_EQ(view->preLParam, 0x001E0001u);
    EXPECT_EQ(view->keyCode, 0x41u);
    EXPECT_EQ(view->keyRepeat, 1u);
    EXPECT_EQ(view->keyFlags, 0x1Eu);
    EXPECT_EQ(view->charCode, 0x61u);
    EXPECT_EQ(view->charRepeat, 1u);
    EXPECT_EQ(view->charFlags, 0x1Eu);
    EXPECT_EQ(view->sysCode, 0u);

    EXPECT_EQ(view->lineText(MonitorLine::onChar),
              L"OnChar: nChar=0x61  nFlags=0x1E   character: a");
    EXPECT_EQ(view->lineText(MonitorLine::onKeyDown),
              L"OnKeyDown: nChar=0x41  nFlags=0x1E   character: A");
    EXPECT_EQ(view->lineText(MonitorLine::preTranslate),
              L"PreTranslateMessage: message=0x100  wParam=0x41   lParam=0x1E0001");

    const LineLayout at = layoutOf(view);
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line + 1);
        // The helper repaints the view after each comparison, so checking one line does not
        // disturb the next.
        EXPECT_EQ(pixelsDifferingFrom(view, at.top[line], at.height[line],
                                      view->lineText(MonitorLine(line))),
                  0);
    }
    EXPECT_EQ(inkIn(view, at.top[3] + at.height[3], 1000), 0);
}

TEST_F(KeyCapture, KeyWithoutCharacterLeavesLineOne) {
    press("a");
    press("Delete");
    EXPECT_EQ(view->preWParam, 0x2Eu);
    EXPECT_EQ(view->keyCode, 0x2Eu);
    // 0x153 is the scan code 0x53 plus 0x100, the extended-key bit that tells this Delete from the
    // one on the number pad.
    EXPECT_EQ(view->keyFlags, 0x153u);
    EXPECT_EQ(view->charCode, 0x61u);
}

TEST_F(KeyCapture, KeyAnAcceleratorTakesReachesOnlyThePreTranslation) {
    press("Ctrl+n");
    EXPECT_EQ(view->preWParam, UINT('N'));
    EXPECT_EQ(view->preControl, 1u);
    // The view saw Ctrl's own key-down, then nothing: no key-down for N, no character.
    EXPECT_EQ(view->keyCode, 0x11u);
    EXPECT_EQ(view->charCode, 0u);
}

TEST_F(KeyCapture, MessagesSentStraightToTheViewSkipThePreTranslation) {
    // SendMessage calls the window's handler directly instead of going through the message loop,
    // and the pre-translation runs in that loop. So preMessage stays 0 while keyCode is set.
    view->SendMessage(WM_KEYDOWN, 0x42, 0x00300001);
    EXPECT_EQ(view->keyCode, 0x42u);
    EXPECT_EQ(view->keyFlags, 0x30u);
    EXPECT_EQ(view->preMessage, 0u);
    view->SendMessage(WM_CHAR, 0x62, 0x00300001);
    EXPECT_EQ(view->charCode, 0x62u);
    EXPECT_EQ(view->preMessage, 0u);
}

TEST_F(KeyCapture, AltWithALetterFillsOnlyLineThreeWithTheContextBit) {
    press("Alt+x");
    EXPECT_EQ(view->sysCode, 0x78u);
    EXPECT_EQ(view->sysRepeat, 1u);
    // 0x202D is 0x2000, the context bit set while Alt is down, plus the scan code 0x2D of X.
    EXPECT_EQ(view->sysFlags, 0x202Du);
    EXPECT_EQ(view->preMessage, 0u);
    EXPECT_EQ(view->keyCode, 0u);
    EXPECT_EQ(view->charCode, 0u);
    EXPECT_EQ(view->lineText(MonitorLine::onSysChar),
              L"OnSysChar: nChar=0x78  nFlags=0x202D   character: x");

    const LineLayout at = layoutOf(view);
    EXPECT_EQ(
        pixelsDifferingFrom(view, at.top[2], at.height[2], view->lineText(MonitorLine::onSysChar)),
        0);
    EXPECT_EQ(inkIn(view, 0, at.top[1]), 0);
    EXPECT_EQ(inkIn(view, at.top[3], 1000), 0);
}

TEST_F(KeyCapture, F10IsASystemKeyThatNothingRecords) {
    press("F10");
    // A value-initialised MonitorValues is all zeros, the state of a view that has recorded
    // nothing.
    EXPECT_EQ(valuesOf(*view), MonitorValues{});
    // F10 activates the menu bar; Escape leaves it again before the program is stopped.
    press("Escape");
}

struct ModifierCase {
    const char* keys;
    const wchar_t* suffix;
    UINT shift, control, alt;
};

TEST_F(KeyCapture, ModifierSuffixesFollowInTheirFixedOrder) {
    const ModifierCase cases[] = {
        {"a", L"", 0, 0, 0},
        {"Shift+a", L" Shift", 1, 0, 0},
        {"Ctrl+a", L" Control", 0, 1, 0},
        {"Ctrl+Shift+a", L" Shift Control", 1, 1, 0},
        {"Ctrl+Alt+a", L" Control Alt", 0, 1, 1},
        {"Alt+Ctrl+Shift+a", L" Shift Control Alt", 1, 1, 1},
        {"Shift_L", L" Shift", 1, 0, 0},
        {"Control_R", L" Control", 0, 1, 0},
    };
    for (const ModifierCase& c : cases) {
        SCOPED_TRACE(c.keys);
        press(c.keys);
        EXPECT_EQ(view->preMessage, 0x100u) << "line 4 always shows a key-down";
        EXPECT_EQ(view->preShift, c.shift);
        EXPECT_EQ(view->preControl, c.control);
        EXPECT_EQ(view->preAlt, c.alt);
        const CString line = view->lineText(MonitorLine::preTranslate);
        const CString suffix = c.suffix;
        ASSERT_GE(line.size(), suffix.size());
        EXPECT_EQ(line.substr(line.size() - suffix.size()), suffix);
        // An empty suffix matches the end of any line, so this also demands that the text before
        // the suffix does not end in a space. It catches a trailing blank without modifiers and a
        // doubled one with them.
        EXPECT_NE(line.substr(0, line.size() - suffix.size()).back(), L' ');
    }
}

TEST_F(KeyCapture, AutoRepeatSetsThePreviousStateBit) {
    press("b", 2);
    // Bit 30 says that the key was already down. It is bit 14 of the flags, so scan code 0x30
    // becomes 0x4030. The repeat count stays 1, as each repetition is a message of its own.
    EXPECT_EQ(view->preLParam, 0x40300001u);
    EXPECT_EQ(view->keyFlags, 0x4030u);
    EXPECT_EQ(view->charFlags, 0x4030u);
    EXPECT_EQ(view->lineText(MonitorLine::onKeyDown),
              L"OnKeyDown: nChar=0x42  nFlags=0x4030   character: B");
    // The key was released in between, so a fresh press has the bit clear again.
    press("b");
    EXPECT_EQ(view->preLParam, 0x00300001u);
    EXPECT_EQ(view->keyFlags, 0x30u);
}

TEST_F(KeyCapture, DeadCharacterChangesNothing) {
    press("a");
    const MonitorValues before = valuesOf(*view);
    // Cleared after the key press has been painted, so an empty log at the end means that the dead
    // character caused no repaint at all, not just an identical one.
    TestDriver::clearPaintLog(view);
    view->SendMessage(WM_DEADCHAR, 0xB4, 0x000D0001);
    settle();
    EXPECT_EQ(valuesOf(*view), before);
    EXPECT_TRUE(TestDriver::paintLog(view).empty());
}

TEST_F(KeyCapture, DeadKeyRecordsItsKeyDownAndTheComposedCharacterFollows) {
    press("a");
    press("dead_acute");
    EXPECT_EQ(view->charCode, 0x61u) << "a dead key makes no character of its own";
    press("e");
    // The accent and the letter join into one character, 0xE9, and its flags are those of the E
    // key, scan code 0x12.
    EXPECT_EQ(view->charCode, 0xE9u);
    EXPECT_EQ(view->lineText(MonitorLine::onChar),
              L"OnChar: nChar=0xE9  nFlags=0x12   character: \u00E9");
}

TEST_F(KeyCapture, CharacterBeyondLatinShowsItself) {
    TestDriver::type(L"\u0444");
    settle();
    // The code is above 0xFF, so it would come out wrong if it were cut to a byte on the way.
    EXPECT_EQ(view->charCode, 0x444u);
    EXPECT_EQ(view->lineText(MonitorLine::onChar).back(), L'\u0444');
}

TEST_F(KeyCapture, CharacterOutsideTheBasicPlaneArrivesAsTwoHalves) {
    TestDriver::type(L"\U0001F600");
    settle();
    // The character is split into 0xD83D and 0xDE00, each sent as its own message, and the second
    // overwrites the first. Half a pair is no character, so the line ends in U+FFFD; typed text
    // has no scan code, so the flags are 0.
    EXPECT_EQ(view->charCode, 0xDE00u) << "the second half of the surrogate pair";
    EXPECT_EQ(view->lineText(MonitorLine::onChar),
              L"OnChar: nChar=0xDE00  nFlags=0x0   character: \uFFFD");
}

} // namespace
