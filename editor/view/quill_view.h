#pragma once
// CQuillView is the editor's one view: the document's lines on a fixed grid of character cells,
// with a solid block caret (ViewCaret) drawn as a cell of its own colour. Columns and rows count
// cells from 0; row `count` of the document's list is the end-of-text row. It paints, scrolls,
// dispatches keys, keeps the message map and reacts to the document's change announcements;
// its file commands are a controller of their own (FileCommands), its description for
// assistive technology another (ViewAccessibleText). Its bodies are quill_view.cpp and the
// quill_view_*.cpp files, one per concept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/text/quill_doc.h"
#include "editor/text/text_change.h"
#include "editor/text/text_line.h"
#include "editor/view/cell_metrics.h"
#include "editor/view/file_commands.h"
#include "editor/view/key_bindings.h"
#include "editor/view/pasted_text.h"
#include "editor/view/print_layout.h"
#include "editor/view/text_finder.h"
#include "editor/view/view_accessible.h"
#include "editor/view/view_caret.h"
#include "editor/view/viewport.h"
#include "editor/view/wheel_steps.h"
#include "platform/drawing/gdi.h"
#include "platform/framework/view.h"

// The looks of a cell: as text, as the caret, as part of the match a search reached.
enum class CellLook { plain, caret, marked };

// The screen font, made once at the first initial update.
struct ScreenFont {
    CFont font;
    bool fontCreated = false;
};

// The fills of a cell's two looks, and of the background.
struct CellBrushes {
    CBrush backBrush;
    CBrush caretBrush;
    CBrush markBrush;
};

// Shift and Control as they were at the last key event.
struct KeyModifiers {
    bool shiftDown = false;
    bool ctrlDown = false;
};

class CQuillView : public CView, public TextWatcher {
public:
    // The row count that means every row down to the bottom of the page.
    static constexpr int allRows = INT32_MAX;
    // The caret's largest column and its tab stops (view_caret.h).
    static constexpr int maxColumn = ViewCaret::maxColumn;
    static constexpr int tabWidth = ViewCaret::tabWidth;
    static constexpr COLORREF backColor = RGB(235, 235, 230);
    static constexpr COLORREF caretColor = RGB(80, 0, 160);
    // A match's cells: the text's colours the other way round.
    static constexpr COLORREF markColor = RGB(0, 0, 0);

    // The application object's pointer to the editor view: the view sets it when it is made
    // and clears it when it is destroyed. The application points this at its own field.
    static inline CQuillView** editViewSlot = nullptr;

    CQuillView();
    ~CQuillView() override;

    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;

    // Null when the view shows no document (or one that is not the editor's).
    CQuillDoc* GetDocument() const;

    // State, metrics and layout (quill_view.cpp).
    void OnInitialUpdate() override;
    // What the load of the text just opened found worth telling (its notices, a newer
    // emergency copy) is told once the text is on the screen; so are, at the start, the copies
    // kept in the state folder (quill_view_modal.cpp).
    static constexpr UINT WM_LOAD_NOTICES = WM_APP + 1;
    static constexpr UINT WM_KEPT_COPIES_NOTICE = WM_APP + 2;
    // The count of a search's matches goes on, a slice of lines at a time (quill_view_find.cpp).
    static constexpr UINT WM_COUNT_MATCHES = WM_APP + 0x100;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void showNotice(UINT message);
    void measureMetrics(CDC* dc);
    void updatePageSize(const RECT& client);
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

    // Painting and the block caret.
    void OnActivateFrame(UINT state, CFrameWnd* frame) override;
    void OnDraw(CDC* dc) override;

    // Printing: every line of the text on as many pages as it needs.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void paintCaretCell(CDC* dc, int col, int row, CellLook look);
    void drawCaretCell(int col, int row, CellLook look);
    void hideCaret();

    // Scrolling and repaint regions.
    void revealCaret();
    void scrollToCaret();
    void scrollLeft(int n);
    void scrollRight(int n);
    void scrollUp(int n);
    void scrollDown(int n);
    void invalidateCells(int col, int row, int rowCount);

