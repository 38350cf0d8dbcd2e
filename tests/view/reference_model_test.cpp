// Thousands of random operations from a fixed seed, applied both to the view and to a small,
// obviously correct model of the rules; text, caret and viewport compared after each, and the
// line list's invariants checked after each.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/view/reference_model.h"
#include "tests/view/view_fixture.h"

namespace {

// Drives the view and a plain reference model through one pseudo-random sequence of typing,
// clicks, repaints and editing keys, and stops at the first step where they disagree. A weighted
// table pairs each key operation with the model's method, and run() draws from it, applies the
// draw to both sides, and compares text, caret and viewport. The model takes its page size from
// the view once, so the window must be sized first and stay that size. Each test is one seed, step
// count and window size.
struct ModelOp {
    ViewOp viewOp;
    void (ReferenceModel::*modelOp)();
    int weight;
};

// The weights here sum to 55. With typing, clicks and paints the total is 90, so caretDown comes
// up in about 6 of 90 steps.
const ModelOp modelOps[] = {
    {op::caretDown, &ReferenceModel::down, 6},
    {op::caretUp, &ReferenceModel::up, 6},
    {op::caretLeft, &ReferenceModel::left, 6},
    {op::caretRight, &ReferenceModel::right, 6},
    {op::caretLineStart, &ReferenceModel::lineStart, 2},
    {op::caretLineEnd, &ReferenceModel::lineEnd, 3},
    {op::caretTextStart, &ReferenceModel::textStart, 1},
    {op::caretTextEnd, &ReferenceModel::textEnd, 1},
    {op::caretPageUp, &ReferenceModel::pageUp, 1},
    {op::caretPageDown, &ReferenceModel::pageDown, 1},
    {op::caretTabRight, &ReferenceModel::tabRight, 2},
    {op::caretTabLeft, &ReferenceModel::tabLeft, 2},
    {op::insertSpace, &ReferenceModel::space, 2},
    {op::insertEmptyLine, &ReferenceModel::emptyLine, 2},
    {op::splitLine, &ReferenceModel::split, 4},
    {op::deleteChar, &ReferenceModel::deleteAt, 3},
    {op::deletePrevChar, &ReferenceModel::deleteBefore, 3},
    {op::deleteLine, &ReferenceModel::removeLine, 2},
    {op::insertTabSpaces, &ReferenceModel::tabSpaces, 2},
};
constexpr int typingWeight = 30;
constexpr int clickWeight = 3;
constexpr int paintWeight = 2;

std::string describe(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        out << '"';
        // Read as unsigned, so byte 0xE9 prints as \xe9; a negative char would widen to
        // \xffffffe9.
        for (unsigned char c : line) {
            if (c >= 32 && c < 127 && c != '"' && c != '\\')
                out << c;
            else
                out << "\\x" << std::hex << int(c) << std::dec;
        }
        out << "\"\n";
    }
    return out.str();
}

class ReferenceModelTest : public ViewTest {
protected:
    void run(unsigned seed, int steps, int width, int height) {
        resize(width, height);
        ReferenceModel model;
        model.pageCols = view->viewport().pageCols;
        model.pageRows = view->viewport().pageRows;
        // The standard fixes this generator's output, and plain remainders replace the library's
        // distributions, whose results may differ between implementations. A failing step can
        // therefore be reproduced from the seed.
        std::mt19937 random(seed);
        int totalWeight = typingWeight + clickWeight + paintWeight;
        for (const ModelOp& m : modelOps)
            totalWeight += m.weight;
        // Typing mostly letters and blanks, now and then any other byte.
        auto randomByte = [&] {
            // Kinds 0 to 5 give a letter, 6 and 7 a blank, 8 and 9 a byte from 1 to 255; zero is
            // never typed.
            const int kind = int(random() % 10);
            if (kind < 6) return char('a' + random() % 26);
            if (kind < 8) return ' ';
            return char(1 + random() % 255);
        };
        for (int step = 0; step < steps; ++step) {
            int pick = int(random() % unsigned(totalWeight));
            std::string name;
            bool keyed = true;
            // Each failed branch subtracts its weight, leaving pick relative to the next range. A
            // pick of 45 becomes 15, then 12, then 10 at the table, where caretDown takes off 6
            // and the remaining 4 selects caretUp.
            if (pick < typingWeight) {
                const char byte = randomByte();
                press(typeByte(byte));
                model.type(byte);
                name = "type " + std::to_string(static_cast<unsigned char>(byte));
            } else if ((pick -= typingWeight) < clickWeight) {
                // Anywhere in the client area, margins and partly visible cells included.
                const int x = int(random() % unsigned(clientWidth()));
                const int y = int(random() % unsigned(clientHeight()));
                TestDriver::click(view, x, y);
                // Integer division truncates toward zero, so a click less than one pitch before
                // the text's edge gives cell 0, not -1.
                model.click((x - view->metrics().marginLeft) / view->metrics().colPitch,
                            (y - view->metrics().marginTop) / view->metrics().linePitch);
                name = "click " + std::to_string(x) + "," + std::to_string(y);
                keyed = false;
            } else if ((pick -= clickWeight) < paintWeight) {
                settle(); // painting moves the list's cursor; the next edit must not care
                name = "paint";
                keyed = false;
            } else {
                pick -= paintWeight;
                // What is left of pick is below the table's sum, so some entry always matches.
                for (const ModelOp& m : modelOps) {
                    if (pick < m.weight) {
                        press(m.viewOp);
                        (model.*m.modelOp)();
                        name = m.viewOp.name();
                        break;
                    }
                    pick -= m.weight;
                }
            }
            // Runs after clicks and paints too, before the viewport is compared.
            model.reveal();
            const std::string context = "after step " + std::to_string(step) + " (" + name + ")";
            // A failed ASSERT returns from run(), so later steps don't pile up errors from a state
            // that has already diverged.
            ASSERT_EQ(lines(), model.lines) << context << "\nview:\n"
                                            << describe(lines()) << "model:\n"
                                            << describe(model.lines);
            ASSERT_EQ(view->caret().caretCol, model.col) << context;
            ASSERT_EQ(view->caret().caretRow, model.row) << context;
            ASSERT_EQ(view->viewport().leftCol, model.leftCol) << context;
            ASSERT_EQ(view->viewport().topRow, model.topRow) << context;
            ASSERT_FALSE(view->caret().caretHidden) << context;
            ASSERT_TRUE(listIsSound(doc->lines)) << context;
            // After a key the cursor stands on the caret row; clicks and paints move it freely.
            if (keyed) {
                ASSERT_EQ(doc->lines.currentIndex, view->caret().caretRow) << context;
            }
        }
        // Reached only when all steps agreed; it checks the picture left by the whole sequence.
        expectSameAsFullRepaint();
    }
};

TEST_F(ReferenceModelTest, AgreesWithTheModelOnALargePage) {
    run(20240601, 4000, 500, 400);
}

TEST_F(ReferenceModelTest, AgreesWithTheModelOnASmallPageThatScrollsOften) {
    // Twelve character widths by five line pitches, plus 4 pixels each way, so the caret often
    // leaves the page and the scrolling rules are exercised.
    run(7, 4000, 4 + 12 * RealMetrics::charWidth, 4 + 5 * RealMetrics::linePitch);
}

TEST_F(ReferenceModelTest, AgreesWithTheModelOnAPageOfOneCell) {
    run(99, 2000, 4 + RealMetrics::charWidth, 4 + RealMetrics::charHeight);
}

} // namespace
