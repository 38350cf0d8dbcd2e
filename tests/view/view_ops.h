#pragma once
// The view's operations as the key table holds them, for tests to run through the real
// dispatch (caret off, the operation, the text marked changed when the row says so, caret on)
// without going through the keyboard.

#include <string_view>

#include "editor/view/key_bindings.h"
#include "editor/view/quill_view.h"

// A row of the key table, or a typed byte.
struct ViewOp {
    const KeyBinding* row = nullptr;
    int byte = -1; // for typing: the byte the character path converted the character into

    const char* name() const { return row ? row->name : "type a byte"; }
};

// The first row of the key table that runs handler.
inline ViewOp rowRunning(void (CQuillView::*handler)()) {
    for (const KeyBinding* row = keyBindings; row->handler; ++row)
        if (row->handler == handler) return {row};
    return {};
}

namespace op {
inline const ViewOp caretDown = rowRunning(&CQuillView::caretDown);
inline const ViewOp caretUp = rowRunning(&CQuillView::caretUp);
inline const ViewOp caretLeft = rowRunning(&CQuillView::caretLeft);
inline const ViewOp caretRight = rowRunning(&CQuillView::caretRight);
inline const ViewOp caretLineStart = rowRunning(&CQuillView::caretLineStart);
inline const ViewOp caretLineEnd = rowRunning(&CQuillView::caretLineEnd);
inline const ViewOp caretTextStart = rowRunning(&CQuillView::caretTextStart);
inline const ViewOp caretTextEnd = rowRunning(&CQuillView::caretTextEnd);
inline const ViewOp caretPageUp = rowRunning(&CQuillView::caretPageUp);
inline const ViewOp caretPageDown = rowRunning(&CQuillView::caretPageDown);
inline const ViewOp caretTabRight = rowRunning(&CQuillView::caretTabRight);
inline const ViewOp caretTabLeft = rowRunning(&CQuillView::caretTabLeft);
inline const ViewOp insertSpace = rowRunning(&CQuillView::insertSpace);
inline const ViewOp insertEmptyLine = rowRunning(&CQuillView::insertEmptyLine);
inline const ViewOp splitLine = rowRunning(&CQuillView::splitLine);
inline const ViewOp deleteChar = rowRunning(&CQuillView::deleteChar);
inline const ViewOp deletePrevChar = rowRunning(&CQuillView::deletePrevChar);
inline const ViewOp deleteLine = rowRunning(&CQuillView::deleteLine);
inline const ViewOp insertTabSpaces = rowRunning(&CQuillView::insertTabSpaces);
} // namespace op

// A typed character that converted into byte.
inline ViewOp typeByte(char byte) {
    return {nullptr, static_cast<unsigned char>(byte)};
}

// Runs op as the key dispatch, or the character path for a typed byte, runs it.
inline void runOp(CQuillView& view, const ViewOp& op) {
    if (op.row)
        view.runKeyBinding(*op.row);
    else
        view.typeByte(static_cast<unsigned char>(op.byte));
}
