#pragma once
// The editor view's text as assistive technology reads it: every line followed by "\n" (as
// every line in the file ends with a line end), converted from the document's code page by the
// same table as drawing, and then the end-of-text row, which is not text: the caret on it
// stands at the end offset. The caret's offset is its line's start plus its column, limited to
// the line's end when the caret stands past it (the status bar still tells the column).
//
// The view tells it of every change through the calls at the end; each does nothing but
// forget what it knew while no client listens.

#include <string>

#include "editor/text/text_change.h"
#include "editor/view/row_offsets.h"
#include "platform/framework/accessible_text.h"

class CQuillView;
class TextList;

class ViewAccessibleText final : public afx::AccessibleText {
public:
    explicit ViewAccessibleText(CQuillView& view) : view(view) {}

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
    CQuillView& view;
    RowOffsets offsets;
    // The caret's line as it was when the caret last came to rest: the text an edit there
    // replaces. Row -1: none kept.
    struct CaretLine {
        int row = -1;
        int col = 0;
        std::string bytes;
    } caretLine;

    TextList* lines() const;
    void keepCaretLine();
    // The rows from row on, each with its "\n".
    CString rowsText(int row, int rows);
};
