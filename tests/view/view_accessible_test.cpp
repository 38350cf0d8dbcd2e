// The editor's text as assistive technology reads it, through the toolkit's accessibility of
// the view: the text and its offsets, the pieces around an offset, the caret, and the text that
// each edit announces. Texts are marked as in caret_text.h; bytes are code page 1251.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/base/codepage.h"
#include "platform/testing/scratch_home.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_host.h"

// How gtest shows the driver's readings.
void PrintTo(const TestDriver::AccessibleEvent& e, std::ostream* os) {
    *os << e.kind << "(" << e.offset << ", " << ::testing::PrintToString(e.text) << ")";
}
void PrintTo(const TestDriver::AccessiblePiece& p, std::ostream* os) {
    *os << "[" << p.start << ", " << p.end << ") " << ::testing::PrintToString(p.text);
}

namespace {

using Event = TestDriver::AccessibleEvent;
using Piece = TestDriver::AccessiblePiece;

// "Привет" in code page 1251.
constexpr const char* privet = "\xcf\xf0\xe8\xe2\xe5\xf2";

class AccessibleView : public ViewTest {
protected:
    AccessibleView() { TestDriver::listenAccessibility(true); }
    ~AccessibleView() override { TestDriver::listenAccessibility(false); }

    TestDriver::AccessibleReading read() { return TestDriver::readAccessible(view); }
    // The text as read, from the lines as stored: every line followed by "\n".
    std::wstring expectedText() {
        std::wstring text;
        for (const std::string& line : lines()) {
            for (char c : line) {
                wchar_t w = 0;
                MultiByteToWideChar(1251, MB_PRECOMPOSED, &c, 1, &w, 1);
                text += w;
            }
            text += L'\n';
        }
        return text;
    }
    // The text changes announced since the last call (caret moves and names left out).
    std::vector<Event> changes() {
        std::vector<Event> kept;
        for (Event& e : TestDriver::takeAccessibleEvents())
            if (e.kind == "insert" || e.kind == "remove" || e.kind == "replace")
                kept.push_back(std::move(e));
        return kept;
    }
};

TEST_F(AccessibleView, ReadsTheWholeTextAsUnicodeWithEveryLineEndedAndOneRunOfAttributes) {
    setText(std::string("abc def\n") + privet + "|\n");
    const TestDriver::AccessibleReading r = read();
    EXPECT_EQ(r.role, "editable text");
    EXPECT_TRUE(r.editable);
    EXPECT_TRUE(r.multiLine);
    EXPECT_FALSE(r.readOnly);
    EXPECT_EQ(r.name, doc->GetTitle());
    EXPECT_EQ(r.text, L"abc def\n\u041f\u0440\u0438\u0432\u0435\u0442\n");
    EXPECT_EQ(r.count, 15);
    EXPECT_EQ(r.caret, 14);
    EXPECT_EQ(r.selections, 0);
    EXPECT_EQ(r.runStart, 0);
    EXPECT_EQ(r.runEnd, 15);
    EXPECT_NE(r.attributes.find(L"font-family:Courier New"), std::wstring::npos);
}

struct CaretCase {
    const char* marked;
    int offset;
};

class CaretOffsets : public AccessibleView, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretOffsets, AreTheLineStartPlusTheColumnUpToTheLineEnd) {
    setText(GetParam().marked);
    EXPECT_EQ(read().caret, GetParam().offset);
}

const CaretCase caretCases[] = {
    {"|", 0},             // an empty text: only the end-of-text row
    {"ab\ncd|\n", 5},     // the end of the second line
    {"ab~~|\ncd\n", 2},   // past the end of a line: at its end
    {"ab\ncd\n~~~|", 6},  // the end-of-text row: the end offset, whatever the column
    {"ab\n|\ncd\n", 3},   // an empty line
    {"ab\n\n~~|cd\n", 6}, // past the end of an empty line
};
INSTANTIATE_TEST_SUITE_P(Marked, CaretOffsets, ::testing::ValuesIn(caretCases));

struct PieceCase {
    int offset;
    const char* boundary;
    int side;
    Piece expected;
};

class Pieces : public AccessibleView, public ::testing::WithParamInterface<PieceCase> {};

// "one  two" / "" / "Привет, мир" / "x".
TEST_P(Pieces, AreFoundAroundTheOffsetByCharacterWordAndLine) {
    setText(std::string("one  two\n\n") + privet + ", \xec\xe8\xf0\nx\n|");
    const PieceCase& c = GetParam();
    EXPECT_EQ(TestDriver::accessibleTextAt(view, c.offset, c.boundary, c.side), c.expected)
        << c.offset << " " << c.boundary << " " << c.side;
}

