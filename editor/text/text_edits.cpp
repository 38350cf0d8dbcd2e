/*
 * Turns each edit of the text into a patch of removed and inserted bytes, applies it, records it
 * in the undo history and tells the watcher. The verbs work out the patch from the rows as they
 * stand and hand it to commit; whole texts go through commitWhole, which swaps lists instead. A
 * Step gathers the commits made while it is open into one history step, and undo and redo run such
 * a step's records backward or forward. at_ counts the kept steps now applied, and dropped_ those
 * discarded at the front, so that their sum is a lasting position to compare savedAt_ with.
 */
#include "editor/text/text_edits.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

// The view borrows the line's own buffer, so a patch must copy what it needs before the line
// changes. A line without a buffer reads as empty.
std::string_view bytesOf(const TextLine& line) {
    return line.text ? std::string_view(line.text, std::size_t(line.length)) : std::string_view();
}

// The count rows from row give way to made's lines, linked in as they are; the list's cursor
// ends on row. Nothing changes when it raises.
PatchedRows spliceRows(TextList& lines, int row, int count, TextList& made) {
    // Summed in 64 bits because the 32-bit count itself could overflow, and tested before the list
    // is touched.
    if (std::int64_t(lines.count) - count + made.count > std::numeric_limits<std::int32_t>::max())
        throw std::length_error("too many lines");
    // Read while made still holds its lines.
    const int come = made.count;
    lines.moveTo(row);
    lines.insertLinesOf(made);
    for (int i = 0; i < count; ++i)
        lines.removeAfter();
    lines.moveTo(row);
    return {row, count, come, -1};
}

// Length without the trailing blanks: "ab  " gives 2, and a line of blanks alone gives 0.
std::size_t trimmedLength(std::string_view bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && isBlankByte(bytes[end - 1]))
        --end;
    return end;
}

// Room for n more bytes in s, growing by half at least so that a long run stays linear.
void makeRoom(std::string& s, std::size_t n) {
    // A full string of capacity 100 that needs one more byte gets 150, so the next 49 typed bytes
    // allocate nothing.
    if (s.capacity() - s.size() >= n) return;
    s.reserve(std::max(s.size() + n, s.capacity() + s.capacity() / 2));
}

// The line old at row with its bytes from at on replaced by tail, and then trimmed as a whole.
TextPatch rewrittenFrom(int row, std::string_view old, std::size_t at, std::string_view tail) {
    const std::size_t kept = trimmedLength(tail);
    // When the tail is all blanks, the trimming reaches back into the bytes before at: for "ab
    // cd" with at 4 and an empty tail, end is 2, so the patch starts at column 2 and removes "
    // cd".
    const std::size_t end = kept > 0 ? at + kept : trimmedLength(old.substr(0, at));
    TextPatch patch{row, int(std::min(at, end)), {}, {}};
    patch.removed = old.substr(std::size_t(patch.col));
    patch.inserted = tail.substr(0, kept);
    patch.shrink();
    return patch;
}

// A patch with a rowEnd in it adds or removes a row, so it cannot be merged into a record of one
// row's bytes.
bool hasBreak(std::string_view bytes) {
    return bytes.find(rowEnd) != std::string_view::npos;
}

} // namespace

// -- Steps

TextEdits::Step::Step(TextEdits& edits, EditKind kind, TextPlace caretBefore) : edits_(edits) {
    // A nested Step leaves outer_ false, which makes its done and its destructor do nothing; the
    // outermost one alone opens and closes the step.
    Open& open = edits.open_;
    if (open.active) return; // part of the step around it
    outer_ = true;
    const Run& run = edits.run_;
    // A run goes on only where it left the caret, with no undone steps ahead and not right at the
    // saved text; otherwise one undo would jump past the saved state. Typing at column 3 leaves
    // the caret at 4, and a byte typed at 4 joins, while one typed elsewhere starts a new step.
    const bool joins = kind != EditKind::other && run.open && run.kind == kind &&
                       run.caret == caretBefore && edits.at_ > 0 &&
                       edits.at_ == edits.steps_.size() && edits.steps_.back().kind == kind &&
                       !edits.atSavedState();
    open = Open{true, joins, false, kind, caretBefore};
}

