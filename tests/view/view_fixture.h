#pragma once
// A CQuillView showing a CQuillDoc in a real frame of the platform, headless, with helpers to
// set and read the text with the caret marked, run operations as the dispatch runs them, and
// read the repaint log and the pixels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"
#include "platform/testing/driver.h"
#include "tests/view/caret_text.h"
#include "tests/view/view_ops.h"

// The font's metrics on these machines: "Courier New" at height 20 is Liberation Mono.
struct RealMetrics {
    static constexpr int charWidth = 11;
    static constexpr int charHeight = 20;
    static constexpr int lineGap = 4;
    static constexpr int linePitch = 24;
};

class ViewHost;

class ViewTest : public ::testing::Test {
protected:
    // With the initial metrics (pitch 16 x 32, margins 4) this client holds exactly 80 x 25
    // whole cells, and a few pixels right of and below the page.
    static constexpr int fullPageWidth = 1290;
    static constexpr int fullPageHeight = 810;

    ViewTest();
    ~ViewTest() override;

    // The client size; the page follows once the metrics are ready.
    void resize(int width, int height);
    // Puts the initial metrics back (cell 16 x 24, gap 8, pitches 16 and 32) as if the font had
    // never been measured, sizes the client and repaints everything.
    void useInitialMetrics(int width, int height);
    // Runs every pending paint.
    void settle();
    // Marks the whole client area and repaints it.
    void repaintAll();

    // Replaces the text and places the caret as a key would leave it (the page brought to it,
    // the list's cursor on its row), then repaints the whole view.
    void setText(std::string_view marked);
    void setLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;
    std::string text() const;

    void press(const ViewOp& op) { runOp(*view, op); }

    const std::vector<PaintLogEntry>& log() const;
    void clearLog();

    int clientWidth() const;
    int clientHeight() const;
    COLORREF pixel(int x, int y) const;
    // Every pixel of the client area, row by row.
    std::vector<COLORREF> snapshot() const;
    // The pixels the view shows now equal those of a repaint of everything.
    void expectSameAsFullRepaint();

    // The line list's ring, count, cursor index and current node agree.
    void expectListIsSound() const;

    // Top-left pixel of a cell on the page.
    int cellX(int col) const {
        return view->metrics().marginLeft +
               (col - view->viewport().leftCol) * view->metrics().colPitch;
    }
    int cellY(int row) const {
        return view->metrics().marginTop +
               (row - view->viewport().topRow) * view->metrics().linePitch;
    }

    std::unique_ptr<ViewHost> host;
    CQuillDoc* doc = nullptr;
    CQuillView* view = nullptr;
};

// Whether the line list's links, count, cursor index and current node agree.
::testing::AssertionResult listIsSound(const TextList& lines);
