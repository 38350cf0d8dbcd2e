// Find, Find Next, Find Previous and Replace: the search text, typed in Unicode, is converted
// into code page 1251 as typing converts it; a match moves the caret onto its first character
// and marks its cells until the next key or click, and the message pane tells which match of how
// many it is, counted a slice of lines per turn of the event loop so that typing never waits for
// it. Replace All is one undo step.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "editor/view/command_guard.h"
#include "platform/base/long_work.h"

#include "editor/text/character_bytes.h"
#include "editor/view/edit_command_ids.h"
#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/base/utf16.h"
#include "platform/framework/frame.h"
#include "platform/framework/translation.h"

namespace {

// "Not found: TEXT", the search text as the user typed it.
CString notFound(const CString& text) {
    return afx::formatted(afx::tr("message", L"Not found: %1"), {text});
}

void tellInMessagePane(CWnd& view, const CString& text) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(view.GetParent()))
        frame->SetMessageText(text.c_str());
}

// The search text in code page 1251, or the first character that the code page lacks.
struct Converted {
    std::string bytes;
    CString missing;
};

Converted toCodePage(const CString& text, int codePage) {
    Converted out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        const bool surrogate = utf16::isSurrogate(unit);
        char byte[8];
        BOOL usedDefault = FALSE;
        if (surrogate ||
            WideCharToMultiByte(UINT(codePage), 0, &unit, 1, byte, sizeof byte, " ",
                                &usedDefault) != 1 ||
            usedDefault) {
            const bool pair = utf16::isHighSurrogate(unit) && i + 1 < text.size();
            out.missing = text.substr(i, pair ? 2 : 1);
            return out;
        }
        out.bytes += byte[0];
    }
    return out;
}

// The same for a file kept as its own bytes (another code page's, or UTF-8's), in those bytes,
// as typing gives them.
Converted toKeptBytes(const CString& text, TextBytes kind) {
    Converted out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = utf16::isHighSurrogate(text[i]) && i + 1 < text.size() &&
                          utf16::isLowSurrogate(text[i + 1]);
        const char32_t c = pair ? utf16::joined(text[i], text[i + 1]) : char32_t(text[i]);
        const bool lone = !pair && utf16::isSurrogate(c);
        const CharacterBytes bytes = lone ? CharacterBytes{" ", false} : characterBytes(c, kind);
        if (!bytes.fits) {
            out.missing = text.substr(i, pair ? 2 : 1);
            return out;
        }
        out.bytes += bytes.bytes;
        if (pair) ++i;
    }
    return out;
}

} // namespace

void CQuillView::OnEditFind() {
    openFindDialog(true);
}

void CQuillView::openFindDialog(bool findOnly) {
    if (!GetDocument()) return;
    if (finder_.dialog && finder_.dialog->findOnly() == findOnly) {
        finder_.dialog->SetActiveWindow();
        return;
    }
    if (finder_.dialog) finder_.dialog->close();
    auto* dialog = new CFindReplaceDialog;
    finder_.dialog = dialog;
    dialog->Create(findOnly, finder_.text.c_str(), finder_.replacement.c_str(),
                   FR_DOWN | (finder_.matchCase ? FR_MATCHCASE : 0), this);
}

void CQuillView::OnEditReplace() {
    openFindDialog(false);
}

void CQuillView::OnEditFindNext() {
    findAgain(SearchDirection::forward);
}

void CQuillView::OnEditFindPrevious() {
    findAgain(SearchDirection::backward);
}

void CQuillView::onFindRequest(LPARAM lParam) {
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetNotifier(lParam);
    if (!dialog) return;
    // A request of the dialog is a command: it ends a run of cuts.
    cutRun_.open = false;
    if (dialog->IsTerminating()) {
        if (finder_.dialog == dialog) finder_.dialog = nullptr;
        return;
    }
    finder_.text = dialog->GetFindString();
    finder_.replacement = dialog->GetReplaceString();
    finder_.matchCase = dialog->MatchCase() != FALSE;
    if (dialog->FindNext())
        findAgain(dialog->SearchDown() ? SearchDirection::forward : SearchDirection::backward);
    else if (dialog->ReplaceCurrent())
        replaceCurrent();
    else if (dialog->ReplaceAll())
        replaceAll();
}

std::optional<TextSearch> CQuillView::searchOrSay() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return std::nullopt;
    const Converted converted = toCodePage(finder_.text, doc->codePage);
    if (!converted.missing.empty()) {
        tellInMessagePane(*this, afx::formatted(afx::tr("message", L"Not found: %1 (code page 1251 "
                                                                   L"has no \"%2\")"),
                                                {finder_.text, converted.missing}));
        return std::nullopt;
    }
    return TextSearch(converted.bytes, finder_.matchCase ? MatchCase::exact : MatchCase::ignore);
}