void TextEdits::Step::done(TextPlace caretAfter) {
    if (!outer_) return;
    outer_ = false;
    Open& open = edits_.open_;
    // A step that recorded nothing and joined nothing has no entry of its own, and the last
    // entry's caret must then stay as it was.
    if ((open.recorded || open.joining) && edits_.at_ > 0)
        edits_.steps_[edits_.at_ - 1].caretAfter = caretAfter;
    // Only a step that holds the run's changes can take more of them.
    if (open.kind == EditKind::other || !(open.recorded || open.joining))
        edits_.run_ = Run{};
    else
        edits_.run_ = Run{true, open.kind, caretAfter};
    open = Open{};
}

// Still outer_ here means done was not reached, as when a verb raised. What was already recorded
// stays in the history, but no later edit may join it.
TextEdits::Step::~Step() {
    if (!outer_) return;
    edits_.open_ = Open{};
    edits_.run_ = Run{};
}

// -- Recording

std::size_t TextEdits::sizeOf(const Record& record) {
    // Rows of the text count as the bytes they would take when undone, so that the bound
    // drops the same steps whether or not their bytes were taken yet.
    return sizeof(Record) + record.patch.removed.capacity() + record.patch.inserted.capacity() +
           record.wholeBytes + record.insertedBytes;
}

void TextEdits::keepInBound() noexcept {
    // The step at at_ - 1 is never dropped, even when it alone exceeds the bound, so commit may go
    // on using the record it has just counted.
    while (bytes_ > bound_ && steps_.size() > 1 && at_ > 1) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --at_;
        ++dropped_;
        if (!droppedTold_) droppedNotice_ = droppedTold_ = true;
    }
    // savedAt_ equal to dropped_ can still be reached by undoing every kept step; anything lower
    // cannot.
    if (savedAt_ != unreachable && savedAt_ < dropped_) savedAt_ = unreachable;
}

// dropped_ and savedAt_ are left alone; forget resets them as well.
void TextEdits::clearSteps() noexcept {
    steps_.clear();
    at_ = 0;
    bytes_ = 0;
}

void TextEdits::announce(const PatchedRows& rows, const TextPatch* patch, bool forward,
                         bool placesCaret, TextPlace from, TextPlace caret, bool insertedRows) {
    TextChange change;
    change.row = rows.row;
    change.rowsBefore = rows.rowsBefore;
    change.rowsAfter = rows.rowsAfter;
    change.col = rows.col;
    change.caretBefore = from;
    change.caretAfter = caret;
    change.placesCaret = placesCaret;
    if (patch) {
        // TextPlace takes the column first.
        change.at = {patch->col, patch->row};
        // An undo is told as the reverse edit: the bytes it takes out are those the patch once
        // inserted. Both views point into the patch, which must outlive the call.
        change.removed = forward ? patch->removed : patch->inserted;
        change.inserted = forward ? patch->inserted : patch->removed;
        change.insertedRows = insertedRows;
    } else {
        change.wholeText = true;
    }
    watcher_.onTextChange(change);
}

