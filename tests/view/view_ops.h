#pragma once
// The view's operations as rows that a test can run the way the key dispatch runs them.

#include "editor/view/quill_view.h"

struct ViewOp {
    const char* name;
    void (CQuillView::*handler)();
    bool marksChanged; // as the key table's row, or the character path, sets textChanged
    int byte = -1;     // for typing: the byte the character path puts into pendingChar
};

namespace op {
inline constexpr ViewOp caretDown{"caretDown", &CQuillView::caretDown, false};
inline constexpr ViewOp caretUp{"caretUp", &CQuillView::caretUp, false};
inline constexpr ViewOp caretLeft{"caretLeft", &CQuillView::caretLeft, false};
inline constexpr ViewOp caretRight{"caretRight", &CQuillView::caretRight, false};
inline constexpr ViewOp caretLineStart{"caretLineStart", &CQuillView::caretLineStart, false};
inline constexpr ViewOp caretLineEnd{"caretLineEnd", &CQuillView::caretLineEnd, false};
inline constexpr ViewOp caretTextStart{"caretTextStart", &CQuillView::caretTextStart, false};
inline constexpr ViewOp caretTextEnd{"caretTextEnd", &CQuillView::caretTextEnd, false};
inline constexpr ViewOp caretPageUp{"caretPageUp", &CQuillView::caretPageUp, false};
inline constexpr ViewOp caretPageDown{"caretPageDown", &CQuillView::caretPageDown, false};
inline constexpr ViewOp caretTabRight{"caretTabRight", &CQuillView::caretTabRight, false};
inline constexpr ViewOp caretTabLeft{"caretTabLeft", &CQuillView::caretTabLeft, false};
inline constexpr ViewOp insertSpace{"insertSpace", &CQuillView::insertSpace, true};
inline constexpr ViewOp insertEmptyLine{"insertEmptyLine", &CQuillView::insertEmptyLine, true};
inline constexpr ViewOp splitLine{"splitLine", &CQuillView::splitLine, true};
inline constexpr ViewOp deleteChar{"deleteChar", &CQuillView::deleteChar, true};
inline constexpr ViewOp deletePrevChar{"deletePrevChar", &CQuillView::deletePrevChar, true};
inline constexpr ViewOp deleteLine{"deleteLine", &CQuillView::deleteLine, true};
inline constexpr ViewOp insertTabSpaces{"insertTabSpaces", &CQuillView::insertTabSpaces, true};
} // namespace op

// A typed character that converted into byte.
inline ViewOp typeByte(char byte) {
    return {"type", &CQuillView::insertPendingChar, true, static_cast<unsigned char>(byte)};
}

// Runs op as the dispatch does: caret off, the operation, the changed flag, caret on.
inline void runOp(CQuillView& view, const ViewOp& op) {
    if (op.byte >= 0) view.pendingChar = op.byte;
    view.hideCaret();
    (view.*op.handler)();
    if (op.marksChanged) view.GetDocument()->textChanged = true;
    view.revealCaret();
}