const PieceCase pieceCases[] = {
    {0, "char", 0, {0, 1, L"o"}},
    {8, "char", 0, {8, 9, L"\n"}},
    {24, "char", 0, {24, 24, L""}}, // the end of the text
    {24, "char", -1, {23, 24, L"\n"}},
    {1, "word", 0, {0, 3, L"one"}},
    {3, "word", 0, {3, 5, L"  "}},
    {4, "word", 1, {5, 8, L"two"}},
    {5, "word", -1, {3, 5, L"  "}},
    {10, "word", 0, {10, 16, L"\u041f\u0440\u0438\u0432\u0435\u0442"}},
    {15, "word", 1, {16, 17, L","}},
    {18, "word", 0, {18, 21, L"\u043c\u0438\u0440"}},
    {2, "line", 0, {0, 9, L"one  two\n"}},
    {9, "line", 0, {9, 10, L"\n"}}, // the empty line
    {12, "line", -1, {9, 10, L"\n"}},
    {12, "line", 1, {22, 24, L"x\n"}},
    {24, "line", 0, {24, 24, L""}}, // the end-of-text row holds no text
    {24, "line", -1, {22, 24, L"x\n"}},
    {0, "line", -1, {0, 0, L""}},
    {22, "line", 1, {24, 24, L""}},
};
INSTANTIATE_TEST_SUITE_P(Offsets, Pieces, ::testing::ValuesIn(pieceCases));

TEST_F(AccessibleView, SettingTheCaretOffsetMovesTheCaret) {
    setText("ab\ncdefg\nxyz\n|");
    struct {
        int offset, col, row;
    } const cases[] = {{4, 1, 1},  {8, 5, 1},  {9, 0, 2}, {0, 0, 0},
                       {13, 0, 3}, {99, 0, 3}, {-5, 0, 0}};
    for (const auto& c : cases) {
        TestDriver::setAccessibleCaret(view, c.offset);
        EXPECT_EQ(view->caret().caretCol, c.col) << c.offset;
        EXPECT_EQ(view->caret().caretRow, c.row) << c.offset;
        EXPECT_EQ(read().caret, std::clamp(c.offset, 0, 13));
    }
}

TEST_F(AccessibleView, CharactersAreFoundWhereTheirCellsAreDrawn) {
    setText("ab\ncd|\n");
    const CellMetrics& m = view->metrics();
    EXPECT_EQ(TestDriver::accessibleCharacterRect(view, 4),
              CRect(cellX(1), cellY(1), cellX(1) + m.charWidth, cellY(1) + m.charHeight));
    EXPECT_EQ(TestDriver::accessibleOffsetAt(view, cellX(1) + 1, cellY(1) + 1), 4);
    EXPECT_EQ(TestDriver::accessibleOffsetAt(view, cellX(0) + 1, cellY(0) + 1), 0);
    // Past a line's end, on the end-of-text row, in the margin: no character.
    EXPECT_EQ(TestDriver::accessibleOffsetAt(view, cellX(5) + 1, cellY(1) + 1), -1);
    EXPECT_EQ(TestDriver::accessibleOffsetAt(view, cellX(0) + 1, cellY(2) + 1), -1);
    EXPECT_EQ(TestDriver::accessibleOffsetAt(view, 1, 1), -1);
}

struct EditCase {
    const char* before;
    ViewOp op;
    std::vector<Event> announced;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" " << c.op.name();
}

class EditAnnouncements : public AccessibleView, public ::testing::WithParamInterface<EditCase> {};

// The announced change, applied to the text read before, gives the text read after; and the
// offsets patched by the edit give what a fresh count of the lines gives.
TEST_P(EditAnnouncements, CarryTheTextEachEditInsertedOrRemoved) {
    const EditCase& c = GetParam();
    setText(c.before);
    std::wstring text = read().text;
    TestDriver::takeAccessibleEvents();
    press(c.op);
    const std::vector<Event> announced = changes();
    EXPECT_EQ(announced, c.announced);
    for (const Event& e : announced) {
        if (e.kind == "insert") text.insert(std::size_t(e.offset), e.text);
        if (e.kind == "remove") {
            ASSERT_EQ(text.substr(std::size_t(e.offset), e.text.size()), e.text);
            text.erase(std::size_t(e.offset), e.text.size());
        }
    }
    const TestDriver::AccessibleReading after = read();
    EXPECT_EQ(text, expectedText());
    EXPECT_EQ(after.text, expectedText());
    EXPECT_EQ(after.count, int(expectedText().size()));
}

Event insert(int offset, const wchar_t* text) {
    return {"insert", offset, text};
}
Event remove(int offset, const wchar_t* text) {
    return {"remove", offset, text};
}