// Everything that may raise comes before the text changes or undoes its staging, so a failure
// leaves text and history in step. announcedCol, unless -1, replaces the column the watcher is
// told.
void TextEdits::commit(TextPatch patch, int announcedCol, TextList* made,
                       std::size_t insertedBytes) {
    if (!open_.active) {
        // A verb on its own is a step of its own.
        const TextPlace at{patch.col, patch.row};
        // The call below runs with open_.active set and so takes the main path; if it raises, the
        // destructor of alone closes the step.
        Step alone(*this, EditKind::other, at);
        commit(std::move(patch), announcedCol, made, insertedBytes);
        alone.done(at);
        return;
    }
    // Rows in made do not show in patch.inserted, so an empty patch may still bring rows.
    if (patch.empty() && !(made && made->count > 0)) {
        // Nothing changed; the view still repaints where it edited.
        announce({patch.row, 1, 1, announcedCol >= 0 ? announcedCol : patch.col}, &patch, true,
                 false, open_.caretBefore, open_.caretBefore);
        return;
    }
    // Staged before the text changes: either a new step at the end, or room in the last one.
    const bool intoLast = open_.joining || open_.recorded;
    // append serves typing, prepend Backspace and appendRemoved Delete; none gives the patch a
    // record of its own.
    enum class Join { none, append, prepend, appendRemoved } join = Join::none;
    std::string prepended;
    // What the watcher is told: the patch itself, which a joined record no longer shows alone.
    TextPatch told;
    // Stays 0 for a new record, whose whole size is then counted; for a joined one only the
    // difference is.
    std::size_t sizeBefore = 0;
    if (intoLast) {
        HistoryStep& last = steps_[at_ - 1];
        Record* r = last.records.empty() ? nullptr : &last.records.back();
        if (r && !r->wholeText && r->rowsInText == 0 && !made && r->patch.row == patch.row &&
            !hasBreak(patch.removed) && !hasBreak(patch.inserted) && !hasBreak(r->patch.removed) &&
            !hasBreak(r->patch.inserted)) {
            TextPatch& p = r->patch;
            sizeBefore = sizeOf(*r);
            // Typing: a record of "ab" at column 3 ends at 5, so "c" inserted at 5 makes it "abc"
            // at 3.
            if (p.removed.empty() && patch.removed.empty() &&
                patch.col == p.col + int(p.inserted.size())) {
                makeRoom(p.inserted, patch.inserted.size());
                join = Join::append;
            } else if (p.inserted.empty() && patch.inserted.empty() &&
                       patch.col + int(patch.removed.size()) == p.col) {
                // Backspace: after "c" was removed at column 5, removing "b" at 4 gives "bc" at 4.
                // It is built aside so that only a swap, which cannot raise, remains once the text
                // has changed.
                prepended.reserve(patch.removed.size() + p.removed.size());
                prepended = patch.removed;
                prepended += p.removed;
                join = Join::prepend;
            } else if (p.inserted.empty() && patch.inserted.empty() && patch.col == p.col) {
                // Delete removes at the same column each time, so the new bytes follow the old.
                // The room is taken now because the appending happens after the text has changed.
                makeRoom(p.removed, patch.removed.size());
                join = Join::appendRemoved;
            }
        }
        // Room for the push_back below, which must not raise.
        if (join == Join::none) last.records.reserve(last.records.size() + 1);
    } else {
        stageStep();
    }
    const std::int32_t madeRows = made ? made->count : 0;
    PatchedRows rows;
    try {
        // Each removed row ends with one rowEnd in patch.removed, so counting them gives the
        // number of rows to take out.
        rows = made
                   ? spliceRows(lines_, patch.row,
                                int(std::count(patch.removed.begin(), patch.removed.end(), rowEnd)),
                                *made)
                   : applyPatch(lines_, patch.row, patch.col, patch.removed, patch.inserted);
        if (join != Join::none) told = std::move(patch);
    } catch (...) {
        // at_ has not moved and the undone steps are still there, so removing the staged step
        // restores the history, redo included.
        if (!intoLast) steps_.pop_back();
        throw;
    }
    // From here on nothing raises: everything was taken above.
    if (!intoLast) takeStagedStep();
    // Looked up only now, since taking the staged step moves at_ and may erase steps before it.
    HistoryStep& step = steps_[at_ - 1];
    Record* target = nullptr;
    if (join != Join::none) {
        target = &step.records.back();
        TextPatch& p = target->patch;
        if (join == Join::append) {
            p.inserted += told.inserted;
        } else if (join == Join::prepend) {
            p.removed.swap(prepended);
            p.col = told.col;
        } else {
            p.removed += told.removed;
        }
    } else {
        step.records.push_back(
            Record{std::move(patch), nullptr, 0, madeRows, insertedBytes, nullptr});
        target = &step.records.back();
    }
    const TextPatch& shown = join != Join::none ? told : target->patch;
    // The sizes are capacities, so a joined record may also shrink; the unsigned difference then
    // wraps, and adding it still lowers the totals correctly.
    count(step, sizeOf(*target) - sizeBefore);
    if (announcedCol >= 0) rows.col = announcedCol;
    announce(rows, &shown, true, false, open_.caretBefore, open_.caretBefore, madeRows > 0);
}

// Appends a step behind any undone ones without moving at_, so that it can be popped again. Its
// room for one record lets the first push_back succeed without allocating.
void TextEdits::stageStep() {
    HistoryStep fresh;
    fresh.kind = open_.kind;
    fresh.caretBefore = fresh.caretAfter = open_.caretBefore;
    fresh.records.reserve(1);
    fresh.bytes = sizeof(HistoryStep);
    steps_.push_back(std::move(fresh));
}

