#include "editor/text/text_encoding.h"

#include "editor/text/text_writer.h"
#include "platform/base/cyrillic_file.h"
#include "platform/base/file.h"
#include "platform/base/read_snapshot.h"
#include "platform/base/utf8_file.h"
#include "platform/framework/translation.h" // shownText only: the text storage shows nothing

namespace {

using cyrillic::FileCoding;
using utf8::Utf8Filter;

// Every encoding: how the user asks for it (the first row of a choice is what the choice
// makes), the coding its file is read and written through (none for code page 1251: its bytes
// are the text's), the bytes a text keeps while it holds that file's own bytes (a single-byte
// code page's; code page 1251's for the rest), and its name as users know it.
struct EncodingRow {
    TextEncoding encoding;
    EncodingChoice choice;
    FileCoding coding;
    TextBytes keptBytes;
    const wchar_t* name;
};

constexpr EncodingRow encodingRows[] = {
    {TextEncoding::cp1251, EncodingChoice::cp1251, FileCoding::utf8, TextBytes::codePage1251,
     L"CP1251"},
    {TextEncoding::utf8, EncodingChoice::utf8, FileCoding::utf8, TextBytes::codePage1251, L"UTF-8"},
    {TextEncoding::utf8WithMark, EncodingChoice::utf8, FileCoding::utf8, TextBytes::codePage1251,
     L"UTF-8"},
    {TextEncoding::koi8r, EncodingChoice::koi8r, FileCoding::koi8r, TextBytes::koi8r, L"KOI8-R"},
    {TextEncoding::koi8u, EncodingChoice::koi8u, FileCoding::koi8u, TextBytes::koi8u, L"KOI8-U"},
    {TextEncoding::cp866, EncodingChoice::cp866, FileCoding::cp866, TextBytes::cp866, L"CP866"},
    {TextEncoding::iso88595, EncodingChoice::iso88595, FileCoding::iso88595, TextBytes::iso88595,
     L"ISO-8859-5"},
    {TextEncoding::macCyrillic, EncodingChoice::macCyrillic, FileCoding::macCyrillic,
     TextBytes::macCyrillic, afx::shownText("encoding", L"Mac Cyrillic")},
    {TextEncoding::utf16le, EncodingChoice::utf16, FileCoding::utf16, TextBytes::codePage1251,
     L"UTF-16 LE"},
    {TextEncoding::utf16be, EncodingChoice::utf16, FileCoding::utf16, TextBytes::codePage1251,
     L"UTF-16 BE"},
    {TextEncoding::utf16leWithoutMark, EncodingChoice::utf16, FileCoding::utf16,
     TextBytes::codePage1251, L"UTF-16 LE"},
};

const EncodingRow& rowOf(TextEncoding encoding) {
    for (const EncodingRow& row : encodingRows)
        if (row.encoding == encoding) return row;
    return encodingRows[0];
}

// The first row of choice; null for detect.
const EncodingRow* rowOf(EncodingChoice choice) {
    for (const EncodingRow& row : encodingRows)
        if (row.choice == choice) return &row;
    return nullptr;
}

FileCoding codingOf(EncodingChoice choice) {
    const EncodingRow* row = rowOf(choice);
    return row ? row->coding : FileCoding::utf8;
}

// What a file is written in, known once its mark was looked for.
TextEncoding encodingOf(const Utf8Filter& filter) {
    switch (filter.coding()) {
    case FileCoding::utf8:
        return filter.hadMark() ? TextEncoding::utf8WithMark : TextEncoding::utf8;
    case FileCoding::utf16:
        if (!filter.hadMark()) return TextEncoding::utf16leWithoutMark;
        return filter.bigEndian() ? TextEncoding::utf16be : TextEncoding::utf16le;
    default:
        break;
    }
    for (const EncodingRow& row : encodingRows)
        if (row.coding == filter.coding()) return row.encoding;
    return TextEncoding::cp1251;
}

// The coding an encoding other than code page 1251 and UTF-8 writes with.
FileCoding codingOf(TextEncoding encoding) {
    return rowOf(encoding).coding;
}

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
        load(nullptr, ReadPlan{});
        noteReadersFacts();
        return true;
    }
    const FileCoding coding = codingOf(choice);
    if (cyrillic::isSingleByte(coding)) {
        // Decoded on the threads that build the lines; a byte code page 1251 lacks has the
        // file read again as its bytes.
        std::int64_t unfitLine = -1;
        ReadPlan plan;
        plan.codePage = &cyrillic::singleByteCodec(coding);
        plan.unfitLine = &unfitLine;
        load(nullptr, plan);
        notes.meant = encodingChosen(choice);
        if (unfitLine < 0) {
            notes.encoding = notes.meant;
        } else {
            if (!restart()) return false;
            load(nullptr, ReadPlan{});
            notes.unfitLine = unfitLine;
        }
        noteReadersFacts();
        return true;
    }
    Utf8Filter filter(Utf8Filter::Mode::detect, ctrlZ, coding, choice == EncodingChoice::detect);
    load(&filter, ReadPlan{});
    // Rare: the file stopped being UTF-8 (or fitting the code page) after some of it was
    // decoded, so what was read is not its bytes; the second reading gives them as they are.
    if (filter.restartNeeded()) {
        filter = filter.restarted();
        if (!restart()) return false;
        load(&filter, ReadPlan{});
    }
    const TextEncoding found = encodingOf(filter);
    notes.meant = found;
    switch (filter.verdict()) {
    case Utf8Filter::Verdict::utf8:
        notes.encoding = found;
        break;
    case Utf8Filter::Verdict::doesNotFit:
        notes.unfitLine = filter.unfitLine();
        break;
    case Utf8Filter::Verdict::codePage:
        // Asked for UTF-8: a text of ASCII only is one.
        if (choice != EncodingChoice::detect && filter.valid())
            notes.encoding = found;
        else
            notes.notUtf8 = choice != EncodingChoice::detect || filter.hadMark();
        notes.asciiOnly = choice == EncodingChoice::detect && filter.valid() && !filter.hadMark();
        break;
    }
    notes.notReadable =
        filter.coding() == FileCoding::utf16 &&
        (filter.verdict() == Utf8Filter::Verdict::doesNotFit ||
         (filter.verdict() == Utf8Filter::Verdict::codePage && choice != EncodingChoice::detect));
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

