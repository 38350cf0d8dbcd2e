#pragma once
// The editor view's text as assistive technology reads it: every line followed by "\n" (as
// every line in the file ends with a line end), converted from the document's code page by the
// same table as drawing, and then the end-of-text row, which is not text: the caret on it
// stands at the end offset. The caret's offset is its line's start plus its column, limited to
// the line's end when the caret stands past it (the status bar still tells the column).
//
// The view tells it of every change through the calls at the end; each does nothing but
// forget what it knew while no client listens. It knows the view only as what it reads of it
// (DescribedView), so a client's move of the caret goes back to the view as a request.

#include <functional>
#include <string>
#include <utility>

#include "editor/text/text_change.h"
#include "editor/view/cell_metrics.h"
#include "editor/view/row_offsets.h"
#include "editor/view/view_caret.h"
#include "editor/view/viewport.h"
#include "platform/framework/accessible_text.h"

class CQuillDoc;
class CView;
class TextList;

// What the description reads of the view it describes, and how a client's move of the caret
// reaches it: the view places the caret there and then tells caretMoved like any other move.
struct DescribedView {
    CView& window; // the announcements' window; its document is the text
    const ViewCaret& caret;
    const CellMetrics& metrics;
    const Viewport& page;
    std::function<void(int col, int row)> placeCaret;
};

class ViewAccessibleText final : public afx::AccessibleText {
public:
    explicit ViewAccessibleText(DescribedView view) : view(std::move(view)) {}

    bool editable() const override { return true; }
    CString name() override;
    int rowCount() override;
    CString rowText(int row) override;
    int rowStart(int row) override;
    int rowAt(int offset) override;
    int characterCount() override;
    int caretOffset() override;
    void setCaretOffset(int offset) override;
    CString attributes() override;
    bool characterBox(int offset, afx::CharacterBox& box) override;
    int offsetAtPoint(int x, int y) override;

    // The caret may have moved (a key, a click, a new text).
    void caretMoved();
    // One change of the document's text, told as the removal and the insertion it was.
    void textChanged(const TextChange& change);
    // The document's whole text was replaced.
    void textReplaced();

private:
    DescribedView view;
    RowOffsets offsets;
    // The caret's line as it was when the caret last came to rest: the text an edit there
    // replaces. Row -1: none kept.
    struct CaretLine {
        int row = -1;
        int col = 0;
        std::string bytes;
    } caretLine;

    CQuillDoc* document() const;
    TextList* lines() const;
    void keepCaretLine();
    // The rows from row on, each with its "\n".
    CString rowsText(int row, int rows);
};