std::optional<std::string> CQuillView::replacementOrSay() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return std::nullopt;
    Converted converted = doc->textBytes() == TextBytes::codePage1251
                              ? toCodePage(finder_.replacement, doc->codePage)
                              : toKeptBytes(finder_.replacement, doc->textBytes());
    if (!converted.missing.empty()) {
        tellInMessagePane(*this, afx::formatted(afx::tr("message", L"Not replaced: code page 1251 "
                                                                   L"has no \"%1\""),
                                                {converted.missing}));
        return std::nullopt;
    }
    return std::move(converted.bytes);
}

namespace {
void trimRight(std::string& bytes) {
    while (!bytes.empty() && isBlankByte(bytes.back()))
        bytes.pop_back();
}

// The line's bytes with every match (none overlapping, from the left) given way to
// replacement, its trailing blanks trimmed; how many there were.
int replacedIn(const TextSearch& search, const TextLine& line, const std::string& replacement,
               std::string& out) {
    out.clear();
    int count = 0;
    int from = 0;
    for (int at = search.firstIn(line.text, line.length, 0); at >= 0;
         at = search.firstIn(line.text, line.length, from)) {
        out.append(line.text + from, std::size_t(at - from));
        out += replacement;
        from = at + search.length();
        ++count;
    }
    out.append(line.text + from, std::size_t(line.length - from));
    trimRight(out);
    return count;
}
} // namespace

bool CQuillView::replaceRequest(std::optional<TextSearch>& search,
                                std::optional<std::string>& replacement) {
    clearFindMark();
    search = searchOrSay();
    if (search) replacement = replacementOrSay();
    return search && replacement;
}

void CQuillView::replaceCurrent() {
    CQuillDoc* doc = GetDocument();
    std::optional<TextSearch> search;
    std::optional<std::string> replacement;
    if (!doc || !replaceRequest(search, replacement)) return;
    const int row = caret_.caretRow, col = caret_.caretCol;
    bool replaced = false;
    const bool done = guardCommand(*this, [&] {
        if (row >= doc->lines.count) return;
        const TextLine* line = lineAt(doc->lines, row);
        // Only the match the caret stands on; elsewhere Replace finds the next one first.
        if (search->firstIn(line->text, line->length, col) != col) return;
        std::string bytes(line->text, std::size_t(col));
        bytes += *replacement;
        bytes.append(line->text + col + search->length(),
                     std::size_t(line->length - col - search->length()));
        trimRight(bytes);
        if (bytes.size() > std::size_t(maxColumn)) throw std::length_error("a replaced line");
        hideCaret();
        TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
        const std::string_view rows[] = {bytes};
        doc->edits.replaceRows(row, 1, rows);
        caret_.caretCol = col + int(replacement->size());
        step.done(caretPlace());
        replaced = true;
    });
    if (done && replaced) doc->textEdited();
    revealCaretAfterCommand();
    tellOfDroppedSteps();
    if (!done) return;
    // On to the next match, which may start right after the replacement.
    findAgain(SearchDirection::forward, replaced);
}

void CQuillView::replaceAll() {
    CQuillDoc* doc = GetDocument();
    std::optional<TextSearch> search;
    std::optional<std::string> replacement;
    if (!doc || !replaceRequest(search, replacement)) return;
    std::int64_t replaced = 0;
    const bool done = guardCommand(*this, [&] {
        TextList& lines = doc->lines;
        afx::LongWork replacing(afx::tr("progress", L"Replacing in"), doc->pathName);
        // Half a text replaced is no state to stop in: the work runs to its end.
        afx::NoCancel whole;
        hideCaret();
        TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
        std::string bytes;
        for (int row = 0; row < lines.count; ++row) {
            if (row % 65536 == 0) replacing.report(row, lines.count);
            lines.moveTo(row);
            const TextLine* line = lines.currentLine();
            if (search->firstIn(line->text, line->length, 0) < 0) continue;
            replaced += replacedIn(*search, *line, *replacement, bytes);
            if (bytes.size() > std::size_t(maxColumn)) throw std::length_error("a replaced line");
            const std::string_view rows[] = {bytes};
            doc->edits.replaceRows(row, 1, rows);
        }
        step.done(caretPlace());
    });
    if (done && replaced > 0) doc->textEdited();
    revealCaretAfterCommand();
    tellOfDroppedSteps();
    if (!done) return;
    if (replaced == 0)
        tellInMessagePane(*this, notFound(finder_.text));
    else
        tellInMessagePane(
            *this,
            replaced == 1
                ? afx::trn("message", L"Replaced %n match", 1)
                : afx::trn("message", L"Replaced %n matches",
                           int(std::min<std::int64_t>(replaced, std::numeric_limits<int>::max()))));
}

