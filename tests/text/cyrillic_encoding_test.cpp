// The Cyrillic encodings besides code page 1251 and UTF-8 at the file's edge: a Russian text in
// each, its mark, a character code page 1251 lacks and an invalid one, read (in pieces of every
// size), edited and written back against exact bytes. The lines are code page 1251 bytes.

#include <gtest/gtest.h>

#include "editor/text/text_encoding.h"
#include "platform/base/cyrillic_codec.h"
#include "platform/base/read_snapshot.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::linesOf;
using textsupport::MemoryFile;

const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2"; // "Привет"
const std::string yo1251 = "\xB8";                         // "ё"

void fill(TextList& list, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    MemoryFile in(bytes);
    loadText(list, in, EncodingChoice::cp1251);
}

// An encoding with its Russian word, its "ё" and the bytes of a line ending in it.
struct Encoding {
    const char* name;
    EncodingChoice choice;
    TextEncoding encoding;
    std::string privet;
    std::string yo;
    std::string crlf = "\r\n";
    std::string mark = {};
};

const Encoding encodings[] = {
    {"koi8-r", EncodingChoice::koi8r, TextEncoding::koi8r, "\xF0\xD2\xC9\xD7\xC5\xD4", "\xA3"},
    {"koi8-u", EncodingChoice::koi8u, TextEncoding::koi8u, "\xF0\xD2\xC9\xD7\xC5\xD4", "\xA3"},
    {"cp866", EncodingChoice::cp866, TextEncoding::cp866, "\x8F\xE0\xA8\xA2\xA5\xE2", "\xF1"},
    {"iso-8859-5", EncodingChoice::iso88595, TextEncoding::iso88595, "\xBF\xE0\xD8\xD2\xD5\xE2",
     "\xF1"},
    {"mac-cyrillic", EncodingChoice::macCyrillic, TextEncoding::macCyrillic,
     "\x8F\xF0\xE8\xE2\xE5\xF2", "\xDE"},
    {"utf-16 le", EncodingChoice::utf16, TextEncoding::utf16le,
     std::string("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 12),
     std::string("\x51\x04", 2), std::string("\r\0\n\0", 4), "\xFF\xFE"},
    {"utf-16 be", EncodingChoice::utf16, TextEncoding::utf16be,
     std::string("\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42", 12),
     std::string("\x04\x51", 2), std::string("\0\r\0\n", 4), "\xFE\xFF"},
    {"utf-16 without mark", EncodingChoice::utf16, TextEncoding::utf16leWithoutMark,
     std::string("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 12),
     std::string("\x51\x04", 2), std::string("\r\0\n\0", 4)},
};

TEST(CyrillicEncoding, ARussianTextOpensTypedIntoAndSavesInItsOwnEncoding) {
    for (const Encoding& e : encodings)
        for (std::size_t chunk : {1u, 2u, 3u, 7u, 4096u}) {
            const std::string file = e.mark + e.privet + e.crlf + e.yo + e.crlf;
            MemoryFile in(file, chunk);
            TextList list;
            const LoadNotes notes = loadText(list, in, e.choice);
            EXPECT_EQ(linesOf(list), (std::vector<std::string>{privet1251, yo1251}))
                << e.name << ", pieces of " << chunk;
            EXPECT_EQ(notes.encoding, e.encoding) << e.name;
            EXPECT_EQ(notes.unfitLine, -1) << e.name;
            EXPECT_FALSE(notes.notUtf8) << e.name;
            // Nothing edited: byte for byte.
            MemoryFile same;
            ASSERT_TRUE(saveText(list, same, notes.encoding, notes.lineEnds)) << e.name;
            EXPECT_EQ(same.written, file) << e.name;
            EXPECT_EQ(savedSize(list, notes.encoding), std::int64_t(file.size())) << e.name;
        }
    // What is typed is written in the text's encoding too.
    for (const Encoding& e : encodings) {
        TextList typed;
        fill(typed, {yo1251 + privet1251, yo1251});
        MemoryFile out;
        ASSERT_TRUE(saveText(typed, out, e.encoding)) << e.name;
        EXPECT_EQ(out.written, e.mark + e.yo + e.privet + e.crlf + e.yo + e.crlf) << e.name;
    }
}

// Files that are not simply a text in the encoding asked for: each is read as its bytes, with
// the notice's facts, and saved back as those bytes.
struct OddFile {
    const char* name;
    EncodingChoice choice;
    std::string file;
    std::vector<std::string> lines;
    TextEncoding encoding;
    std::int64_t unfitLine;
    bool invalid;
};

const OddFile oddFiles[] = {
    {"utf-16 le found by its mark",
     EncodingChoice::detect,
     std::string("\xFF\xFE\x1F\x04\n\0", 6),
     {"\xCF"},
     TextEncoding::utf16le,
     -1,
     false},
    {"utf-16 be found by its mark",
     EncodingChoice::detect,
     std::string("\xFE\xFF\x04\x1F\0\n", 6),
     {"\xCF"},
     TextEncoding::utf16be,
     -1,
     false},
    {"koi8-r box drawing on line 2",
     EncodingChoice::koi8r,
     "\xF0\n\xC1\x80\n",
     {"\xF0", "\xC1\x80"},
     TextEncoding::cp1251,
     1,
     false},
    {"cp866 shade", EncodingChoice::cp866, "\xB0\n", {"\xB0"}, TextEncoding::cp1251, 0, false},
    {"iso-8859-5 control",
     EncodingChoice::iso88595,
     "a\nb\n\x80\n",
     {"a", "b", "\x80"},
     TextEncoding::cp1251,
     2,
     false},
    {"mac-cyrillic less-or-equal",
     EncodingChoice::macCyrillic,
     "\xB2\n",
     {"\xB2"},
     TextEncoding::cp1251,
     0,
     false},
    {"utf-16 character beyond the code page",
     EncodingChoice::utf16,
     std::string("\xFF\xFE"
                 "a\0\n\0\x2D\x4E\n\0",
                 10),
     {"\xFF\xFE"
      "a",
      "", ""},
     TextEncoding::cp1251,
     1,
     false},
    {"utf-16 of odd length",
     EncodingChoice::utf16,
     std::string("\xFF\xFE"
                 "a\0b",
                 5),
     {"\xFF\xFE"
      "a"},
     TextEncoding::cp1251,
     -1,
     true},
    {"utf-16 lone low surrogate",
     EncodingChoice::utf16,
     std::string("a\0\x00\xDC\n\0", 6),
     {"a", ""},
     TextEncoding::cp1251,
     -1,
     true},
    {"a mark of utf-16 that is not",
     EncodingChoice::detect,
     "\xFF\xFE"
     "ab\n",
     {"\xFF\xFE"
      "ab"},
     TextEncoding::cp1251,
     -1,
     true},
};

TEST(CyrillicEncoding, AnUnfitOrInvalidFileIsReadAsItsBytesAndToldOf) {
    for (const OddFile& odd : oddFiles)
        for (std::size_t chunk : {1u, 3u, 4096u}) {
            MemoryFile in(odd.file, chunk);
            TextList list;
            const LoadNotes notes = loadText(list, in, odd.choice);
            EXPECT_EQ(linesOf(list), odd.lines) << odd.name << ", pieces of " << chunk;
            EXPECT_EQ(notes.encoding, odd.encoding) << odd.name;
            EXPECT_EQ(notes.unfitLine, odd.unfitLine) << odd.name;
            EXPECT_EQ(notes.notUtf8, odd.invalid) << odd.name;
            // UTF-16 asked for is no text as its bytes: their NULs would cut every line.
            EXPECT_EQ(notes.notReadable, odd.choice == EncodingChoice::utf16) << odd.name;
            if (notes.notReadable) continue;
            if (notes.encoding != TextEncoding::cp1251) continue;
            // Kept as bytes, saved as bytes (but for what a NUL cut, which is told apart).
            if (notes.cutLine >= 0) continue;
            MemoryFile out;
            ASSERT_TRUE(saveText(list, out, notes.encoding, notes.lineEnds)) << odd.name;
            EXPECT_EQ(out.written, odd.file) << odd.name;
        }
}

TEST(CyrillicEncoding, SaveRefusesACharacterTheEncodingLacksNamingItsLine) {
    TextList list;
    fill(list, {privet1251,
                "a\x82"
                "b",
                "\x82"}); // "‚", which none of them has
    for (TextEncoding encoding : {TextEncoding::koi8r, TextEncoding::koi8u, TextEncoding::cp866,
                                  TextEncoding::iso88595, TextEncoding::macCyrillic}) {
        EXPECT_EQ(firstUnwritableLine(list, encoding), 1) << int(encoding);
        MemoryFile out;
        EXPECT_FALSE(saveText(list, out, encoding)) << int(encoding);
    }
    for (TextEncoding encoding : {TextEncoding::cp1251, TextEncoding::utf8, TextEncoding::utf16be})
        EXPECT_EQ(firstUnwritableLine(list, encoding), -1) << int(encoding);
}

// The Open command's stream ends at a byte 26, which in UTF-16 is half of "К" (U+041A).
TEST(CyrillicEncoding, TheOpenCommandsStreamReadsAUtf16TextWholeThoughItHoldsBytes26) {
    const auto path = std::filesystem::path(testing::TempDir()) / "utf16-with-ka.txt";
    const std::string ka = std::string("\x1A\x04", 2);
    textsupport::writeFile(path, std::string("\xFF\xFE", 2) + ka + std::string("\n\0", 2) + ka);
    afx::ReadSnapshot snapshot(std::wstring(path.wstring()), 0);
    TextList list;
    LoadNotes notes;
    ASSERT_TRUE(loadText(list, snapshot, EncodingChoice::detect, {}, notes));
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"\xCA", "\xCA"}));
    EXPECT_EQ(notes.encoding, TextEncoding::utf16le);
    EXPECT_EQ(notes.ctrlZLine, -1);
    std::filesystem::remove(path);
}

