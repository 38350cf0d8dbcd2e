// Reading and writing a text in its encoding through the framework's file, cut into pieces of
// every size: what the lines become, what the load tells, and the bytes a save writes, whose
// number savedSize knows beforehand.

#include <gtest/gtest.h>

#include "editor/text/text_encoding.h"
#include "platform/base/utf8_file.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::MemoryFile;

// The same six letters twice: twelve bytes in UTF-8, two a letter, and six in code page 1251. A
// decoded line is expected as the second, a line left as its raw bytes as the first.
const std::string privetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";

// The list is a ring closed by its header, so the walk ends on coming back to it and an empty list
// gives no lines. Each line is copied by its length, so a NUL left inside one would show up in a
// comparison.
std::vector<std::string> linesOf(const TextList& list) {
    std::vector<std::string> lines;
    for (const L2ListHeader* node = list.header.next; node != &list.header; node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        lines.emplace_back(line->text, std::size_t(line->length));
    }
    return lines;
}

// Line numbers count from 0, and -1 means no such line: unfitLine 2 is the third line.
struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
    TextEncoding encoding;
    std::int64_t unfitLine;
    std::int32_t cutLine;
    std::string saved;
};

// A tab at column 0 comes back as eight spaces, and a bare LF is saved as CR LF. One line that
// can't be decoded leaves the whole file as raw bytes, its good first line included. The NUL row
// gives its literal's length, 4, because the string would otherwise end at the NUL.
const Row rows[] = {
    {"utf-8 with mark, CR LF",
     "\xEF\xBB\xBF" + privetUtf8 + "\r\n\t\xD1\x91\r\n",
     {privet1251, "        \xB8"},
     TextEncoding::utf8WithMark,
     -1,
     -1,
     "\xEF\xBB\xBF" + privetUtf8 + "\r\n        \xD1\x91\r\n"},
    {"unfit on the third line, read again",
     privetUtf8 + "\nb\n\xF0\x9F\x98\x80\n",
     {privetUtf8, "b", "\xF0\x9F\x98\x80"},
     TextEncoding::cp1251,
     2,
     -1,
     privetUtf8 + "\r\nb\r\n\xF0\x9F\x98\x80\r\n"},
    {"invalid after decoding, read again",
     privetUtf8 + "\n\xE9\n",
     {privetUtf8, "\xE9"},
     TextEncoding::cp1251,
     -1,
     -1,
     privetUtf8 + "\r\n\xE9\r\n"},
    {"NUL in a decoded line",
     "a\n" + privetUtf8 + std::string("\0zz\n", 4),
     {"a", privet1251},
     TextEncoding::utf8,
     -1,
     1,
     "a\r\n" + privetUtf8 + "\r\n"},
};

TEST(TextEncoding, EachFileLoadsAndSavesInItsEncodingWhateverThePieces) {
    for (const Row& row : rows)
        for (std::size_t chunk : {1u, 2u, 3u, 7u, 4096u}) {
            MemoryFile file(row.file, chunk);
            TextList list;
            const LoadNotes notes = loadText(list, file, EncodingChoice::detect);
            EXPECT_EQ(linesOf(list), row.lines) << row.name << ", pieces of " << chunk;
            EXPECT_EQ(notes.encoding, row.encoding) << row.name;
            EXPECT_EQ(notes.unfitLine, row.unfitLine) << row.name;
            EXPECT_EQ(notes.cutLine, row.cutLine) << row.name;
            MemoryFile out;
            ASSERT_TRUE(saveText(list, out, notes.encoding)) << row.name;
            EXPECT_EQ(out.written, row.saved) << row.name;
            // The size counts the mark and the line ends too: the first row makes 3 + 12 + 2 + 8 +
            // 2 + 2 = 29 bytes.
            EXPECT_EQ(savedSize(list, notes.encoding), std::int64_t(out.written.size()))
                << row.name;
        }
}

// The parallel reader asks for whatever is left of its block, down to a byte, while the filter
// holds back a sequence cut at a block's end: each request size must still see the whole text.
TEST(TextEncoding, AUtf8FileReadOnManyThreadsInSmallBlocksDecodesWhole) {
    std::string file;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string utf8 = "x" + std::to_string(i), cp1251 = utf8;
        for (int k = 0; k < i % 7; ++k) {
            utf8 += " " + privetUtf8;
            cp1251 += " " + privet1251;
        }
        file += utf8 + "\n";
        lines.push_back(cp1251);
    }
    for (std::size_t blockBytes : {9u, 16u, 61u, 100u, 4096u})
        for (std::size_t chunk : {1u, 5u, 4096u}) {
            MemoryFile in(file, chunk);
            utf8::Utf8Filter filter(utf8::Utf8Filter::Mode::detect,
                                    utf8::Utf8Filter::CtrlZ::isText);
            utf8::FilteredFile filtered(in, filter);
            TextList list;
            list.load(&filtered, {}, ReadPlan{3, blockBytes});
            EXPECT_EQ(linesOf(list), lines)
                << "blocks of " << blockBytes << ", pieces of " << chunk;
            // Asked only after the load, when the filter has seen the text.
            EXPECT_FALSE(filter.restartNeeded()) << blockBytes << ", " << chunk;
            EXPECT_EQ(filter.verdict(), utf8::Utf8Filter::Verdict::utf8) << blockBytes;
        }
}

TEST(TextEncoding, AFailedWriteOfTheMarkOrOfTheTextIsAFailedSave) {
    TextList list;
    MemoryFile in(privetUtf8 + "\n");
    loadText(list, in, EncodingChoice::detect);
    // With 0 the write of the mark fails; with 1 the mark gets through and the text after it
    // fails.
    for (int failAfter : {0, 1}) {
        MemoryFile out;
        out.failAfterWrites = failAfter;
        EXPECT_FALSE(saveText(list, out, TextEncoding::utf8WithMark)) << failAfter;
    }
}

} // namespace
