// Fuzzes the editor's editing: an input is a page size, a document and a run of operations. The
// operations are the key table's rows, typed bytes, clicks, paints and resizes; each runs on a
// real view in a real frame (offscreen) the way the key dispatch and the character path run it,
// and on a small model of the rules. After each, the text, the caret, the viewport and the
// changed flag must agree with the model, and the line list must keep its invariants.
//
// Input: byte 0 and byte 1 choose the page's columns and rows; the bytes up to the first 0xFF
// are the document's file; every byte after it is one operation (see applyOp).

#include "editor/text/quill_doc.h"
#include "editor/text/text_line.h"
#include "editor/text/text_list.h"
#include "editor/view/key_bindings.h"
#include "editor/view/quill_view.h"
#include "platform/base/file.h"
#include "platform/testing/driver.h"
#include "platform/testing/scratch_home.h"
#include "tests/view/reference_model.h"
#include "tests/view/view_host.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t maxDocumentBytes = 2048;
constexpr std::size_t maxOps = 400;
constexpr char separator = char(0xFF);
// Operation bytes from here up type themselves; below are the rows and five more operations.
constexpr std::size_t firstTypedByte = 48;

// Liberation Mono, which stands in for "Courier New", at the view's font height.
constexpr int colPitch = 11;
constexpr int linePitch = 24;

using Handler = void (CQuillView::*)();

// The model's counterpart of each editing and movement operation of the key table.
struct ModelStep {
    Handler handler;
    void (ReferenceModel::*step)();
};

const ModelStep modelSteps[] = {
    {&CQuillView::caretDown, &ReferenceModel::down},
    {&CQuillView::caretUp, &ReferenceModel::up},
    {&CQuillView::caretLeft, &ReferenceModel::left},
    {&CQuillView::caretRight, &ReferenceModel::right},
    {&CQuillView::caretLineStart, &ReferenceModel::lineStart},
    {&CQuillView::caretLineEnd, &ReferenceModel::lineEnd},
    {&CQuillView::caretTextStart, &ReferenceModel::textStart},
    {&CQuillView::caretTextEnd, &ReferenceModel::textEnd},
    {&CQuillView::caretPageUp, &ReferenceModel::pageUp},
    {&CQuillView::caretPageDown, &ReferenceModel::pageDown},
    {&CQuillView::caretTabRight, &ReferenceModel::tabRight},
    {&CQuillView::caretTabLeft, &ReferenceModel::tabLeft},
    {&CQuillView::insertSpace, &ReferenceModel::space},
    {&CQuillView::insertEmptyLine, &ReferenceModel::emptyLine},
    {&CQuillView::splitLine, &ReferenceModel::split},
    {&CQuillView::deleteChar, &ReferenceModel::deleteAt},
    {&CQuillView::deletePrevChar, &ReferenceModel::deleteBefore},
    {&CQuillView::deleteLine, &ReferenceModel::removeLine},
    {&CQuillView::insertTabSpaces, &ReferenceModel::tabSpaces},
};

// A key table row the fuzzer runs, with the model's step for its handler.
struct Row {
    const KeyBinding* binding;
    void (ReferenceModel::*step)();
};

// Every row whose handler edits or moves; the file commands (save, quit, new) are left out.
std::vector<Row> editingRows() {
    std::vector<Row> rows;
    for (const KeyBinding* row = keyBindings; row->handler; ++row)
        for (const ModelStep& m : modelSteps)
            if (row->handler == m.handler) rows.push_back({row, m.step});
    return rows;
}