// A saved position beyond at_ lies among the undone steps about to go, so no undo or redo could
// bring it back.
void TextEdits::takeStagedStep() noexcept {
    // The steps undone before go: the new one takes their place.
    if (savedAt_ != unreachable && savedAt_ > dropped_ + at_) savedAt_ = unreachable;
    if (steps_.size() - 1 > at_) {
        // With five steps, two of them undone, at_ is 3 and the staged step has index 5: steps 3
        // and 4 go, the staged one becomes step 3, and at_ becomes 4.
        for (std::size_t i = at_; i + 1 < steps_.size(); ++i)
            bytes_ -= steps_[i].bytes;
        steps_.erase(steps_.begin() + std::ptrdiff_t(at_), steps_.end() - 1);
    }
    bytes_ += steps_.back().bytes;
    ++at_;
    // Later commits within the same Step now add to this step instead of staging another.
    open_.recorded = true;
}

void TextEdits::count(HistoryStep& step, std::size_t added) noexcept {
    step.bytes += added;
    bytes_ += added;
    keepInBound();
}

// -- Verbs

void TextEdits::giveBackSpare(int row) noexcept {
    lines_.moveTo(row);
    TextLine& line = *lines_.currentLine();
    // The line keeps its length, so nothing depends on this succeeding; in a noexcept function an
    // uncaught bad_alloc would end the program.
    try {
        line.truncate(line.length);
    } catch (const std::bad_alloc&) {
    }
}

void TextEdits::insertBytes(int row, int col, std::string_view bytes) {
    if (row >= lines_.count) {
        // Past the last row a new line is made, padded up to col: "x" at column 2 becomes "  x".
        // Blanks alone are trimmed away and leave an empty line.
        std::string line(std::size_t(col), ' ');
        line += bytes;
        line.resize(trimmedLength(line));
        line += rowEnd;
        commit(TextPatch{lines_.count, 0, {}, std::move(line)}, col);
        return;
    }
    lines_.moveTo(row);
    const std::string_view old = bytesOf(*lines_.currentLine());
    const std::size_t at = std::min(std::size_t(col), old.size());
    // A column beyond the line's end is reached with blanks: "x" at column 5 of "abc" inserts "
    // x" at 3.
    const std::size_t gap = std::size_t(col) - at;
    TextPatch patch{row, int(at), {}, {}};
    if (trimmedLength(old) == old.size()) {
        // A trimmed line, the usual: before a byte that is not blank nothing is trimmed; at the
        // end only what is inserted can be.
        patch.inserted.assign(gap, ' ');
        patch.inserted += bytes;
        // A blank typed at the end therefore gives an empty patch: no history record, but the view
        // is still told, at col.
        if (at == old.size()) patch.inserted.resize(trimmedLength(patch.inserted));
    } else {
        std::string tail(gap, ' ');
        tail += bytes;
        tail += old.substr(at);
        patch = rewrittenFrom(row, old, at, tail);
    }
    if (patch.empty()) giveBackSpare(row);
    commit(std::move(patch), col);
}

void TextEdits::removeBytes(int row, int col, int count) {
    if (row >= lines_.count) return;
    lines_.moveTo(row);
    const std::string_view old = bytesOf(*lines_.currentLine());
    // Column and count are clipped to the line, negative values counting as 0, so a removal never
    // reaches into the next row.
    const std::size_t at = std::min(std::size_t(std::max(col, 0)), old.size());
    const std::size_t n = std::min(std::size_t(std::max(count, 0)), old.size() - at);
    const std::string_view after = old.substr(at + n);
    TextPatch patch{row, int(at), {}, {}};
    if (!after.empty() && trimmedLength(old) == old.size()) {
        // A trimmed line keeps its last byte: nothing but the bytes removed goes.
        patch.removed = old.substr(at, n);
    } else {
        // Removing the end of a line can bare blanks, which go too: taking "cd" from "ab cd"
        // removes " cd" from column 2.
        patch = rewrittenFrom(row, old, at, after);
    }
    if (patch.empty()) giveBackSpare(row);
    commit(std::move(patch), col);
}

void TextEdits::splitLine(int row, int col) {
    if (row >= lines_.count) {
        // On the end-of-text row a split appends one empty line.
        commit(TextPatch{lines_.count, 0, {}, std::string(1, rowEnd)});
        return;
    }
    lines_.moveTo(row);
    const std::string_view old = bytesOf(*lines_.currentLine());
    TextPatch patch{row, int(old.size()), {}, std::string(1, rowEnd)};
    if (std::size_t(col) < old.size()) {
        // Blanks before the split would end the upper row, so they go: "ab  cd" split at 4 becomes
        // "ab" and "cd". Blanks after the split stay at the start of the lower row.
        const std::size_t kept = trimmedLength(old.substr(0, std::size_t(col)));
        patch.col = int(kept);
        patch.removed = old.substr(kept, std::size_t(col) - kept);
    }
    commit(std::move(patch));
}

