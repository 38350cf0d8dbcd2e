#include "editor/text/text_encoding.h"

#include "editor/text/text_writer.h"
#include "platform/base/cyrillic_file.h"
#include "platform/base/file.h"
#include "platform/base/read_snapshot.h"
#include "platform/base/utf8_file.h"

namespace {

using cyrillic::FileCoding;
using utf8::Utf8Filter;

FileCoding codingOf(EncodingChoice choice) {
    switch (choice) {
    case EncodingChoice::koi8r:
        return FileCoding::koi8r;
    case EncodingChoice::koi8u:
        return FileCoding::koi8u;
    case EncodingChoice::cp866:
        return FileCoding::cp866;
    case EncodingChoice::iso88595:
        return FileCoding::iso88595;
    case EncodingChoice::macCyrillic:
        return FileCoding::macCyrillic;
    case EncodingChoice::utf16:
        return FileCoding::utf16;
    default:
        return FileCoding::utf8;
    }
}

// What a file is written in, known once its mark was looked for.
TextEncoding encodingOf(const Utf8Filter& filter) {
    switch (filter.coding()) {
    case FileCoding::utf8:
        return filter.hadMark() ? TextEncoding::utf8WithMark : TextEncoding::utf8;
    case FileCoding::koi8r:
        return TextEncoding::koi8r;
    case FileCoding::koi8u:
        return TextEncoding::koi8u;
    case FileCoding::cp866:
        return TextEncoding::cp866;
    case FileCoding::iso88595:
        return TextEncoding::iso88595;
    case FileCoding::macCyrillic:
        return TextEncoding::macCyrillic;
    case FileCoding::utf16:
        break;
    }
    if (!filter.hadMark()) return TextEncoding::utf16leWithoutMark;
    return filter.bigEndian() ? TextEncoding::utf16be : TextEncoding::utf16le;
}

// The coding an encoding other than code page 1251 and UTF-8 writes with.
FileCoding codingOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::koi8r:
        return FileCoding::koi8r;
    case TextEncoding::koi8u:
        return FileCoding::koi8u;
    case TextEncoding::cp866:
        return FileCoding::cp866;
    case TextEncoding::iso88595:
        return FileCoding::iso88595;
    case TextEncoding::macCyrillic:
        return FileCoding::macCyrillic;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
    case TextEncoding::utf16leWithoutMark:
        return FileCoding::utf16;
    default:
        return FileCoding::utf8;
    }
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
    switch (choice) {
    case EncodingChoice::detect:
    case EncodingChoice::cp1251:
        break;
    case EncodingChoice::utf8:
        return TextEncoding::utf8;
    case EncodingChoice::koi8r:
        return TextEncoding::koi8r;
    case EncodingChoice::koi8u:
        return TextEncoding::koi8u;
    case EncodingChoice::cp866:
        return TextEncoding::cp866;
    case EncodingChoice::iso88595:
        return TextEncoding::iso88595;
    case EncodingChoice::macCyrillic:
        return TextEncoding::macCyrillic;
    case EncodingChoice::utf16:
        return TextEncoding::utf16le;
    }
    return TextEncoding::cp1251;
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
