#pragma once
// TextEdits is the only way the document's text changes once it is shown: a few verbs, each of
// which records how to take it back, and the history of those steps with undo and redo. Every
// verb (and every undo and redo) tells its watcher of the one run of rows it changed.
//
// Each verb takes all the memory it needs (for the text and for its record) before it changes
// anything: std::bad_alloc, or std::length_error for a size past the 32-bit limits, leaves the
// text and the history as they were.
//
// Steps. A verb called on its own is one undo step. To make one step of several verbs (a paste,
// a replace-all), or to let an edit join the run of typing before it, open a Step around them:
//
//     TextEdits::Step step(doc.edits, EditKind::other, caretBefore);
//     doc.edits.removeLine(row);
//     doc.edits.insertLine(row, bytes);
//     step.done(caretAfter);
//
// An undo of the step takes back all of its verbs and puts the caret at caretBefore; a redo
// makes them again and puts it at caretAfter. A Step of kind typing, deletingBack or
// deletingForward joins the step before when that step has the same kind, nothing came between
// (breakRun) and it starts where that one left the caret.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/text/text_change.h"
#include "editor/text/text_list.h"
#include "editor/text/text_patch.h"

// What goes with a whole text beside its lines (the encoding its file was read in, say), which
// undo and redo of a replaced text must bring back with it: exchange() swaps what it holds with
// what the text's owner holds now.
class TextCompanion {
public:
    virtual ~TextCompanion() = default;
    virtual void exchange() noexcept = 0;
};

class TextEdits {
public:
    TextEdits(TextList& lines, TextWatcher& watcher) : lines_(lines), watcher_(watcher) {}
    TextEdits(const TextEdits&) = delete;
    TextEdits& operator=(const TextEdits&) = delete;

    // -- The verbs. Rows and columns must lie in the text (row `count` is the end-of-text row,
    // which holds no bytes); a column may lie past its line's end where a verb says so. No byte
    // given to a verb may be a NUL (lines never hold one). The caller moves its own caret.

    // Inserts bytes at (row, col): past the line's end after spaces up to col, on the
    // end-of-text row into a new last line; then trims the line's trailing blanks.
    void insertBytes(int row, int col, std::string_view bytes);
    // Removes up to count bytes of row from col on, then trims the line's trailing blanks.
    void removeBytes(int row, int col, int count);
    // Splits row at col: its bytes from col on become a new line below, and what stays is
    // trimmed; at or past the end an empty line goes below and row is untouched. On the
    // end-of-text row, appends an empty line.
    void splitLine(int row, int col);
    // Appends row + 1 (which must be a line) to row at col, after spaces up to col when col
    // lies past the end; row's bytes from col on must be blanks, and go; the result is trimmed
    // and row + 1 is removed.
    void joinLines(int row, int col);
    // A new line of bytes (taken as they are, and holding no NUL) at row, which may be the
    // end-of-text row.
    void insertLine(int row, std::string_view bytes = {});
    // Removes the line at row.
    void removeLine(int row);
    // The count lines from row on (count 0: none, at row) give way to lines, taken as they are
    // (none may hold a NUL).
    void replaceRows(int row, int count, std::span<const std::string_view> lines);
    // Likewise with the lines of made (which ends empty), linked in as they are, with the
    // arenas they were built in: for many lines built aside, on other threads. None may hold
    // a NUL.
    void replaceRows(int row, int count, TextList& made);
    // The whole text gives way to text's lines, as one step that undo takes back (text is
    // left empty). A text read from a file replaces the old one through the document's
    // textLoaded instead, which starts an empty history. The companion, when there is one,
    // holds what went with the old text, and is exchanged each time the texts are.
    void replaceText(TextList& text, std::unique_ptr<TextCompanion> companion = nullptr);

    // -- Steps.
    class Step {
    public:
        Step(TextEdits& edits, EditKind kind, TextPlace caretBefore);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // The caret after the step's verbs; a step left without done keeps the caret where
        // its first change was made.
        void done(TextPlace caretAfter);

    private:
        TextEdits& edits_;
        bool outer_ = false; // the outermost of nested steps, which alone counts
    };
    // Nothing may join the step before: the caret moved, the text was saved, a command ran.
    void breakRun() { run_ = Run{}; }