TextEncoding encodingChosen(EncodingChoice choice) {
    const EncodingRow* row = rowOf(choice);
    return row ? row->encoding : TextEncoding::cp1251;
}

EncodingChoice choiceFor(TextEncoding encoding) {
    return rowOf(encoding).choice;
}

const wchar_t* untranslatedName(TextEncoding encoding) {
    return rowOf(encoding).name;
}

TextBytes bytesKeptFor(TextEncoding encoding) {
    return rowOf(encoding).keptBytes;
}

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
        [&](Utf8Filter* filter, const ReadPlan& plan) {
            current = filter;
            if (!filter) {
                lines.load(&file, reported, plan);
                return;
            }
            utf8::FilteredFile filtered(file, *filter);
            lines.load(&filtered, reported, plan);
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
        [&](Utf8Filter* filter, const ReadPlan& plan) {
            current = filter;
            file.setFilter(filter);
            lines.load(file.stream(), reported, file.size(), plan);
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
    const char* mark = nullptr;
    std::size_t markSize = 0;
    if (encoding == TextEncoding::utf8WithMark) {
        mark = utf8::byteOrderMark;
        markSize = sizeof utf8::byteOrderMark;
    } else if (encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be) {
        mark = encoding == TextEncoding::utf16le ? utf16::littleEndianMark : utf16::bigEndianMark;
        markSize = sizeof utf16::littleEndianMark;
    }
    if (mark) {
        try {
            file.Write(mark, UINT(markSize));
        } catch (CFileException& error) {
            error.Delete();
            return false;
        }
    }
    if (isUtf8(encoding)) {
        utf8::EncodingFile encoded(file);
        return lines.save(&encoded, ends, progress);
    }
    cyrillic::EncodingFile encoded(file, codingOf(encoding), encoding == TextEncoding::utf16be);
    return lines.save(&encoded, ends, progress);
}

std::int64_t firstUnwritableLine(const TextList& lines, TextEncoding encoding) {
    const FileCoding coding = codingOf(encoding);
    if (!cyrillic::isSingleByte(coding)) return -1;
    const cyrillic::SingleByteCodec& codec = cyrillic::singleByteCodec(coding);
    const L2ListHeader* node = lines.header.next;
    for (int i = 0; i < lines.count && node != &lines.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        if (line->length > 0 &&
            cyrillic::firstUnwritable(codec, line->text, std::size_t(line->length)) <
                std::size_t(line->length))
            return i;
    }
    return -1;
}

std::int64_t savedSize(const TextList& lines, TextEncoding encoding, LineEnds ends) {
    if (encoding == TextEncoding::cp1251 || cyrillic::isSingleByte(codingOf(encoding)))
        return savedSize(lines, ends);
    if (!isUtf8(encoding)) {
        const std::int64_t mark = encoding == TextEncoding::utf16leWithoutMark ? 0 : 2;
        return mark + 2 * savedSize(lines, ends);
    }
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
