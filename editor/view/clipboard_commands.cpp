// Copy, Cut and Paste with nothing selected, as line-based editors have them: Copy and Cut take
// the caret's line and its line end; the text leaves as Unicode, converted from the line's bytes
// as drawing converts them.

#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/windows/clipboard.h"

namespace {

// The line's bytes as the screen shows them, and the line end after them.
CString lineAsText(const TextLine& line, int codePage) {
    CString text;
    if (line.length > 0) {
        const int units =
            MultiByteToWideChar(UINT(codePage), MB_PRECOMPOSED, line.text, line.length, nullptr, 0);
        text.resize(std::size_t(std::max(units, 0)));
        if (units > 0)
            MultiByteToWideChar(UINT(codePage), MB_PRECOMPOSED, line.text, line.length, text.data(),
                                units);
    }
    text += L'\n';
    return text;
}

} // namespace

void CQuillView::OnEditCopy() {
    CQuillDoc* doc = GetDocument();
    if (!doc || caret_.caretRow >= doc->lines.count) return;
    const TextLine* line = lineAt(doc->lines, caret_.caretRow);
    afx::setClipboardText(lineAsText(*line, doc->codePage));
}

// The end-of-text row has no line to copy or cut.
void CQuillView::OnUpdateEditCopy(CCmdUI* ui) {
    const CQuillDoc* doc = GetDocument();
    ui->Enable(doc && caret_.caretRow < doc->lines.count);
}
