/*
 * Loads a text file into a side list and hands it over only once the whole load has succeeded, so
 * a failed read leaves the caller's text alone. Both readTextFile overloads run the same path:
 * guardWords catches memory failures, readThrough opens a snapshot and loads from it, and a final
 * callback stores the text, the load notes and the file stamp. The overloads differ in that
 * callback and in who chooses the encoding. Failures travel back as false plus an optional phrase
 * for the user.
 */
#include "editor/files/open_file.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "editor/text/quill_doc.h"
#include "editor/text/read_aside.h"
#include "platform/base/crt.h"
#include "platform/base/long_work.h"
#include "platform/base/read_snapshot.h"
#include "platform/framework/translation.h"

namespace {

// Files that report no size (those under /proc, say) are read to their end, up to this much.
constexpr std::int64_t unknownSizeLimit = std::int64_t(16) << 20;

// Returns false in every case, so a caller can set the reason and leave in one statement.
bool fail(CString* reason, CString why) {
    if (reason) *reason = std::move(why);
    return false;
}

const wchar_t* noMemory() {
    return afx::tr("reason", L"there is not enough memory for its text");
}
const wchar_t* lineTooLong() {
    return afx::tr("reason", L"it has a line longer than the 2 GB a line can hold");
}

// The words for why the snapshot's file gave no text; empty when the user stopped the read.
CString wordsFor(ReadFailure failure, const afx::ReadSnapshot& file) {
    // There is no default label, so a compiler can warn when a new ReadFailure has no words here.
    switch (failure) {
    case ReadFailure::none:
    case ReadFailure::cancelled:
        break;
    case ReadFailure::system:
        return systemReason(file.error());
    case ReadFailure::tooLarge:
        return afx::tr("reason", L"it is larger than 2 GB, the most a text can hold");
    case ReadFailure::pastLimit:
        // The 16 MB named here is unknownSizeLimit, 16 << 20 = 16777216 bytes; change both
        // together.
        return afx::tr("reason", L"it reports no size and holds more than 16 MB");
    case ReadFailure::lineTooLong:
        return lineTooLong();
    case ReadFailure::noMemory:
        return noMemory();
    case ReadFailure::notText:
        return afx::tr("reason", L"it is UTF-16 with a character code page 1251 lacks, or not "
                                 L"valid UTF-16, so its text cannot be kept");
    }
    return CString();
}

// Reads the file at path aside and hands its whole text to take(text, notes, stamp).
template <class Take>
bool readThrough(const CString& path, const TextList& lines, CString* reason, EncodingChoice choice,
                 Take take) {
    afx::ReadSnapshot file(path, unknownSizeLimit);
    switch (file.status()) {
    case afx::ReadSnapshot::Status::Open:
        break;
    case afx::ReadSnapshot::Status::Failed:
        return fail(reason, systemReason(file.error()));
    case afx::ReadSnapshot::Status::Folder:
        return fail(reason, afx::tr("reason", L"it is a folder"));
    case afx::ReadSnapshot::Status::NotRegular:
        return fail(reason, afx::tr("reason", L"it is not a regular file"));
    case afx::ReadSnapshot::Status::NoMemory:
        return fail(reason, noMemory());
    }
    // Filled by the load step and passed on by the take step, so it has to outlive both lambdas.
    LoadNotes found;
    const ReadFailure failed = readAside(
        lines, file.size(),
        [&](TextList& aside) {
            // Lives only inside the load step, so the progress report has ended before the text is
            // handed over.
            afx::LongWork reading(afx::tr("progress", L"Reading"), path);
            // The Open command's stream: its input ends at the first byte 26.
            const bool read = loadText(aside, file, choice, reading.progress(), found);
            // A load that returns true still fails if the snapshot recorded an error. The order of
            // these tests picks the reason told: a read error comes before the size limit, and the
            // limit before unreadable UTF-16, which a cut-off input could also look like.
            if (!read || file.error()) return ReadFailure::system;
            if (file.overLimit()) return ReadFailure::pastLimit;
            return found.notReadable ? ReadFailure::notText : ReadFailure::none;
        },
        [&](TextList& aside) { take(aside, found, file.stamp()); });
    // A cancelled read also returns false, but with an empty reason, which is how a caller can
    // tell it from a real failure.
    return failed == ReadFailure::none || fail(reason, wordsFor(failed, file));
}

// Opening the snapshot and making the words allocate too, outside the read.
template <class Read> bool guardWords(CString* reason, Read read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return fail(reason, noMemory());
    } catch (const std::length_error&) {
        return fail(reason, lineTooLong());
    }
}

} // namespace

CString systemReason(int error) {
    std::string text = std::strerror(error);
    // Lowers just the first letter, so "Permission denied" becomes "permission denied" and can
    // follow a colon. The casts matter because isupper and tolower are undefined for negative char
    // values.
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return fromFileSystemPath(text);
}

bool readTextFile(const CString& path, TextList& lines, CString* reason, EncodingChoice choice,
                  LoadNotes* notes, afx::FileStamp* stamp) {
    return guardWords(reason, [&] {
        return readThrough(path, lines, reason, choice,
                           [&](TextList& text, const LoadNotes& found, const afx::FileStamp& at) {
                               if (stamp) *stamp = at;
                               // The swap moves the new text in without copying it and leaves the
                               // old one in the side list.
                               lines.swap(text);
                               if (notes) *notes = found;
                           });
    });
}

bool readTextFile(const CString& path, CQuillDoc& doc, CString* reason) {
    return guardWords(reason, [&] {
        return readThrough(path, doc.lines, reason, EncodingChoice::detect,
                           [&](TextList& text, const LoadNotes& found, const afx::FileStamp& at) {
                               doc.textLoaded(path.c_str(), text, found);
                               doc.rememberFileOnDisk(at, path);
                           });
    });
}