void TextEdits::joinLines(int row, int col) {
    // The last row has none below it to join.
    if (row + 1 >= lines_.count) return;
    lines_.moveTo(row);
    const std::string_view old = bytesOf(*lines_.currentLine());
    lines_.moveTo(row + 1);
    const std::string_view below = bytesOf(*lines_.currentLine());
    const std::size_t at = std::min(std::size_t(col), old.size());
    std::string joined(old.substr(0, at));
    // The lower row starts at col: "ab" joined at column 4 with "cd" gives "ab  cd". With an empty
    // lower row the padding is trimmed off again.
    joined.append(std::size_t(col) - at, ' ');
    joined += below;
    const std::size_t kept = trimmedLength(joined);
    const std::size_t from = std::min(at, kept);
    TextPatch patch{row, int(from), {}, {}};
    patch.removed = old.substr(from);
    // Only the upper row's end is removed; the lower row's own rowEnd stays and ends the joined
    // line.
    patch.removed += rowEnd;
    patch.removed += below;
    patch.inserted = joined.substr(from, kept - from);
    patch.shrink();
    commit(std::move(patch));
}

void TextEdits::insertLine(int row, std::string_view bytes) {
    std::string line(bytes);
    line += rowEnd;
    // A row past the end appends. The bytes go in as given, trailing blanks included.
    commit(TextPatch{std::min(row, lines_.count), 0, {}, std::move(line)});
}

void TextEdits::removeLine(int row) {
    if (row >= lines_.count) return;
    lines_.moveTo(row);
    std::string line(bytesOf(*lines_.currentLine()));
    // With its rowEnd in the patch the row itself goes, not just its contents.
    line += rowEnd;
    commit(TextPatch{row, 0, std::move(line), {}});
}

void TextEdits::replaceRows(int row, int count, std::span<const std::string_view> lines) {
    // row is limited first, because the limit for count depends on it.
    row = std::min(row, lines_.count);
    count = std::clamp(count, 0, lines_.count - row);
    TextPatch patch{row, 0, {}, {}};
    lines_.moveTo(row);
    for (int i = 0; i < count; ++i) {
        patch.removed += bytesOf(*lines_.currentLine());
        patch.removed += rowEnd;
        lines_.moveForward();
    }
    for (std::string_view line : lines) {
        // Copied before the text changes, so the given views may point into the very rows being
        // replaced.
        patch.inserted += line;
        patch.inserted += rowEnd;
    }
    commit(std::move(patch));
}

void TextEdits::replaceRows(int row, int count, TextList& made) {
    row = std::min(row, lines_.count);
    count = std::clamp(count, 0, lines_.count - row);
    TextPatch patch{row, 0, {}, {}};
    // The made rows' bytes stay in the text alone until an undo takes them out.
    std::size_t inserted = 0;
    for (const L2ListHeader* node = made.header.next; node != &made.header; node = node->next)
        inserted += std::size_t(static_cast<const TextLine*>(node)->length) + 1;
    lines_.moveTo(row);
    for (int i = 0; i < count; ++i) {
        patch.removed += bytesOf(*lines_.currentLine());
        patch.removed += rowEnd;
        lines_.moveForward();
    }
    commit(std::move(patch), -1, &made, inserted);
}

void TextEdits::replaceText(TextList& text, std::unique_ptr<TextCompanion> companion) {
    if (!open_.active) {
        Step alone(*this, EditKind::other, {0, 0});
        replaceText(text, std::move(companion));
        alone.done({0, 0});
        return;
    }
    commitWhole(text, std::move(companion));
}

