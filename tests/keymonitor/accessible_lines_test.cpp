// Moth's lines as assistive technology reads them: read-only text holding exactly what the view
// paints, shown as output; each line a key changes is announced on its own (the old line
// removed, the new one inserted), so a screen reader speaks the line that changed.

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

    // The first announcement gives the whole text; from then on each change is told line by
    // line, and the changes told, applied in order, make the text the lines show.
    std::wstring told;
    bool first = true;
    for (const char* keys : {"a", "b", "Shift+b", "Alt+x", "KP_Down", "F5"}) {
        press(keys);
        r = TestDriver::readAccessible(view);
        EXPECT_EQ(r.text, painted()) << keys;
        EXPECT_EQ(r.count, int(r.text.size()));
        int inserted = 0;
        for (const TestDriver::AccessibleEvent& e : TestDriver::takeAccessibleEvents()) {
            if (e.kind == "replace") {
                EXPECT_TRUE(first) << keys << ": the whole text told again";
                told = e.text;
            } else if (e.kind == "remove") {
                ASSERT_LE(std::size_t(e.offset) + e.text.size(), told.size()) << keys;
                EXPECT_EQ(told.substr(std::size_t(e.offset), e.text.size()), e.text) << keys;
                told.erase(std::size_t(e.offset), e.text.size());
            } else if (e.kind == "insert") {
                ASSERT_LE(std::size_t(e.offset), told.size()) << keys;
                // A line, whole: it starts a row and holds no line end.
                EXPECT_TRUE(e.offset == 0 || told[std::size_t(e.offset) - 1] == L'\n') << keys;
                EXPECT_EQ(e.text.find(L'\n'), std::wstring::npos) << keys;
                told.insert(std::size_t(e.offset), e.text);
                ++inserted;
            }
        }
        EXPECT_EQ(told, r.text) << keys;
        if (!first) {
            EXPECT_GE(inserted, 1) << keys;
        }
        first = false;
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