const EditCase editCases[] = {
    {"x\nab|c\n", typeByte('X'), {insert(4, L"X")}},
    {"x\na|a\n", typeByte('a'), {insert(3, L"a")}},
    {"ab~~|\n", typeByte('x'), {insert(2, L"  x")}},
    {"ab\n~|", typeByte('x'), {insert(3, L" x\n")}},
    {"abc~|\n", typeByte(' '), {}},
    {"a|bc\n", op::insertSpace, {insert(1, L" ")}},
    {"a|bc\n", op::insertTabSpaces, {insert(1, L"   ")}},
    {"x\n|y\n", op::insertEmptyLine, {insert(2, L"\n")}},
    {"abc| def\n", op::splitLine, {insert(3, L"\n")}},
    {"abc |def\n", op::splitLine, {remove(3, L" "), insert(3, L"\n")}},
    {"ab\n~|", op::splitLine, {insert(3, L"\n")}},
    {"x\nab|c\n", op::deletePrevChar, {remove(3, L"b")}},
    {"x\naa|a\n", op::deletePrevChar, {remove(3, L"a")}},
    {"x\nab|c\n", op::deleteChar, {remove(4, L"c")}},
    {"ab |c\n", op::deleteChar, {remove(2, L" c")}},
    {"abc~|\nd\n", op::deleteChar, {remove(3, L"\n"), insert(3, L" ")}},
    {"abc|\nd\n", op::deleteChar, {remove(3, L"\n")}},
    {"x\nab\n|cd\n", op::deletePrevChar, {remove(4, L"\n")}},
    {"x\n|", op::deletePrevChar, {}},
    {"x\nab|c\ny\n", op::deleteLine, {remove(2, L"abc\n")}},
    {"x\n|", op::deleteLine, {}},
};
INSTANTIATE_TEST_SUITE_P(Table, EditAnnouncements, ::testing::ValuesIn(editCases));

TEST_F(AccessibleView, CaretMovesAreAnnouncedWithTheNewOffset) {
    setText("ab\n|cd\nef\n");
    TestDriver::takeAccessibleEvents();
    press(op::caretDown);
    press(op::caretLineEnd);
    press(op::caretTextEnd);
    std::vector<int> offsets;
    for (const Event& e : TestDriver::takeAccessibleEvents())
        if (e.kind == "caret") offsets.push_back(e.offset);
    EXPECT_EQ(offsets, (std::vector<int>{6, 8, 9}));
    // A click puts it on the end-of-text row, below the text.
    TestDriver::click(view, cellX(1), cellY(0) + 2);
    std::vector<Event> clicked = TestDriver::takeAccessibleEvents();
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked.back().kind, "caret");
    EXPECT_EQ(clicked.back().offset, 1);
}

// Far moves and edits in a long text: every offset patched or walked to must equal the sum of
// the lines before it.
TEST_F(AccessibleView, OffsetsStayRightThroughFarMovesAndEditsInALongText) {
    std::vector<std::string> text;
    for (int i = 0; i < 3000; ++i)
        text.push_back(std::string(std::size_t(i % 7), 'a' + char(i % 26)));
    setLines(text);
    auto startOf = [&](int row) {
        int offset = 0;
        for (int r = 0; r < row; ++r)
            offset += int(text[std::size_t(r)].size()) + 1;
        return offset;
    };
    EXPECT_EQ(read().count, startOf(3000));
    view->placeCaret(0, 1500);
    EXPECT_EQ(read().caret, startOf(1500));
    press(typeByte('Q'));
    text[1500].insert(0, "Q");
    press(op::splitLine);
    text.insert(text.begin() + 1501, text[1500].substr(1));
    text[1500].resize(1);
    view->placeCaret(0, 2900);
    EXPECT_EQ(read().caret, startOf(2900));
    press(op::deleteLine);
    text.erase(text.begin() + 2900);
    press(op::caretTextEnd);
    EXPECT_EQ(read().caret, startOf(int(text.size())));
    view->placeCaret(0, 10);
    EXPECT_EQ(read().caret, startOf(10));
    EXPECT_EQ(read().text, expectedText());
}

TEST_F(AccessibleView, EditsUnseenByAnyClientLeaveNothingWrongForTheNext) {
    setText("one\ntw|o\nthree\n");
    EXPECT_EQ(read().caret, 6);
    TestDriver::listenAccessibility(false);
    press(op::deleteLine);
    press(op::caretUp);
    press(typeByte('Z'));
    TestDriver::listenAccessibility(true);
    EXPECT_EQ(read().text, L"onZe\nthree\n");
    EXPECT_EQ(read().caret, 3);
    EXPECT_TRUE(changes().empty());
}

TEST_F(AccessibleView, AWholeNewTextIsAnnouncedOnceWhateverItsLength) {
    ScratchFolder dir;
    const std::filesystem::path path = dir / "many.txt";
    {
        std::ofstream file(path, std::ios::binary);
        for (int i = 0; i < 200; ++i)
            file << "line " << i << "\r\n";
    }
    setText("old|\n");
    TestDriver::takeAccessibleEvents();
    ASSERT_TRUE(host->openFile(path.wstring()));
    TestDriver::pump();
    std::vector<Event> announced = changes();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, "replace");
    EXPECT_EQ(announced[0].text, read().text);
    EXPECT_EQ(read().text.substr(0, 14), L"line 0\nline 1\n");
    EXPECT_EQ(read().caret, 0);

    ASSERT_TRUE(host->newDocument());
    TestDriver::pump();
    announced = changes();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(read().text, L"");
}

} // namespace