void CQuillView::findAgain(SearchDirection direction, bool fromCaret) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    // Nothing searched for yet: the search starts with the dialog.
    if (finder_.text.empty()) {
        openFindDialog(!finder_.dialog || finder_.dialog->findOnly());
        return;
    }
    clearFindMark();
    std::optional<TextSearch> search = searchOrSay();
    if (!search) return;
    bool wrapped = false;
    // From the caret itself (after a replacement) or from the place after it.
    const int after = fromCaret ? caret_.caretCol - 1 : caret_.caretCol;
    const MatchPlace place = search->next(doc->lines, caret_.caretRow, after, direction, &wrapped);
    if (!place.found()) {
        finder_.count.reset();
        tellInMessagePane(*this, notFound(finder_.text));
        revealCaretAfterCommand();
        return;
    }
    // The count already made goes on by one when the search went on from the match it counted.
    std::optional<TextFinder::Count>& count = finder_.count;
    const bool countStillGood = count && count->done && count->generation == finder_.generation &&
                                count->search.pattern() == search->pattern() &&
                                count->search.matchCase() == search->matchCase() &&
                                count->reached.row == caret_.caretRow &&
                                count->reached.col == caret_.caretCol;
    placeCaret(place.col, place.row);
    markMatch(place, search->length());
    if (countStillGood) {
        const std::int64_t before = direction == SearchDirection::forward
                                        ? (wrapped ? 0 : count->before + 1)
                                        : (wrapped ? count->total - 1 : count->before - 1);
        count->before = std::clamp<std::int64_t>(before, 0, count->total - 1);
        count->reached = place;
        count->wrapped = wrapped;
        count->direction = direction;
        tellFound();
        return;
    }
    count.emplace(TextFinder::Count{*search, place, wrapped, direction, finder_.generation});
    countMatches();
}

void CQuillView::countMatches() {
    CQuillDoc* doc = GetDocument();
    std::optional<TextFinder::Count>& count = finder_.count;
    if (!doc || !count || count->done) return;
    // The text changed since the count began: what it would tell is no longer so.
    if (count->generation != finder_.generation) {
        count.reset();
        return;
    }
    TextList& lines = doc->lines;
    const int end = std::min(lines.count, count->nextRow + TextFinder::countSlice);
    lines.moveTo(count->nextRow);
    const TextSearch& search = count->search;
    int row = count->nextRow;
    L2ListHeader* node = lines.current;
    // The lines before the match reached, its own line, then the lines after it.
    if (row < count->reached.row) {
        const int before = std::min(end, count->reached.row) - row;
        const std::int64_t here = search.countInLines(node, &lines.header, before);
        count->before += here;
        count->total += here;
        row += before;
    }
    if (row == count->reached.row && row < end) {
        const auto* line = static_cast<const TextLine*>(node);
        count->total += search.countIn(line->text, line->length);
        for (int at = search.firstIn(line->text, line->length, 0);
             at >= 0 && at < count->reached.col;
             at = search.firstIn(line->text, line->length, at + 1))
            ++count->before;
        node = node->next;
        ++row;
    }
    if (row < end) {
        count->total += search.countInLines(node, &lines.header, end - row);
        row = end;
    }
    count->nextRow = row;
    if (row < lines.count) {
        // Before: this is the message pane until the count is done.
        tellInMessagePane(*this, afx::formatted(afx::tr("message", L"Found on line %1; counting "
                                                                   L"the matches..."),
                                                {std::to_wstring(count->reached.row + 1)}));
        PostMessage(WM_COUNT_MATCHES);
        return;
    }
    count->done = true;
    tellFound();
}

void CQuillView::tellFound() {
    const std::optional<TextFinder::Count>& count = finder_.count;
    if (!count || !count->done) return;
    CString text =
        afx::formatted(afx::tr("message", L"%1 of %2"),
                       {std::to_wstring(count->before + 1), std::to_wstring(count->total)});
    if (count->wrapped)
        text += count->direction == SearchDirection::forward
                    ? afx::tr("message", L" (passed the end, continued from the start)")
                    : afx::tr("message", L" (passed the start, continued from the end)");
    tellInMessagePane(*this, text);
}

void CQuillView::markMatch(const MatchPlace& place, int length) {
    finder_.mark = {place.row, place.col, length};
    invalidateCells(place.col, place.row, 1);
}

void CQuillView::clearFindMark() {
    if (finder_.mark.row < 0) return;
    const TextFinder::Mark mark = finder_.mark;
    finder_.mark = {};
    invalidateCells(mark.col, mark.row, 1);
}
