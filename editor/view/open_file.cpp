/*
 * Reads a file into a list of lines, or leaves that list as it was and gives the reason in words.
 * readTextFile wraps readInto and turns the exceptions of a load into reasons. readInto checks the
 * snapshot's status, loads into a list of its own and swaps it in after the last check.
 */
#include "editor/view/open_file.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "editor/text/text_list.h"
#include "platform/base/crt.h"
#include "platform/base/long_work.h"
#include "platform/base/read_snapshot.h"

namespace {

// Files that report no size (those under /proc, say) are read to their end, up to this much.
constexpr std::int64_t unknownSizeLimit = std::int64_t(16) << 20;
// Line lengths and counts are 32-bit: no larger file can be text here.
constexpr std::int64_t largestFile = INT32_MAX;

// Returns false so that a caller can store the reason and leave in one statement; a null reason is
// skipped.
bool fail(CString* reason, CString why) {
    if (reason) *reason = std::move(why);
    return false;
}

constexpr const wchar_t* noMemory = L"there is not enough memory for its text";

bool readInto(const CString& path, TextList& lines, CString* reason, EncodingChoice choice,
              LoadNotes* notes, afx::FileStamp* stamp) {
    afx::ReadSnapshot file(path, largestFile, unknownSizeLimit);
    switch (file.status()) {
    case afx::ReadSnapshot::Status::Open:
        break;
    case afx::ReadSnapshot::Status::Failed:
        return fail(reason, systemReason(file.error()));
    case afx::ReadSnapshot::Status::Folder:
        return fail(reason, L"it is a folder");
    case afx::ReadSnapshot::Status::NotRegular:
        return fail(reason, L"it is not a regular file");
    case afx::ReadSnapshot::Status::TooLarge:
        return fail(reason, L"it is larger than 2 GB, the most a text can hold");
    case afx::ReadSnapshot::Status::NoMemory:
        return fail(reason, noMemory);
    }
    // Read beside the current text, so that a failure part-way leaves it whole.
    TextList text;
    text.tabSize = lines.tabSize;
    afx::LongWork reading(L"Reading", path);
    LoadNotes found;
    const bool read = loadText(text, file, choice, reading.progress(), found);
    // The error counts even when loadText returned true, so a text cut short by a failed read is
    // not taken as whole.
    if (!read || file.error()) return fail(reason, systemReason(file.error()));
    if (file.overLimit()) return fail(reason, L"it reports no size and holds more than 16 MB");
    if (stamp) *stamp = file.stamp();
    // The caller's lines change only here, so every return or exception above leaves them
    // untouched.
    lines.swap(text);
    if (notes) *notes = found;
    return true;
}

} // namespace

// The first letter is lowered because reloadFromFile puts the reason after a colon: "No such file"
// becomes "no such file".
CString systemReason(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return fromFileSystemPath(text);
}

bool readTextFile(const CString& path, TextList& lines, CString* reason, EncodingChoice choice,
                  LoadNotes* notes, afx::FileStamp* stamp) {
    try {
        return readInto(path, lines, reason, choice, notes, stamp);
    } catch (const std::bad_alloc&) {
        return fail(reason, noMemory);
    } catch (const std::length_error&) {
        return fail(reason, L"it has a line longer than the 2 GB a line can hold");
    } catch (const LoadCancelled&) {
        // An empty reason marks a load that was stopped, and reloadFromFile then shows no message.
        return fail(reason, CString());
    }
}