// On many threads, in blocks shorter than some lines, the code page is decoded whole, and the
// line of a byte code page 1251 lacks is found wherever it falls.
TEST(CyrillicEncoding, AKoi8rFileReadOnManyThreadsInSmallBlocksDecodesWhole) {
    const std::string privetKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
    std::string file;
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string koi8 = "x" + std::to_string(i), cp1251 = koi8;
        for (int k = 0; k < i % 13; ++k) {
            koi8 += " " + privetKoi8;
            cp1251 += " " + privet1251;
        }
        file += koi8 + "\n";
        lines.push_back(cp1251);
    }
    const cyrillic::SingleByteCodec& codec = cyrillic::singleByteCodec(cyrillic::FileCoding::koi8r);
    for (std::size_t blockBytes : {9u, 16u, 61u, 100u, 4096u})
        for (std::int64_t unfit : {-1, 0, 150, 299}) {
            std::string input = file;
            if (unfit >= 0) {
                // The box character 0x80 in the middle of that line.
                std::size_t at = 0;
                for (std::int64_t n = 0; n < unfit; ++n)
                    at = input.find('\n', at) + 1;
                input.insert(at + 1, "\x80");
            }
            MemoryFile in(input, 7);
            std::int64_t unfitLine = 5;
            TextList list;
            list.load(&in, {}, ReadPlan{3, blockBytes, &codec, &unfitLine});
            EXPECT_EQ(unfitLine, unfit) << "blocks of " << blockBytes;
            if (unfit < 0) {
                EXPECT_EQ(linesOf(list), lines) << "blocks of " << blockBytes;
            }
        }
}