    // The clipboard: the caret's line out, text in (quill_view_clipboard.cpp).
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* ui);
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* ui);
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Find, Find Next and Find Previous, with the find dialog (quill_view_find.cpp).
    void OnEditFind();
    void OnEditFindNext();
    void OnEditFindPrevious();
    void OnEditReplace();
    const TextFinder& finder() const { return finder_; }

    // The wheel and the touchpad: the page moves by whole rows or columns, the caret stays.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnMouseHWheel(UINT flags, short delta, CPoint point) override;

    // Caret movement: the caret's own moves (view_caret.h), given the text and the page.
    void caretDown();
    void caretUp() { caret_.up(); }
    void caretLeft() { caret_.left(); }
    void caretRight() { caret_.right(); }
    void caretLineStart() { caret_.lineStart(); }
    void caretLineEnd();
    void caretTextStart() { caret_.textStart(); }
    void caretTextEnd();
    void caretPageUp() { caret_.pageUp(viewport_.pageRows); }
    void caretPageDown();
    void caretTabRight() { caret_.tabRight(); }
    void caretTabLeft() { caret_.tabLeft(); }
    void OnLButtonDown(UINT flags, CPoint point) override;

    // Editing at the caret.
    void insertPendingChar();
    void insertSpace();
    void insertEmptyLine();
    void splitLine();
    void deleteChar();
    void deletePrevChar();
    void deleteLine();
    void insertTabSpaces();
    // The document's one announcement of each change: the cells it repaints, the caret of an
    // undo or a redo, and what assistive technology is told.
    void onTextChange(const TextChange& change) noexcept override;

    // Edit > Undo and Redo: each takes back or makes again one step, with the caret where it
    // was made; enabled exactly when there is one.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);

    // The key table and the file commands.
    bool dispatchKey(UINT virtualKey);
    // What a matching row does: caret off, the row's operation, the text marked changed when
    // the row says so, caret back on the page.
    void runKeyBinding(const KeyBinding& row);
    // What a typed character does once converted into the byte of the document's code page.
    void typeByte(unsigned char byte);
    // The same for the bytes of one character, all in one command (several in a UTF-8 file kept
    // as its bytes: each is a column of its own).
    void typeBytes(std::string_view bytes);
    // The file commands' rows, run by the view's file controller (file_commands.h).
    void OnFileNew() { fileCommands_.newText(); }
    void OnFileOpen() { fileCommands_.open(); }
    void OnFileSave() { fileCommands_.save(); }
    void OnFileSaveAs() { fileCommands_.saveAs(); }
    void OnUpdateFileSave(CCmdUI* ui);
    void OnUpdateFileSaveAs(CCmdUI* ui);
    void OnQuit() { fileCommands_.quit(); }
    FileCommands& fileCommands() { return fileCommands_; }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Whether a close of the frame asked for now must wait: true while one of the view's
    // commands waits in a modal dialog, and the close is then posted when the last of them ends.
    bool holdCloseWhileModal();

    // The end-of-text row's words in the user's language, as code page 1251 bytes.
    static std::string endOfTextBytes();
    // A file changed by another program (quill_view_outside_changes.cpp): a text without unsaved
    // changes is read again at once, keeping the caret's line and column and the page where they
    // can be; one with unsaved changes asks first, once its window is active; a removed or renamed
    // file is said in the message pane. reloadFromFile is the read again, which a long read
    // shows and Escape stops (the text then stays as it was); true when the text was replaced.
    void reactToOutsideChange(afx::DiskChange change);
    bool reloadFromFile(EncodingChoice choice = EncodingChoice::detect);
    // Installed in the document: hands the change to its editor view.
    static void reactToChangeOnDisk(CQuillDoc& doc, afx::DiskChange change);
    // File > Reopen with Encoding (quill_view_reopen.cpp): runs or updates the command of id
    // when it is one of the submenu's; false for any other.
    bool reopenCommand(UINT id, CCmdUI* ui);

    // The view's state, for everyone to read; only the view's operations change it.
    const ViewCaret& caret() const { return caret_; }
    const Viewport& viewport() const { return viewport_; }
    const CellMetrics& metrics() const { return metrics_; }
    const ScreenFont& screenFont() const { return screenFont_; }
    const CellBrushes& brushes() const { return brushes_; }
    const KeyModifiers& keyModifiers() const { return keyModifiers_; }
    int pendingChar() const { return pendingChar_; }
    // The pseudo-line shown at row count, the same for the view's whole life.
    const TextLine endOfTextLine{endOfTextBytes().c_str()};

    // Named changes of that state for the tests, the benchmarks and the fuzzer; each keeps what
    // the screen shows in step with it.
    // The caret off, moved to (col, row) inside the text, and back on the page.
    void placeCaret(int col, int row);
    // A new origin of the page (never below 0); the whole view is repainted.
    void setViewportOrigin(int leftCol, int topRow);
    // Takes these metrics as the screen font's, and the page size that goes with them: from the
    // client area when they count as measured, the initial page when not.
    void useMetrics(const CellMetrics& metrics);
    // The view as before its first initial update: no screen font, nothing measured, the
    // initial page.
    void forgetScreenFont();
    // What the insert-character operation does with byte as the pending character.
    void insertByte(int byte);

    // What assistive technology reads of the text, and is told of each change.
    afx::AccessibleText* accessibleText() override { return &accessible_; }

