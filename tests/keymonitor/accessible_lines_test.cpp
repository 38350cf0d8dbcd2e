// Moth's lines as assistive technology reads them: read-only text holding exactly what the view
// paints, each key announced as one replacement of the whole text.

#include "tests/keymonitor/moth_fixture.h"

namespace {

class AccessibleLines : public MothTest {
protected:
    void SetUp() override {
        MothTest::SetUp();
        TestDriver::listenAccessibility(true);
    }
    void TearDown() override {
        TestDriver::listenAccessibility(false);
        MothTest::TearDown();
    }

    // The painted lines, joined as the description joins them: an undrawn line is empty.
    std::wstring painted() const {
        std::wstring text;
        const MonitorLine lines[] = {MonitorLine::onChar, MonitorLine::onKeyDown,
                                     MonitorLine::onSysChar, MonitorLine::preTranslate};
        for (MonitorLine line : lines) {
            if (line != MonitorLine::onChar) text += L'\n';
            if (view->lineShown(line)) text += view->lineText(line);
        }
        return text;
    }
};

TEST_F(AccessibleLines, AreReadOnlyTextThatFollowsEveryKey) {
    TestDriver::AccessibleReading r = TestDriver::readAccessible(view);
    EXPECT_TRUE(r.readOnly);
    EXPECT_FALSE(r.editable);
    EXPECT_TRUE(r.multiLine);
    EXPECT_EQ(r.text, L"\nOnKeyDown: nChar=0x0  nFlags=0x0   character: \n"
                      L"OnSysChar: nChar=0x0  nFlags=0x0   character: \n");
    EXPECT_GT(r.runEnd, r.runStart);
    TestDriver::takeAccessibleEvents();

    for (const char* keys : {"a", "Shift+b", "Alt+x", "F5"}) {
        press(keys);
        r = TestDriver::readAccessible(view);
        EXPECT_EQ(r.text, painted()) << keys;
        EXPECT_EQ(r.count, int(r.text.size()));
        int replaced = 0;
        std::wstring last;
        for (const TestDriver::AccessibleEvent& e : TestDriver::takeAccessibleEvents())
            if (e.kind == "replace") ++replaced, last = e.text;
        EXPECT_GE(replaced, 1) << keys;
        EXPECT_EQ(last, r.text) << keys;
    }
    EXPECT_NE(r.text.find(L"PreTranslateMessage: message=0x100  wParam=0x74"), std::wstring::npos);
}

TEST_F(AccessibleLines, LineByLineReadingGivesThePaintedLines) {
    press("a");
    const std::wstring text = TestDriver::readAccessible(view).text;
    const TestDriver::AccessiblePiece first = TestDriver::accessibleTextAt(view, 0, "line");
    EXPECT_EQ(first.text, view->lineText(MonitorLine::onChar) + L"\n");
    const TestDriver::AccessiblePiece last =
        TestDriver::accessibleTextAt(view, int(text.size()) - 1, "line");
    EXPECT_EQ(last.text, view->lineText(MonitorLine::preTranslate));
    EXPECT_EQ(last.end, int(text.size()));
}

} // namespace