// The document's file, served from memory.
class MemoryFile : public CFile {
public:
    explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
    UINT Read(void* buffer, UINT count) override {
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return UINT(n);
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

struct Session {
    ViewHost host;
    std::vector<Row> rows = editingRows();
    int clientWidth = -1, clientHeight = -1;
};

Session* session = nullptr;

std::filesystem::path scratchRoot;

void removeScratch() {
    std::error_code ignored;
    if (!scratchRoot.empty()) std::filesystem::remove_all(scratchRoot, ignored);
}

[[noreturn]] void fail(const char* what, std::size_t opIndex, const char* opName,
                       const ReferenceModel& model, const CQuillView& view) {
    std::fprintf(stderr,
                 "editing fuzz: %s after operation %zu (%s)\n"
                 "  view:  caret %d,%d viewport %d,%d page %dx%d\n"
                 "  model: caret %d,%d viewport %d,%d page %dx%d, %d lines\n",
                 what, opIndex, opName, view.caret().caretCol, view.caret().caretRow,
                 view.viewport().leftCol, view.viewport().topRow, view.viewport().pageCols,
                 view.viewport().pageRows, model.col, model.row, model.leftCol, model.topRow,
                 model.pageCols, model.pageRows, model.count());
    std::abort();
}

// The list's ring both ways, its count, its cursor and every line's buffer; false on a fault.
bool readSoundLines(const TextList& list, std::vector<std::string>& lines) {
    lines.clear();
    if (list.count < 0 || list.currentIndex < 0 || list.currentIndex > list.count) return false;
    const L2ListHeader* node = list.header.next;
    const L2ListHeader* atIndex = list.currentIndex == list.count ? &list.header : nullptr;
    for (int i = 0; i < list.count; ++i, node = node->next) {
        if (node == &list.header || node->next->prev != node || node->prev->next != node)
            return false;
        if (i == list.currentIndex) atIndex = node;
        const auto* line = static_cast<const TextLine*>(node);
        if (line->text == nullptr) {
            if (line->length != 0 || line->capacity != 0) return false;
            lines.emplace_back();
            continue;
        }
        if (line->length < 0 || line->capacity < line->length + 1 || line->text[line->length] != 0)
            return false;
        lines.emplace_back(line->text, std::size_t(line->length));
    }
    if (node != &list.header || list.header.prev->next != &list.header) return false;
    // Backwards the ring visits the same count.
    int back = 0;
    for (const L2ListHeader* p = list.header.prev; p != &list.header && back <= list.count;
         p = p->prev)
        ++back;
    return back == list.count && list.current == atIndex;
}

// The client size that holds cols whole columns and rows whole rows, with a partial cell's
// worth of pixels more from extra.
void resizePage(Session& s, int cols, int rows, int extra) {
    const int width = 4 + cols * colPitch + extra % colPitch;
    // At least one pixel high: the host's frame has no bars around the view, and a top-level
    // window of no height loses its activation for good, which hides the caret.
    const int height = std::max(1, rows * linePitch + extra % linePitch);
    if (width == s.clientWidth && height == s.clientHeight) return;
    TestDriver::resizeClient(&s.host.view(), width, height);
    s.clientWidth = width;
    s.clientHeight = height;
}

// Page sizes lean small, so that moving and editing scroll often; now and then the usual
// 80 x 25.
void choosePage(Session& s, std::uint8_t a, std::uint8_t b) {
    if (a == 0xFF)
        resizePage(s, 80, 25, 0);
    else
        resizePage(s, a % 18, b % 10, (a >> 5) * 3 + (b >> 4));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The framework's settings go to a scratch home, never the user's own.
    scratchRoot = useScratchHome("quill-fuzz");
    std::atexit(removeScratch);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
    session = new Session; // lives as long as the process
    if (session->rows.size() + 5 > firstTypedByte) {
        std::fprintf(stderr, "editing fuzz: the key table has grown past the operation codes\n");
        std::abort();
    }
    TestDriver::pump();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Session& s = *session;
    CQuillView& view = s.host.view();
    CQuillDoc& doc = s.host.document();

    choosePage(s, data[0], data[1]);
    const auto* begin = reinterpret_cast<const char*>(data) + 2;
    const auto* end = reinterpret_cast<const char*>(data) + size;
    const char* cut = std::find(begin, end, separator);
    if (std::size_t(cut - begin) > maxDocumentBytes) return -1;

    // A new text: the document read from its file, caret and viewport at the start.
    MemoryFile file(std::string(begin, cut));
    if (!doc.lines.load(&file)) std::abort();
    doc.edits.forget(); // as a load does
    doc.changesDropped();
    view.setViewportOrigin(0, 0);
    view.placeCaret(0, 0);

    ReferenceModel model;
    model.pageCols = view.viewport().pageCols;
    model.pageRows = view.viewport().pageRows;
    if (!readSoundLines(doc.lines, model.lines))
        fail("the read list is unsound", 0, "load", model, view);
    model.reveal();
    bool changed = false;

    std::vector<std::string> lines;
    const char* next = cut == end ? end : cut + 1;
    for (std::size_t opIndex = 0; next < end && opIndex < maxOps; ++opIndex) {
        const std::uint8_t op = static_cast<std::uint8_t>(*next++);
        // The next byte of the input as an argument, 0 when there is none.
        auto argument = [&]() -> std::uint8_t {
            return next < end ? static_cast<std::uint8_t>(*next++) : 0;
        };
        const char* name = "typing";
        char rowName[32];
        bool keyed = true;
        const std::size_t rowCount = s.rows.size();
        int typed = -1;
        if (op < rowCount) {
            // A key of the table, run as the dispatch runs a matching row.
            const Row& row = s.rows[op];
            std::snprintf(rowName, sizeof rowName, "key table row %d",
                          int(row.binding - keyBindings) + 1);
            name = rowName;
            view.hideCaret();
            (view.*row.binding->handler)();
            if (row.binding->marksChanged) doc.textEdited();
            view.revealCaret();
            (model.*row.step)();
            changed = changed || row.binding->marksChanged;
        } else if (op == rowCount) {
            // A paint moves the list's cursor; the next edit must not care.
            name = "paint";
            keyed = false;
            TestDriver::pump();
        } else if (op == rowCount + 1) {
            // A click anywhere in the client area, margins and partial cells included.
            name = "click";
            keyed = false;
            const int x = s.clientWidth > 0 ? argument() % s.clientWidth : 0;
            const int y = s.clientHeight > 0 ? argument() % s.clientHeight : 0;
            if (s.clientWidth > 0 && s.clientHeight > 0) {
                TestDriver::click(&view, x, y);
                model.click((x - view.metrics().marginLeft) / view.metrics().colPitch,
                            (y - view.metrics().marginTop) / view.metrics().linePitch);
            }
        } else if (op == rowCount + 2) {
            // A new page size; the view scrolls only at the next key.
            name = "resize";
            keyed = false;
            const std::uint8_t a = argument();
            choosePage(s, a, argument());
            model.pageCols = view.viewport().pageCols;
            model.pageRows = view.viewport().pageRows;
        } else if (op == rowCount + 3) {
            typed = argument(); // any byte, 0 included
        } else if (op == rowCount + 4) {
            typed = ' ';
        } else {
            typed = op; // firstTypedByte and up
        }
        if (typed >= 0) {
            // A character that converted into this byte, as the character path types it.
            view.hideCaret();
            view.insertByte(typed);
            doc.textEdited();
            view.revealCaret();
            model.type(char(typed));
            changed = true;
        }
        if (keyed) model.reveal();

        if (!readSoundLines(doc.lines, lines))
            fail("the list is unsound", opIndex, name, model, view);
        if (lines != model.lines) fail("the text differs", opIndex, name, model, view);
        if (view.caret().caretCol != model.col || view.caret().caretRow != model.row)
            fail("the caret differs", opIndex, name, model, view);
        if (view.viewport().leftCol != model.leftCol || view.viewport().topRow != model.topRow)
            fail("the viewport differs", opIndex, name, model, view);
        if (view.viewport().pageCols != model.pageCols ||
            view.viewport().pageRows != model.pageRows)
            fail("the page size differs", opIndex, name, model, view);
        if (view.caret().caretHidden) fail("the caret stayed hidden", opIndex, name, model, view);
        if (doc.textChanged != changed)
            fail("the changed flag differs", opIndex, name, model, view);
        // After a key the list's cursor stands on the caret row; clicks and paints move it.
        if (keyed && doc.lines.currentIndex != view.caret().caretRow)
            fail("the list's cursor is not on the caret row", opIndex, name, model, view);
    }
    return 0;
}