    // -- History.
    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ < steps_.size(); }
    // Take back the last step or make the next one again; false when there is none.
    bool undo();
    bool redo();
    // Starts an empty history at the text as it is now, which counts as saved.
    void forget();
    // The text as it is now is the one on disk.
    void markSaved();
    // Whether undo and redo brought the text back to the one last opened or saved.
    bool atSavedState() const { return savedAt_ == dropped_ + at_; }
    // True once after the oldest steps were dropped to keep the history in its bound.
    bool takeDroppedNotice() { return std::exchange(droppedNotice_, false); }

    // Recorded bytes (and each record's and step's own size) the history keeps at most; a
    // single step larger than that is kept alone.
    static constexpr std::size_t historyBound = std::size_t(64) << 20;
    void setHistoryBound(std::size_t bytes) { bound_ = bytes; }
    std::size_t historyBytes() const { return bytes_; }
    std::size_t stepCount() const { return steps_.size(); }

private:
    struct Record {
        TextPatch patch;
        std::unique_ptr<TextList> wholeText; // replaceText: the other text
        std::size_t wholeBytes = 0;
        // Rows linked in as they were built (a paste): their bytes are not copied, since the
        // text holds them. patch.inserted is empty while they are the rows patch.row .. +
        // rowsInText - 1 of the text, which they are whenever the record is undone (the steps
        // after it are undone first); the undo takes their insertedBytes bytes into it then.
        std::int32_t rowsInText = 0;
        std::size_t insertedBytes = 0;
        std::unique_ptr<TextCompanion> companion; // replaceText: what went with the other text
    };
    struct HistoryStep {
        std::vector<Record> records;
        TextPlace caretBefore, caretAfter;
        EditKind kind = EditKind::other;
        std::size_t bytes = 0;
    };
    // The open Step: whether its verbs go into the last step, and its carets.
    struct Open {
        bool active = false;
        bool joining = false;  // its verbs go into the last step
        bool recorded = false; // a verb of it made or joined a step
        EditKind kind = EditKind::other;
        TextPlace caretBefore;
    };
    // The run that a next Step may join.
    struct Run {
        bool open = false;
        EditKind kind = EditKind::other;
        TextPlace caret;
    };

    // Applies patch, records it and tells the watcher; nothing changes when it raises.
    // With made, the patch's rows are made's lines, which are linked in instead of built.
    void commit(TextPatch patch, int announcedCol = -1, TextList* made = nullptr,
                std::size_t insertedBytes = 0);
    void commitWhole(TextList& text, std::unique_ptr<TextCompanion> companion);
    // insertedRows: the rows linked in hold the inserted bytes, which the patch does not.
    void announce(const PatchedRows& rows, const TextPatch* patch, bool forward, bool placesCaret,
                  TextPlace from, TextPlace caret, bool insertedRows = false);
    void stageStep();
    void takeStagedStep() noexcept;
    void count(HistoryStep& step, std::size_t added) noexcept;
    void giveBackSpare(int row) noexcept;
    void keepInBound() noexcept;
    void clearSteps() noexcept;
    PatchedRows applyRecord(Record& record, bool forward);
    // The bytes of a record's rows in the text into its patch, before it is undone.
    void takeRowsOfText(Record& record);
    bool undoOrRedo(bool forward);
    static std::size_t sizeOf(const Record& record);

    TextList& lines_;
    TextWatcher& watcher_;
    std::deque<HistoryStep> steps_;
    std::size_t at_ = 0;        // steps_[0 .. at_) are done
    std::uint64_t dropped_ = 0; // steps dropped from the front so far
    // The position (dropped_ + at_) of the saved text; none when it can no more be reached.
    static constexpr std::uint64_t unreachable = UINT64_MAX;
    std::uint64_t savedAt_ = 0;
    std::size_t bytes_ = 0;
    std::size_t bound_ = historyBound;
    bool droppedNotice_ = false;
    bool droppedTold_ = false; // the notice is given once a history
    Open open_;
    Run run_;

public:
    ~TextEdits() = default;
};
