// Reading and writing a text in its encoding through the framework's file, cut into pieces of
// every size: what the lines become, what the load tells, and the bytes a save writes, whose
// number savedSize knows beforehand.

#include <gtest/gtest.h>

#include "editor/text/text_encoding.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::MemoryFile;

const std::string privetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";

std::vector<std::string> linesOf(const TextList& list) {
    std::vector<std::string> lines;
    for (const L2ListHeader* node = list.header.next; node != &list.header; node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        lines.emplace_back(line->text, std::size_t(line->length));
    }
    return lines;
}

struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
    TextEncoding encoding;
    std::int64_t unfitLine;
    std::int32_t cutLine;
    std::string saved;
};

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
            EXPECT_EQ(savedSize(list, notes.encoding), std::int64_t(out.written.size()))
                << row.name;
        }
}

TEST(TextEncoding, AFailedWriteOfTheMarkOrOfTheTextIsAFailedSave) {
    TextList list;
    MemoryFile in(privetUtf8 + "\n");
    loadText(list, in, EncodingChoice::detect);
    for (int failAfter : {0, 1}) {
        MemoryFile out;
        out.failAfterWrites = failAfter;
        EXPECT_FALSE(saveText(list, out, TextEncoding::utf8WithMark)) << failAfter;
    }
}

} // namespace
