#include "editor/text/text_encoding.h"

#include "editor/text/text_writer.h"
#include "platform/base/file.h"
#include "platform/base/read_snapshot.h"
#include "platform/base/utf8_file.h"

namespace {

using utf8::Utf8Filter;

// One reading of the file through the filter, or straight when there is none.
// load(filter) reads the file from its start; restart() goes back to it, false if it cannot.
template <class Load, class Restart>
bool loadThroughFilter(TextList& lines, EncodingChoice choice, Utf8Filter::CtrlZ ctrlZ, Load load,
                       Restart restart, LoadNotes& notes) {
    notes = {};
    // What the readers found in any encoding.
    const auto noteReadersFacts = [&lines, &notes] {
        notes.cutLine = lines.firstCutLine;
        notes.tabLine = lines.firstTabLine;
        notes.lineEnds = lines.endsFound();
    };
    if (choice == EncodingChoice::cp1251) {
        load(nullptr);
        noteReadersFacts();
        return true;
    }
    Utf8Filter filter(Utf8Filter::Mode::detect, ctrlZ);
    load(&filter);
    // Rare: the file stopped being UTF-8 (or fitting the code page) after some of it was
    // decoded, so what was read is not its bytes; the second reading gives them as they are.
    if (filter.restartNeeded()) {
        filter = filter.restarted();
        if (!restart()) return false;
        load(&filter);
    }
    const TextEncoding utf8Kind =
        filter.hadMark() ? TextEncoding::utf8WithMark : TextEncoding::utf8;
    switch (filter.verdict()) {
    case Utf8Filter::Verdict::utf8:
        notes.encoding = utf8Kind;
        break;
    case Utf8Filter::Verdict::doesNotFit:
        notes.unfitLine = filter.unfitLine();
        break;
    case Utf8Filter::Verdict::codePage:
        // Asked for UTF-8: a text of ASCII only is one.
        if (choice == EncodingChoice::utf8 && filter.valid())
            notes.encoding = utf8Kind;
        else
            notes.notUtf8 = choice == EncodingChoice::utf8 || filter.hadMark();
        notes.asciiOnly = choice == EncodingChoice::detect && filter.valid() && !filter.hadMark();
        break;
    }
    noteReadersFacts();
    return true;
}

// Progress in bytes of the file, not of what the reader was given.
ByteProgress fileProgress(const ByteProgress& progress, const Utf8Filter* const& filter,
                          std::int64_t total) {
    if (!progress) return {};
    return [&progress, &filter, total](std::int64_t done, std::int64_t) {
        return progress(filter ? filter->fileBytes() : done, total);
    };
}

} // namespace

LoadNotes loadText(TextList& lines, CFile& file, EncodingChoice choice,
                   const ByteProgress& progress) {
    std::int64_t total = 0;
    if (progress) {
        try {
            total = std::int64_t(file.GetLength());
        } catch (const CFileException&) {
        }
    }
    const Utf8Filter* current = nullptr;
    const ByteProgress reported = fileProgress(progress, current, total);
    LoadNotes notes;
    loadThroughFilter(
        lines, choice, Utf8Filter::CtrlZ::isText,
        [&](Utf8Filter* filter) {
            current = filter;
            if (!filter) {
                lines.load(&file, reported);
                return;
            }
            utf8::FilteredFile filtered(file, *filter);
            lines.load(&filtered, reported);
        },
        [&file] {
            file.SeekToBegin();
            return true;
        },
        notes);
    return notes;
}

bool loadText(TextList& lines, afx::ReadSnapshot& file, EncodingChoice choice,
              const ByteProgress& progress, LoadNotes& notes) {
    const Utf8Filter* current = nullptr;
    const ByteProgress reported = fileProgress(progress, current, file.size());
    const bool loaded = loadThroughFilter(
        lines, choice, Utf8Filter::CtrlZ::endsInput,
        [&](Utf8Filter* filter) {
            current = filter;
            file.setFilter(filter);
            lines.load(file.stream(), reported, file.size());
            file.setFilter(nullptr);
        },
        [&file] { return file.restart(); }, notes);
    if (loaded && lines.ctrlZLine >= 0) {
        notes.ctrlZLine = lines.ctrlZLine;
        notes.bytesNotRead = file.bytesFromFirst(26);
    }
    return loaded;
}

bool saveText(const TextList& lines, CFile& file, TextEncoding encoding,
              const ByteProgress& progress) {
    return saveText(lines, file, encoding, LineEnds::crlf, progress);
}

bool saveText(const TextList& lines, CFile& file, TextEncoding encoding, LineEnds ends,
              const ByteProgress& progress) {
    if (encoding == TextEncoding::cp1251) return lines.save(&file, ends, progress);
    if (encoding == TextEncoding::utf8WithMark) {
        try {
            file.Write(utf8::byteOrderMark, sizeof utf8::byteOrderMark);
        } catch (CFileException& error) {
            error.Delete();
            return false;
        }
    }
    utf8::EncodingFile encoded(file);
    return lines.save(&encoded, ends, progress);
}

std::int64_t savedSize(const TextList& lines, TextEncoding encoding, LineEnds ends) {
    if (encoding == TextEncoding::cp1251) return savedSize(lines, ends);
    const int endBytes = ends == LineEnds::lf ? 1 : 2;
    std::int64_t size = encoding == TextEncoding::utf8WithMark ? sizeof utf8::byteOrderMark : 0;
    const L2ListHeader* node = lines.header.next;
    for (int i = 0; i < lines.count && node != &lines.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        if (line->length > 0)
            size += std::int64_t(utf8::encodedSize(line->text, std::size_t(line->length)));
        size += endBytes;
    }
    return size;
}
