#pragma once
// What a window that paints its own text tells assistive technology (a screen reader): its text
// as wide characters, split into rows joined by "\n", where the caret stands, and each change.
// Offsets count wide characters from the start of the text; row r starts at rowStart(r).
//
// Nothing here is computed while no assistive client listens: a window asks
// accessibilityActive() before it works out what to announce.

#include <string>

#include "platform/base/cstring.h"

class CWnd;

namespace afx {

// How far a piece of text around an offset reaches.
enum class TextBoundary {
    character, // the one character at the offset ("\n" at a row's end)
    word,      // a run of letters and digits, a run of blanks, or one other character
    row,       // a whole row with its "\n"
};

// Where a character is drawn, in pixels of the window's client area.
struct CharacterBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A piece of the text: the characters from start up to (not including) end.
struct TextPiece {
    int start = 0;
    int end = 0;
    CString text;
};

class AccessibleText {
public:
    virtual ~AccessibleText() = default;

    // Whether the user can change the text (an editor) or only read it (a monitor's lines).
    virtual bool editable() const = 0;
    // Whether the text is output that changes by itself as keys come (a monitor's lines), which
    // a screen reader reads out as it changes, as it does a terminal's; a document's text is
    // read where the user moves.
    virtual bool showsOutput() const { return false; }
    // What the window shows: the document's title, say.
    virtual CString name() = 0;
    // Rows of text, at least 1; every row but the last ends with "\n".
    virtual int rowCount() = 0;
    // The characters of a row, without its "\n".
    virtual CString rowText(int row) = 0;
    // The offset of a row's first character; rowStart(0) is 0.
    virtual int rowStart(int row) = 0;
    // The row that holds the character at offset; the last row for the end offset.
    virtual int rowAt(int offset) = 0;
    virtual int characterCount() = 0;
    virtual int caretOffset() = 0;
    // Moves the caret to offset (a screen reader does, after reading all); read-only texts
    // ignore it.
    virtual void setCaretOffset(int offset) = 0;
    // The look of the whole text as "name:value;" pairs in the style of CSS (font-family,
    // font-size, color and background-color as rgb(r,g,b)): one run over all of it, since a
    // screen reader skips text that has none.
    virtual CString attributes() = 0;
    // Where the character at offset is drawn (a magnifier follows the caret by it); false when
    // the window does not say.
    virtual bool characterBox(int /*offset*/, CharacterBox& /*box*/) { return false; }
    // The offset of the character drawn at the point of the client area; -1 for none.
    virtual int offsetAtPoint(int /*x*/, int /*y*/) { return -1; }
};

// The characters from start to end (-1: to the end of the text), row by row.
CString textBetween(AccessibleText& text, int start, int end);
// The piece of boundary's kind that holds offset; the one just before it; the one just after.
TextPiece textAt(AccessibleText& text, int offset, TextBoundary boundary);
TextPiece textBefore(AccessibleText& text, int offset, TextBoundary boundary);
TextPiece textAfter(AccessibleText& text, int offset, TextBoundary boundary);

// Whether an assistive client listens now. Everything below does nothing while none does.
bool accessibilityActive();
// The caret of window's text moved (to where its caretOffset says).
void announceCaretMoved(CWnd* window);
// Characters were inserted at offset, or removed from there.
void announceTextInserted(CWnd* window, int offset, const CString& inserted);
void announceTextRemoved(CWnd* window, int offset, const CString& removed);
// The whole text was replaced by another: one announcement, however long the texts.
void announceTextReplaced(CWnd* window, const CString& removed, const CString& inserted);

} // namespace afx