// After the two swaps lines_ holds the new text, kept the old one, and text the fresh empty list.
// The old text is recorded without copying its bytes.
void TextEdits::commitWhole(TextList& text, std::unique_ptr<TextCompanion> companion) {
    auto kept = std::make_unique<TextList>();
    std::size_t bytes = 0;
    for (const L2ListHeader* node = lines_.header.next; node != &lines_.header; node = node->next)
        bytes += std::size_t(static_cast<const TextLine*>(node)->length) + sizeof(TextLine);
    const bool intoLast = open_.joining || open_.recorded;
    if (intoLast)
        steps_[at_ - 1].records.reserve(steps_[at_ - 1].records.size() + 1);
    else
        stageStep();
    // Nothing raises from here on.
    if (!intoLast) takeStagedStep();
    const int before = lines_.count;
    lines_.swap(text);
    kept->swap(text);
    HistoryStep& step = steps_[at_ - 1];
    step.records.push_back(Record{TextPatch{}, std::move(kept), bytes, 0, 0, std::move(companion)});
    count(step, sizeOf(step.records.back()));
    announce({0, before, lines_.count, -1}, nullptr, true, false, open_.caretBefore,
             open_.caretBefore);
}

// -- History

PatchedRows TextEdits::applyRecord(Record& record, bool forward) {
    // A swap is its own reverse, so undo and redo do the same here, and the companion changes over
    // along with the text each time.
    if (record.wholeText) {
        const int before = lines_.count;
        lines_.swap(*record.wholeText);
        if (record.companion) record.companion->exchange();
        return {0, before, lines_.count, -1};
    }
    const TextPatch& p = record.patch;
    return forward ? applyPatch(lines_, p.row, p.col, p.removed, p.inserted)
                   : applyPatch(lines_, p.row, p.col, p.inserted, p.removed);
}

// Must run before the undo removes the rows, for a later redo has only the record to take them
// from.
void TextEdits::takeRowsOfText(Record& record) {
    std::string bytes;
    bytes.reserve(record.insertedBytes);
    lines_.moveTo(record.patch.row);
    for (std::int32_t i = 0; i < record.rowsInText; ++i) {
        bytes += bytesOf(*lines_.currentLine());
        bytes += rowEnd;
        lines_.moveForward();
    }
    // Nothing raises from here on: the record holds its bytes like any other from now on.
    record.patch.inserted.swap(bytes);
    // The bytes are now counted through the string's capacity, so insertedBytes must no longer add
    // to the size.
    record.rowsInText = 0;
    record.insertedBytes = 0;
}

bool TextEdits::undoOrRedo(bool forward) {
    if (forward ? !canRedo() : !canUndo()) return false;
    breakRun();
    // at_ lies between the steps: undo takes the one before it, redo the one at it.
    HistoryStep& step = steps_[forward ? at_ : at_ - 1];
    const TextPlace caret = forward ? step.caretAfter : step.caretBefore;
    const TextPlace from = forward ? step.caretBefore : step.caretAfter;
    // The position moves first, so that a watcher sees whether the text is the saved one.
    at_ = forward ? at_ + 1 : at_ - 1;
    const std::size_t n = step.records.size();
    std::size_t applied = 0;
    try {
        for (; applied < n; ++applied) {
            // Undo goes from the last record to the first, as each was made on the text the
            // earlier ones had left.
            Record& record = step.records[forward ? applied : n - 1 - applied];
            if (!forward && record.rowsInText > 0) takeRowsOfText(record);
            const PatchedRows rows = applyRecord(record, forward);
            announce(rows, record.wholeText ? nullptr : &record.patch, forward, true, from, caret);
        }
    } catch (...) {
        // Put back what went, so that the step stays whole; memory freed by it makes room.
        at_ = forward ? at_ - 1 : at_ + 1;
        try {
            while (applied > 0) {
                // Reverses the latest applied record first. If an undo of three records fails on
                // the third, records 2 and 1 are undone by then, and they are redone as 1, then 2.
                --applied;
                Record& record = step.records[forward ? applied : n - 1 - applied];
                const PatchedRows rows = applyRecord(record, !forward);
                announce(rows, record.wholeText ? nullptr : &record.patch, !forward, true, caret,
                         from);
            }
        } catch (...) {
        }
        // Raises the first failure again, even when putting back failed too.
        throw;
    }
    return true;
}

bool TextEdits::undo() {
    return undoOrRedo(false);
}

bool TextEdits::redo() {
    return undoOrRedo(true);
}

void TextEdits::forget() {
    clearSteps();
    dropped_ = 0;
    // The text as it stands becomes the saved state, with at_ and dropped_ both 0.
    savedAt_ = 0;
    droppedNotice_ = droppedTold_ = false;
    run_ = Run{};
}

void TextEdits::markSaved() {
    // Counted from the first step ever made, so dropping old steps does not shift it. Ending the
    // run makes the next typed byte a new step, and undo can stop at the saved text.
    savedAt_ = dropped_ + at_;
    breakRun();
}
