// Codes that name no character, and windows too small for the lines: the view formats and
// paints them without failing and draws nothing outside its lines or its window.

#include <string>

#include "moth_fixture.h"

namespace {

using BadInput = MothTest;

// Pairs a code with the hex digits expected straight after "nChar=0x", in capitals and without
// leading zeros, so 0x0A is listed as "A".
struct CodeCase {
    UINT code;
    const wchar_t* hex;
    wchar_t shown; // what follows "character: "; 0: nothing
};

TEST_F(BadInput, CodesWithoutACharacterFormatAndPaintInsideTheirLine) {
    // The table walks the borders between two outcomes. Control codes and noncharacters such as
    // 0xFFFE come back as themselves, while both kinds of surrogate half (0xD800 to 0xDFFF) and
    // values past the Unicode range come back as U+FFFD. 0x10FFFF is the last value shown as
    // itself and 0x110000 the first one replaced.
    const CodeCase cases[] = {
        {0x01, L"1", L'\x01'},
        {0x08, L"8", L'\b'},
        {0x09, L"9", L'\t'},
        {0x0A, L"A", L'\n'},
        {0x0D, L"D", L'\r'},
        {0x1B, L"1B", L'\x1B'},
        {0x7F, L"7F", L'\x7F'},
        {0x85, L"85", L'\x85'},
        {0xAD, L"AD", L'\xAD'},
        {0x200B, L"200B", L'\x200B'},
        {0x2028, L"2028", L'\x2028'},
        {0xD800, L"D800", L'\xFFFD'},
        {0xDBFF, L"DBFF", L'\xFFFD'},
        {0xDC00, L"DC00", L'\xFFFD'},
        {0xDFFF, L"DFFF", L'\xFFFD'},
        {0xFFFE, L"FFFE", L'\xFFFE'},
        {0xFFFF, L"FFFF", L'\xFFFF'},
        {0x10000, L"10000", L'\x10000'},
        {0x10FFFF, L"10FFFF", L'\x10FFFF'},
        {0x110000, L"110000", L'\xFFFD'},
        {0xFFFFFFFF, L"FFFFFFFF", L'\xFFFD'},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code));
        // The codes are sent straight to the view because no key produces most of them. In the
        // last parameter the low word is the repeat count 1 and the high word holds the flags; the
        // system character adds bit 29, the Alt context bit.
        view->SendMessage(WM_CHAR, c.code, 0x00010001);
        view->SendMessage(WM_KEYDOWN, c.code, 0x00010001);
        view->SendMessage(WM_SYSCHAR, c.code, 0x20010001);
        settle();
        const CString expected = CString(L"nChar=0x") + c.hex;
        for (MonitorLine line :
             {MonitorLine::onChar, MonitorLine::onKeyDown, MonitorLine::onSysChar}) {
            const CString text = view->lineText(line);
            EXPECT_NE(text.find(expected), CString::npos);
            EXPECT_EQ(text.back(), c.shown);
        }
        // Every line stays inside its band: nothing below line 3, where line 4 is not drawn.
        const LineLayout at = layoutOf(view);
        EXPECT_EQ(inkIn(view, at.top[3], 1000), 0);
        EXPECT_EQ(inkIn(view, at.top[0] + at.height[0], 4), 0);
        EXPECT_EQ(inkIn(view, at.top[1] + at.height[1], 4), 0);
    }
}

TEST_F(BadInput, CodeZeroEndsTheLineAfterCharacter) {
    view->SendMessage(WM_KEYDOWN, 0, 0);
    EXPECT_EQ(view->lineText(MonitorLine::onKeyDown),
              L"OnKeyDown: nChar=0x0  nFlags=0x0   character: ");
    // A character code of 0 is no character at all: line 1 stays away.
    view->SendMessage(WM_CHAR, 0, 0x00010001);
    settle();
    const LineLayout at = layoutOf(view);
    EXPECT_EQ(inkIn(view, 0, at.top[1]), 0);
}

TEST_F(BadInput, LargestValuesFitTheLine) {
    // The fields are set directly because no real key yields such values. Eight hex digits per
    // parameter and all three modifiers test the formatting alone; nothing is painted here.
    view->preMessage = 0x100;
    view->preWParam = 0xFFFFFFFF;
    view->preLParam = 0xFFFFFFFF;
    view->preShift = view->preControl = view->preAlt = 1;
    EXPECT_EQ(view->lineText(MonitorLine::preTranslate),
              L"PreTranslateMessage: message=0x100  wParam=0xFFFFFFFF   lParam=0xFFFFFFFF Shift "
              L"Control Alt");
}

TEST_F(BadInput, TinyAndEmptyWindowsTakeKeysAndRecoverWhenResized) {
    CRect normal;
    view->GetClientRect(&normal);
    // Sizes from less than one line high down to no area at all, including windows empty in just
    // one direction.
    for (const CSize size :
         {CSize(20, 6), CSize(1, 1), CSize(0, 0), CSize(0, 300), CSize(300, 0)}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        TestDriver::resizeClient(view, size.cx, size.cy);
        settle();
        press("q");
        // Nothing can be read off the screen at these sizes, so the recorded code is what shows
        // that the key still arrived.
        EXPECT_EQ(view->charCode, UINT('q'));
    }
    TestDriver::resizeClient(view, normal.Width(), normal.Height());
    settle();
    press("w");
    const LineLayout at = layoutOf(view);
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line + 1);
        EXPECT_EQ(pixelsDifferingFrom(view, at.top[line], at.height[line],
                                      view->lineText(MonitorLine(line))),
                  0);
    }
}

} // namespace