private:
    friend class ModalCommand;
    friend class FileCommands;

    int pendingChar_ = 0; // the byte (0 to 255) that insertPendingChar puts in; 0: none
    ViewCaret caret_;
    Viewport viewport_;
    CellMetrics metrics_;
    ScreenFont screenFont_;
    CellBrushes brushes_{CBrush(backColor), CBrush(caretColor), CBrush(markColor)};
    CFont printFont; // the screen font at the printer's resolution, while a job prints
    PrintLayout printLayout;
    KeyModifiers keyModifiers_;
    wchar_t highSurrogate_ = 0; // the first half of a character beyond U+FFFF, until its second
    // Says in the message pane that the character was typed as a space.
    void tellTypedAsSpace(const std::wstring& character);
    // How many of the view's commands wait in a modal dialog, and whether a close of the frame
    // was asked for meanwhile.
    int modalDepth = 0;
    bool closePending = false;
    // The copy notices that came while a command waited there: one box at a time, so they are
    // posted again when it is done (quill_view_modal.cpp).
    unsigned heldNotices = 0;
    void postHeldNotices();
    ViewAccessibleText accessible_{
        {*this, caret_, metrics_, viewport_, [this](int col, int row) { placeCaret(col, row); }}};
    FileCommands fileCommands_{*this};
    // The lines cut in a row so far: the clipboard's text while no other key, click or
    // command came between.
    struct CutRun {
        bool open = false;
        CString text;
    } cutRun_;
    // Puts the lines in at the caret as one undo step; the caret ends after them.
    void pasteLines(PastedText& pasted);
    TextFinder finder_;
    void openFindDialog(bool findOnly);
    void onFindRequest(LPARAM lParam);
    // The search for the find text, or none when the text has a character code page 1251
    // lacks (the message pane says so).
    std::optional<TextSearch> searchOrSay();
    // The replacement in code page 1251, or none when it has a character the code page lacks.
    std::optional<std::string> replacementOrSay();
    // fromCaret: a match at the caret itself counts (the caret stands after a replacement).
    void findAgain(SearchDirection direction, bool fromCaret = false);
    // Both, or false when either has a character code page 1251 lacks (the pane says so).
    bool replaceRequest(std::optional<TextSearch>& search, std::optional<std::string>& replacement);
    void replaceCurrent();
    void replaceAll();
    void countMatches();
    void tellFound();
    void markMatch(const MatchPlace& place, int length);
    void clearFindMark();
    // What the wheels turned short of a whole row or column.
    WheelSteps wheelRows_, wheelCols_;
    // The page moved by that many rows (down when positive) or columns (right), within the
    // text's rows and the columns there are.
    void scrollRowsByWheel(int rows);
    void scrollColumnsByWheel(int cols);
    // Whether the frame is the active window, and whether a question about a file changed by
    // another program waits for it to be.
    bool frameActive_ = true;
    bool outsideChangeQuestionDue_ = false;
    void askAboutOutsideChange();

    // A text shown anew starts at its top: caret and page origin at (0, 0).
    void startAtTop();
    // revealCaret at the end of a key or a typed character; should that run out of memory, the
    // whole view is repainted later with the caret on.
    void revealCaretAfterCommand();
    // The caret stays on the text's rows even when the text was emptied under it.
    void keepCaretInText();
    TextPlace caretPlace() const { return {caret_.caretCol, caret_.caretRow}; }
    // Delete's and Backspace's removal of the byte at the caret, without joining.
    void removeByteAtCaret(EditKind kind);
    // The shared body of Undo and Redo.
    void takeStep(bool forward);
    // After an edit: says in the status bar, once, that the history dropped its oldest steps.
    void tellOfDroppedSteps();
    // The document's line at row, reached through the list's cursor; endOfTextLine at count.
    const TextLine* lineAt(TextList& lines, int row);
    // The shared end of the four scrolls: a move of more than half the page's width in cells
    // repaints everything; otherwise the page's pixels move n cells in the direction
    // (across, down), each -1, 0 or 1, and the strip that the move uncovered, given by the
    // client rectangle, is marked for repaint.
    void movePage(int n, int across, int down,
                  CRect (*strip)(const CQuillView&, int, const CRect&));
};
