// The wheel and the touchpad move the page through the platform's input path, three rows or
// columns a notch (the toolkit's default), with the pixels moved as the page's own scrolls move
// them; the caret keeps its place in the text. Initial metrics: cells 16 x 32 from (4, 4) on an
// 80 x 25 page in a 1290 x 810 client area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/view/wheel_steps.h"
#include "tests/view/view_fixture.h"

namespace {

TEST(WheelSteps, AddUpFractionsOfANotchWithoutLosingOrDoublingAny) {
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> steps; // after each delta, at 3 steps a notch
    };
    const Case cases[] = {
        {"a notch each way", {120, -120}, {3, -3}},
        {"quarter notches", {30, 30, 30, 30}, {0, 1, 1, 1}},
        {"a touchpad's small moves", {7, 7, 7, 7, 7, 7}, {0, 0, 0, 0, 0, 1}},
        {"back and forth keep their sum", {50, -20, 50}, {1, 0, 1}},
        {"two notches at once", {-240}, {-6}},
    };
    for (const Case& c : cases) {
        WheelSteps wheel;
        int total = 0, turned = 0;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            const int steps = wheel.add(c.deltas[i], 3);
            EXPECT_EQ(steps, c.steps[i]) << c.what << " at " << i;
            total += steps;
            turned += c.deltas[i];
        }
        EXPECT_EQ(total, turned * 3 / 120) << c.what;
    }
}

class Wheel : public ViewTest {
protected:
    void SetUp() override {
        useInitialMetrics(fullPageWidth, fullPageHeight);
        std::vector<std::string> text;
        for (int i = 0; i < 200; ++i)
            text.push_back("line " + std::to_string(i) + " of text");
        setLines(text);
        view->placeCaret(2, 1);
        repaintAll();
        clearLog();
    }
    // Turns over the middle of the page; y > 0 away from the user, x > 0 to the left.
    void turn(int angleX, int angleY, const std::string& modifiers = "", bool pixel = false) {
        TestDriver::wheel(view, 600, 400, angleX, angleY, modifiers, pixel);
    }
    // The repaint log, one line an entry.
    std::vector<std::string> logged() const {
        std::vector<std::string> lines;
        auto box = [](const CRect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                   std::to_string(r.right) + "," + std::to_string(r.bottom);
        };
        for (const PaintLogEntry& e : log()) {
            if (e.kind == PaintLogEntry::Scroll)
                lines.push_back("move " + std::to_string(e.dx) + "," + std::to_string(e.dy) +
                                " in " + box(e.scrollRect) + " clip " + box(e.clipRect));
            else
                lines.push_back(std::string(e.erase ? "erase " : "mark ") +
                                (e.whole ? "all" : box(e.rect)));
        }
        return lines;
    }
    void expectCaretAt(int col, int row) {
        EXPECT_EQ(view->caret().caretCol, col);
        EXPECT_EQ(view->caret().caretRow, row);
    }
};

TEST_F(Wheel, ANotchTowardTheUserMovesThePixelsUpThreeRowsAndRepaintsOnlyTheUncoveredRows) {
    turn(0, -120);
    EXPECT_EQ(view->viewport().topRow, 3);
    EXPECT_EQ(view->viewport().leftCol, 0);
    // Page 4, 4, 1284, 804; the uncovered rows from 4 + 22 x 32 down to the client's bottom.
    EXPECT_EQ(logged(), (std::vector<std::string>{"move 0,-96 in 4,4,1284,804 clip 4,4,1284,804",
                                                  "erase 0,708,1290,810"}));
    expectCaretAt(2, 1);
    settle();
    expectSameAsFullRepaint();
}

TEST_F(Wheel, TurnsOfTheWheelAndTheTouchpadMoveThePageAsTheyAddUp) {
    struct Case {
        const char* what;
        int angleX, angleY;
        const char* modifiers;
        bool pixel;
        int repeats;
        int leftCol, topRow; // from an origin at (30, 30)
    };
    const Case cases[] = {
        {"two notches away", 0, 240, "", false, 1, 30, 24},
        {"quarter notches add up to a notch", 0, -30, "", false, 4, 30, 33},
        {"three eighths of a notch make one row", 0, -15, "", false, 3, 30, 31},
        {"a touchpad's pixels add up too", 0, -10, "", true, 12, 30, 33},
        {"the horizontal wheel to the right", -120, 0, "", false, 1, 33, 30},
        {"the horizontal wheel to the left", 120, 0, "", false, 1, 27, 30},
        {"Shift and the wheel toward the user go right", 0, -120, "Shift", false, 1, 33, 30},
        {"Shift and the wheel away go left", 0, 120, "Shift", false, 1, 27, 30},
        {"Control and the wheel move nothing", 0, -120, "Ctrl", false, 1, 30, 30},
        {"a diagonal touchpad moves both ways", -40, -40, "", false, 3, 33, 33},
    };
    for (const Case& c : cases) {
        SetUp();
        view->setViewportOrigin(30, 30);
        settle();
        for (int i = 0; i < c.repeats; ++i)
            turn(c.angleX, c.angleY, c.modifiers, c.pixel);
        EXPECT_EQ(view->viewport().leftCol, c.leftCol) << c.what;
        EXPECT_EQ(view->viewport().topRow, c.topRow) << c.what;
        expectCaretAt(2, 1);
        settle();
        expectSameAsFullRepaint();
    }
}

TEST_F(Wheel, ThePageStopsAtTheFirstLineAndAtTheEndOfTextRowAtItsTop) {
    turn(0, 120);
    EXPECT_EQ(view->viewport().topRow, 0);
    EXPECT_TRUE(log().empty());
    for (int i = 0; i < 80; ++i)
        turn(0, -120);
    EXPECT_EQ(view->viewport().topRow, 200);
    // Nothing was kept back at the limit: the first notch back moves the page at once.
    turn(0, 120);
    EXPECT_EQ(view->viewport().topRow, 197);
    turn(120, 0);
    EXPECT_EQ(view->viewport().leftCol, 0);
    settle();
    expectSameAsFullRepaint();
}

TEST_F(Wheel, TheCaretKeepsItsPlaceOffThePageAndTheNextKeyBringsThePageBack) {
    for (int i = 0; i < 20; ++i)
        turn(0, -120);
    ASSERT_EQ(view->viewport().topRow, 60);
    expectCaretAt(2, 1);
    settle();
    expectSameAsFullRepaint();
    press(op::caretDown);
    expectCaretAt(2, 2);
    EXPECT_EQ(view->viewport().topRow, 2);
    settle();
    expectSameAsFullRepaint();
}

TEST_F(Wheel, AClickAfterTheWheelPutsTheCaretOnTheCellShownThere) {
    turn(0, -240);
    TestDriver::click(view, cellX(3) + 1, 4 + 2 * 32 + 1);
    expectCaretAt(3, 8);
}

} // namespace