// Every character of code page 1251 in UTF-16 of both byte orders, among runs of Russian
// letters and ASCII long enough for the decoder's widest steps: each comes back as its byte.
TEST(CyrillicEncoding, EveryCharacterOfTheCodePageComesBackFromUtf16) {
    std::vector<std::string> lines;
    for (int first = 1; first < 256; first += 37) {
        std::string line;
        for (int i = 0; i < 90; ++i) {
            const int byte = (first + i * (i % 3 == 0 ? 1 : 7)) % 256;
            if (byte != 0 && byte != '\n' && byte != '\r' && byte != '\t') line += char(byte);
        }
        lines.push_back(line + std::string(20, '\xE0') + "abcdefghijklmnopq" + "\xC0\xFF");
    }
    for (bool bigEndian : {false, true}) {
        std::string cp1251;
        for (const std::string& line : lines)
            cp1251 += line + "\r\n";
        std::string file(2 + 2 * cp1251.size(), '\0');
        file[0] = bigEndian ? '\xFE' : '\xFF';
        file[1] = bigEndian ? '\xFF' : '\xFE';
        utf16::encode(cp1251.data(), cp1251.size(), file.data() + 2, bigEndian);
        for (std::size_t chunk : {5u, 4096u}) {
            MemoryFile in(file, chunk);
            TextList list;
            const LoadNotes notes = loadText(list, in, EncodingChoice::detect);
            EXPECT_EQ(notes.encoding, bigEndian ? TextEncoding::utf16be : TextEncoding::utf16le);
            EXPECT_EQ(linesOf(list), lines) << bigEndian << ", pieces of " << chunk;
        }
    }
}

} // namespace
