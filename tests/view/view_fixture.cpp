/*
 * Drives one hosted view for the tests: it sizes it, fills its document, and reads back text,
 * repaint log and pixels. Changes that affect the picture end in a pump of the platform's pending
 * work, so a test sees finished paints. Text travels from a marked string through the parser into
 * the document's line list, and back out through the formatter with the view's caret. Two checks
 * compare state with a reference: the shown pixels with a fresh full repaint, and the line list's
 * links with its own count and cursor.
 */
#include "tests/view/view_fixture.h"

#include "tests/view/view_host.h"

ViewTest::ViewTest() : host(std::make_unique<ViewHost>()) {
    // Both pointers are borrowed from host and are valid only as long as it lives.
    doc = &host->document();
    view = &host->view();
    settle();
}

// Defined here because the header only forward-declares ViewHost, and unique_ptr needs the
// complete type to delete it.
ViewTest::~ViewTest() = default;

void ViewTest::resize(int width, int height) {
    TestDriver::resizeClient(view, width, height);
    settle();
}

void ViewTest::useInitialMetrics(int width, int height) {
    TestDriver::resizeClient(view, width, height);
    CellMetrics initial;
    initial.metricsReady = true;
    view->useMetrics(initial);
    repaintAll();
}

void ViewTest::settle() {
    TestDriver::pump();
}

void ViewTest::repaintAll() {
    // A null rectangle marks the whole client area and TRUE asks for the background to be erased;
    // the painting itself waits for settle().
    view->InvalidateRect(nullptr, TRUE);
    settle();
}

void ViewTest::setText(std::string_view marked) {
    const CaretText parsed = parseCaretText(marked);
    // The lines must be in place before the caret is, since its column and row refer to the new
    // text.
    setLines(parsed.lines);
    view->placeCaret(parsed.col, parsed.row);
    repaintAll();
}

// Neither places the caret nor repaints, so a caller that needs either does it afterwards, as
// setText does.
void ViewTest::setLines(const std::vector<std::string>& lines) {
    doc->lines.clear();
    for (const std::string& s : lines) {
        auto* line = new TextLine;
        line->setText(s.data(), int(s.size()));
        doc->lines.insertBefore(line);
    }
    // A text put in place as a load would: its history starts empty.
    doc->edits.forget();
}

std::vector<std::string> ViewTest::lines() const {
    std::vector<std::string> result;
    const L2ListHeader* node = doc->lines.header.next;
    // Stops at the count or at the sentinel, whichever comes first, so a ring that disagrees with
    // its count still ends the walk.
    for (int i = 0; i < doc->lines.count && node != &doc->lines.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        result.emplace_back(line->text ? line->text : "", std::size_t(line->length));
    }
    return result;
}

std::string ViewTest::text() const {
    return formatCaretText(lines(), view->caret().caretCol, view->caret().caretRow);
}

const std::vector<PaintLogEntry>& ViewTest::log() const {
    return TestDriver::paintLog(view);
}

void ViewTest::clearLog() {
    TestDriver::clearPaintLog(view);
}

int ViewTest::clientWidth() const {
    CRect client;
    view->GetClientRect(&client);
    return client.Width();
}

int ViewTest::clientHeight() const {
    CRect client;
    view->GetClientRect(&client);
    return client.Height();
}

COLORREF ViewTest::pixel(int x, int y) const {
    return TestDriver::pixel(view, x, y);
}

std::vector<COLORREF> ViewTest::snapshot() const {
    std::vector<COLORREF> pixels;
    const int w = clientWidth(), h = clientHeight();
    // Pixel (x, y) lands at index y * w + x; the cast keeps the product out of int.
    pixels.reserve(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(pixel(x, y));
    return pixels;
}

void ViewTest::expectSameAsFullRepaint() {
    settle();
    // Must be taken before repaintAll(), which would paint over any stale pixels.
    const std::vector<COLORREF> shown = snapshot();
    repaintAll();
    const std::vector<COLORREF> full = snapshot();
    ASSERT_EQ(shown.size(), full.size());
    const int w = clientWidth();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != full[i]) {
            ADD_FAILURE() << "pixel (" << i % w << ", " << i / w << ") shows " << std::hex
                          << shown[i] << " where a full repaint gives " << full[i];
            // One differing pixel is enough; going on could report thousands.
            return;
        }
    }
}

void ViewTest::expectListIsSound() const {
    EXPECT_TRUE(listIsSound(doc->lines));
}

::testing::AssertionResult listIsSound(const TextList& lines) {
    const L2ListHeader* header = &lines.header;
    if (lines.count < 0) return ::testing::AssertionFailure() << "count " << lines.count;
    if (lines.currentIndex < 0 || lines.currentIndex > lines.count)
        return ::testing::AssertionFailure()
               << "currentIndex " << lines.currentIndex << " outside 0.." << lines.count;
    const L2ListHeader* node = header->next;
    const L2ListHeader* atIndex = nullptr;
    for (int i = 0; i < lines.count; ++i, node = node->next) {
        if (node == header)
            return ::testing::AssertionFailure()
                   << "ring ends after " << i << " of " << lines.count << " lines";
        if (node->next->prev != node)
            return ::testing::AssertionFailure() << "line " << i << "'s successor points back "
                                                 << "elsewhere";
        if (i == lines.currentIndex) atIndex = node;
    }
    // After count steps the walk must be back at the sentinel; with count 0 this requires
    // header->next to be the header itself.
    if (node != header)
        return ::testing::AssertionFailure() << "ring holds more than " << lines.count << " lines";
    // The loop tested only links back from each line's successor, so the first line's link to the
    // sentinel is tested here.
    if (header->next->prev != header || header->prev->next != header)
        return ::testing::AssertionFailure() << "the sentinel's links do not close the ring";
    // A cursor past the last line rests on the sentinel: with 3 lines and currentIndex 3, current
    // must be the header.
    if (lines.currentIndex == lines.count) atIndex = header;
    if (lines.current != atIndex)
        return ::testing::AssertionFailure()
               << "current is not the node at currentIndex " << lines.currentIndex;
    return ::testing::AssertionSuccess();
}
