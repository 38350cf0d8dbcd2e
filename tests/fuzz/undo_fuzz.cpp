// Fuzzes the undo history: an input is a document and a run of operations, each an edit of the
// key table, a typed byte or a paste at a caret the input places, an undo, a redo, or a small
// bound for the history. Everything runs on a real view in a real frame (offscreen) as the key
// dispatch, the character path and the Edit menu run it. The texts the edits went through are kept:
// an undo must bring back one of them earlier than the text it starts from, a redo one later, and
// a new edit drops what could be redone; at the end, undoing everything gives the first text
// (unless the bound dropped steps) and redoing everything the last edit's. The line list must keep
// its invariants throughout.
//
// Input: the bytes up to the first 0xFF are the document's file; every byte after it is one
// operation (see LLVMFuzzerTestOneInput), some followed by argument bytes.

#include "editor/text/quill_doc.h"
#include "editor/text/text_line.h"
#include "editor/text/text_list.h"
#include "editor/view/key_bindings.h"
#include "editor/view/quill_view.h"
#include "platform/base/file.h"
#include "platform/testing/driver.h"
#include "platform/testing/scratch_home.h"
#include "platform/windows/clipboard.h"
#include "tests/fuzz/fuzz_support.h"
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
constexpr std::size_t maxOps = 300;
constexpr char separator = char(0xFF);

using Handler = void (CQuillView::*)();
using Lines = std::vector<std::string>;

// The key table's rows that edit.
std::vector<const KeyBinding*> editingRows() {
    std::vector<const KeyBinding*> rows;
    for (const KeyBinding* row = keyBindings; row->handler; ++row)
        if (row->marksChanged) rows.push_back(row);
    return rows;
}

struct Session {
    ViewHost host;
    std::vector<const KeyBinding*> rows = editingRows();
};

Session* session = nullptr;
std::filesystem::path scratchRoot;

void removeScratch() {
    std::error_code ignored;
    if (!scratchRoot.empty()) std::filesystem::remove_all(scratchRoot, ignored);
}

[[noreturn]] void fail(const char* what, std::size_t opIndex) {
    std::fprintf(stderr, "undo fuzz: %s after operation %zu\n", what, opIndex);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchRoot = useScratchHome("quill-undo-fuzz");
    std::atexit(removeScratch);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
    session = new Session; // lives as long as the process
    TestDriver::pump();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = *session;
    CQuillView& view = s.host.view();
    CQuillDoc& doc = s.host.document();
    const auto* begin = reinterpret_cast<const char*>(data);
    const auto* end = begin + size;
    const char* cut = std::find(begin, end, separator);
    if (std::size_t(cut - begin) > maxDocumentBytes) return -1;

    // A new text as a load gives it: an empty history, unchanged.
    fuzz::MemoryFile file(std::string(begin, cut));
    if (!doc.lines.load(&file)) std::abort();
    doc.edits.forget();
    doc.edits.setHistoryBound(TextEdits::historyBound);
    doc.changesDropped();
    view.placeCaret(0, 0);

    Lines lines;
    if (!fuzz::readSoundLines(doc.lines, lines)) fail("the read list is unsound", 0);
    // The texts the edits went through, oldest first; the last is the text now.
    std::vector<Lines> states{lines};
    // The text at the end of what redo can reach: the last edit's.
    Lines top = lines;
    bool dropped = false;

    const char* next = cut == end ? end : cut + 1;
    for (std::size_t opIndex = 0; next < end && opIndex < maxOps; ++opIndex) {
        const std::uint8_t op = static_cast<std::uint8_t>(*next++);
        auto argument = [&]() -> std::uint8_t {
            return next < end ? static_cast<std::uint8_t>(*next++) : 0;
        };
        const std::size_t rowCount = s.rows.size();
        bool edited = false;
        if (op < rowCount) {
            view.runKeyBinding(*s.rows[op]);
            edited = true;
        } else if (op == rowCount) {
            // The caret somewhere in the text or a little past its lines' ends.
            const int row = argument() % (doc.lines.count + 1);
            view.placeCaret(argument() % 40, row);
        } else if (op == rowCount + 1 || op == rowCount + 2) {
            const bool redo = op == rowCount + 2;
            const bool could = redo ? doc.edits.canRedo() : doc.edits.canUndo();
            if (redo)
                view.OnEditRedo();
            else
                view.OnEditUndo();
            if (!fuzz::readSoundLines(doc.lines, lines)) fail("the list is unsound", opIndex);
            if (!could) {
                if (lines != states.back())
                    fail("a step that was not there changed the text", opIndex);
                continue;
            }
            if (redo) {
                states.push_back(lines);
            } else {
                // Back to an earlier text; what came after it is for redo only.
                states.pop_back();
                while (!states.empty() && states.back() != lines)
                    states.pop_back();
                if (states.empty()) fail("undo gave a text no edit went through", opIndex);
            }
            continue;
        } else if (op == rowCount + 3) {
            // A history too small for many steps: the oldest go.
            doc.edits.setHistoryBound(std::size_t(argument()) * 16);
            dropped = true;
        } else if (op == rowCount + 5) {
            // A paste of up to 15 characters, line ends and tabs among them: its lines are
            // built aside and linked in, and only the text holds their bytes until an undo.
            std::wstring pasted;
            for (int n = argument() % 16; n > 0; --n) {
                const std::uint8_t c = argument();
                pasted += c % 5 == 0 ? L'\n' : c % 7 == 0 ? L'\t' : wchar_t(L'a' + c % 26);
            }
            afx::setClipboardText(pasted);
            view.OnEditPaste();
            edited = true;
        } else {
            view.typeByte(op == rowCount + 4 ? argument() : op);
            edited = true;
        }
        if (!fuzz::readSoundLines(doc.lines, lines)) fail("the list is unsound", opIndex);
        if (edited && lines != states.back()) {
            states.push_back(lines);
            top = lines;
            if (doc.edits.canRedo()) fail("an edit kept the steps undone before it", opIndex);
        }
        if (view.caret().caretHidden) fail("the caret stayed hidden", opIndex);
    }

    // Everything undone: the first text (and unchanged); everything redone: the last.
    // (A key that changed no byte still marks the text changed: only an undo clears that.)
    const bool undid = doc.edits.canUndo();
    while (doc.edits.canUndo())
        view.OnEditUndo();
    if (!fuzz::readSoundLines(doc.lines, lines))
        fail("the list is unsound after undoing all", maxOps);
    if (!dropped) {
        if (lines != states.front()) fail("undoing all did not give the first text", maxOps);
        if (undid && doc.textChanged) fail("the first text counts as changed", maxOps);
    } else if (std::find(states.begin(), states.end(), lines) == states.end()) {
        fail("undoing all gave a text no edit went through", maxOps);
    }
    while (doc.edits.canRedo())
        view.OnEditRedo();
    if (!fuzz::readSoundLines(doc.lines, lines))
        fail("the list is unsound after redoing all", maxOps);
    if (lines != top) fail("redoing all did not give the last edit's text", maxOps);
    return 0;
}
