// UTF-8 beside code page 1251: strict validity, decoding into code page 1251 and back, and
// the filter that finds out while a file is read whether it is a UTF-8 text, whatever blocks
// the file arrives in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/utf8_codec.h"
#include "platform/base/utf8_filter.h"

namespace {

using utf8::DecodeRun;
using utf8::Utf8Filter;

struct Sequence {
    const char* name;
    std::string bytes;
    bool valid;
};

// Strict validity, sequence by sequence.
const Sequence sequences[] = {
    {"ascii", "plain text\r\n", true},
    {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", true},
    {"three bytes", "\xE2\x80\x94\xE2\x84\x96", true},
    {"four bytes", "\xF0\x9F\x98\x80", true},
    {"largest", "\xF4\x8F\xBF\xBF", true},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false},
    {"lead F5", "\xF5\x80\x80\x80", false},
    {"overlong slash C0", "\xC0\xAF", false},
    {"overlong C1", "\xC1\xBF", false},
    {"overlong three", "\xE0\x80\xAF", false},
    {"overlong four", "\xF0\x80\x80\xAF", false},
    {"surrogate high", "\xED\xA0\x80", false},
    {"surrogate low", "\xED\xBF\xBF", false},
    {"last before surrogates", "\xED\x9F\xBF", true},
    {"lone continuation",
     "a\x80"
     "b",
     false},
    {"lead then ascii",
     "\xD0"
     "a",
     false},
    {"cut at the end", "ok\xE2\x80", false},
    {"cp1251 russian", "\xCF\xF0\xE8\xE2\xE5\xF2", false},
    {"cp1251 capital and guillemet", "\xDF\xBB", true}, // U+07FB: valid, and outside cp1251
    {"FF", "\xFF", false},
};

// The length passed is the exact length of the row, so a sequence cut at the end must be refused
// for lack of its last byte and not judged by reading on.
TEST(Utf8Validity, EachSequenceIsValidExactlyByTheStrictDefinition) {
    for (const Sequence& each : sequences)
        EXPECT_EQ(utf8::isValid(each.bytes.data(), each.bytes.size()), each.valid) << each.name;
}

// Decoding and encoding are each other's inverse over all of code page 1251, and agree with
// the platform's own table.
TEST(Utf8Codec, EveryByteOfTheCodePageEncodesAndDecodesBack) {
    // Byte zero is left out. The counter is an int because it has to reach 256 for the loop to
    // end.
    for (int b = 1; b < 256; ++b) {
        const char byte = char(b);
        char encoded[utf8::encodedCapacity(1)] = {};
        const std::size_t length = utf8::encode(&byte, 1, encoded);
        ASSERT_EQ(length, utf8::encodedSize(&byte, 1)) << b;
        // The platform's table gives the UTF-16 unit, and its value gives the expected length:
        // below 0x80 one byte, below 0x800 two, otherwise three. Byte 0xCF is U+041F and takes two
        // bytes, byte 0x88 is U+20AC and takes three.
        wchar_t unit = 0;
        ASSERT_EQ(MultiByteToWideChar(CP_1251, 0, &byte, 1, &unit, 1), 1);
        EXPECT_EQ(length, unit < 0x80 ? 1u : unit < 0x800 ? 2u : 3u) << b;
        EXPECT_TRUE(utf8::isValid(encoded, length)) << b;
        char decoded[4] = {};
        const DecodeRun run = utf8::decode(encoded, length, decoded);
        EXPECT_EQ(run.stop, DecodeRun::done) << b;
        ASSERT_EQ(run.produced, 1u) << b;
        EXPECT_EQ(decoded[0], byte) << b;
    }
}

// One row of the decoding table. A run stops at the start of the sequence it cannot take, so
// consumed counts only what lies before it: with "ok ", a check mark and "!" it is 3, and the
// three bytes of the mark are not counted.
struct Decoding {
    const char* name;
    std::string in;
    DecodeRun::Stop stop;
    std::size_t consumed;
    std::string out; // what was produced up to the stop
};

// A sequence cut off by the end of the input is no error here: ab D0 is done with 2 of its 3 bytes
// consumed, which tells the caller that one is left over. The start must still be one that could
// go on, so ab E2 41 is invalid.
const Decoding decodings[] = {
    {"russian", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", DecodeRun::done, 12,
     "\xCF\xF0\xE8\xE2\xE5\xF2"},
    {"yo and euro and numero", "\xD1\x91\xE2\x82\xAC\xE2\x84\x96", DecodeRun::done, 8,
     "\xB8\x88\xB9"},
    {"U+0098 is byte 0x98", "\xC2\x98", DecodeRun::done, 2, "\x98"},
    {"check mark", "ok \xE2\x9C\x93!", DecodeRun::doesNotFit, 3, "ok "},
    {"polish l", "\xC5\x82", DecodeRun::doesNotFit, 0, ""},
    {"han", "a\xE4\xB8\xAD", DecodeRun::doesNotFit, 1, "a"},
    {"emoji", "\xD0\x96\xF0\x9F\x98\x80", DecodeRun::doesNotFit, 2, "\xC6"},
    {"C1 control", "\xC2\x81", DecodeRun::doesNotFit, 0, ""},
    {"invalid in the middle", "\xD0\x96\xFF\xD0\x96", DecodeRun::invalid, 2, "\xC6"},
    {"start left over", "ab\xD0", DecodeRun::done, 2, "ab"},
    {"three-byte start left over", "ab\xE2\x80", DecodeRun::done, 2, "ab"},
    {"bad start left over", "ab\xE2\x41", DecodeRun::invalid, 2, "ab"},
    {"long ascii run", std::string(40, 'x') + "\xD0\x96" + std::string(20, 'y'), DecodeRun::done,
     62, std::string(40, 'x') + "\xC6" + std::string(20, 'y')},
};

// The order matters: the table test takes the first two by index, as the fastest and the portable
// path. The two tests on long texts go through all three.
constexpr utf8::DecodePath paths[] = {utf8::DecodePath::fastest, utf8::DecodePath::portable,
                                      utf8::DecodePath::narrower};

TEST(Utf8Codec, DecodingStopsWhereTheBytesEndAreInvalidOrDoNotFit) {
    for (const Decoding& each : decodings) {
        for (const auto& [inPlace, path] :
             {std::pair{false, paths[0]}, std::pair{true, paths[0]}, std::pair{true, paths[1]}}) {
            std::string buffer = each.in;
            // The size of the input is enough for the output, since every character takes at least
            // one byte in UTF-8 and becomes exactly one byte in the code page.
            std::string out(each.in.size(), '\0');
            const DecodeRun run = utf8::decode(buffer.data(), buffer.size(),
                                               inPlace ? buffer.data() : out.data(), path);
            const std::string& produced = inPlace ? buffer : out;
            EXPECT_EQ(run.stop, each.stop) << each.name;
            EXPECT_EQ(run.consumed, each.consumed) << each.name;
            EXPECT_EQ(produced.substr(0, run.produced), each.out) << each.name;
        }
    }
}

// Long texts take the fast paths, with the processor's wide instructions and without: every
// byte of the code page in a random mix, in place and not, decodes back; a character that does
// not fit or an invalid byte deep inside is found where it is.
TEST(Utf8Codec, ALongMixedTextDecodesBackAndStopsWhereItMust) {
    std::string text;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245 + 12345;
        // Of each hundred values 15 give a space, 5 a letter from p to t, 2 any byte from 1 to
        // 255, and the other 78 a byte from 0xE0 to 0xFF, the small Russian letters of two bytes
        // each in UTF-8. The decoder therefore has to change between one-byte and longer
        // characters often.
        const int r = int(seed >> 16) % 100;
        text += r < 15   ? ' '
                : r < 20 ? char('a' + r)
                : r < 22 ? char(1 + (seed >> 8) % 255)
                         : char(0xE0 + (seed >> 8) % 32);
    }
    std::string encoded(utf8::encodedCapacity(text.size()), '\0');
    encoded.resize(utf8::encode(text.data(), text.size(), encoded.data()));
    for (utf8::DecodePath path : paths)
        for (bool inPlace : {false, true}) {
            // Decoding in place overwrites the input, so each run starts from a fresh copy.
            std::string buffer = encoded;
            std::string out(encoded.size(), '\0');
            char* to = inPlace ? buffer.data() : out.data();
            const DecodeRun run = utf8::decode(buffer.data(), buffer.size(), to, path);
            EXPECT_EQ(run.stop, DecodeRun::done);
            EXPECT_EQ(run.consumed, encoded.size());
            EXPECT_EQ(std::string(to, run.produced), text);
        }
    for (const auto& [bad, stop] : {std::pair{std::string("\xE2\x9C\x93"), DecodeRun::doesNotFit},
                                    std::pair{std::string("\xFF"), DecodeRun::invalid},
                                    std::pair{std::string("\xD0"
                                                          "a"),
                                              DecodeRun::invalid}}) {
        const std::size_t at = encoded.size() / 2;
        // A space is one byte that never occurs inside a longer UTF-8 sequence, so cutting in
        // front of it splits no character. The run must then consume exactly the bytes up to the
        // cut.
        const std::size_t cut = encoded.find(' ', at); // between characters
        const std::string spoilt = encoded.substr(0, cut) + bad + encoded.substr(cut);
        for (utf8::DecodePath path : paths) {
            std::string out(spoilt.size(), '\0');
            const DecodeRun run = utf8::decode(spoilt.data(), spoilt.size(), out.data(), path);
            EXPECT_EQ(run.stop, stop);
            EXPECT_EQ(run.consumed, cut);
        }
    }
}

// The block decoders see up to 64 bytes at once and one beyond: each sequence that leaves
// them, or that they must refuse, is put at every place in and across such blocks of letters,
// and every path must stop, take, give and tell a conversion just as the portable one does.
TEST(Utf8Codec, EveryPathDecodesASequenceAtAnyPlaceInABlockAsThePortableOne) {
    const std::string letter = "\xD0\x96", lower = "\xD1\x8F";
    // Some of these go through and some stop the run: D1 91 and D0 8F are in the code page, D1 90
    // is valid but not in it, and a lone D0 or 8F is invalid. Several share their lead byte with
    // the letters around them, so the second byte has to decide.
    const std::string sequences[] = {"\xD1\x91", "\xD0\x8F",     "\xD1\x90", "\xD0",
                                     "\xD0\x41", "\x8F",         "\xFF",     "\xE2\x84\x96",
                                     "\xC2\x98", "\xE2\x9C\x93", lower,      " "};
    for (const std::string& background : {std::string(" ") + letter + lower, std::string("ab c")})
        for (const std::string& sequence : sequences)
            for (std::size_t at = 0; at < 200; ++at) {
                std::string text;
                // Only whole copies of the background are added, so the sequence under test starts
                // between characters.
                while (text.size() < at)
                    text += background;
                text += sequence;
                while (text.size() < 400)
                    text += background;
                const auto run = [&text](utf8::DecodePath path, bool inPlace) {
                    std::string buffer = text, out(text.size(), '\0');
                    char* to = inPlace ? buffer.data() : out.data();
                    const DecodeRun result = utf8::decode(buffer.data(), buffer.size(), to, path);
                    return std::pair{result, std::string(to, result.produced)};
                };
                // The portable result serves as the measure here and is not checked itself; the
                // table of decodings is where that path is held to known answers.
                const auto [expected, expectedBytes] = run(utf8::DecodePath::portable, false);
                for (utf8::DecodePath path : paths)
                    for (bool inPlace : {false, true}) {
                        const auto [result, bytes] = run(path, inPlace);
                        EXPECT_EQ(result.stop, expected.stop) << at << " " << int(path);
                        EXPECT_EQ(result.consumed, expected.consumed) << at << " " << int(path);
                        EXPECT_EQ(result.length, expected.length) << at << " " << int(path);
                        EXPECT_EQ(result.converted, expected.converted) << at << " " << int(path);
                        EXPECT_EQ(bytes, expectedBytes) << at << " " << int(path);
                    }
            }
}

TEST(Utf8Codec, EncodingALineWritesEachCharactersForm) {
    // These 18 bytes become 28: six Russian letters take two bytes each, the euro and numero signs
    // three each, and the ten ASCII characters one each.
    const std::string line = "\xCF\xF0\xE8\xE2\xE5\xF2, world \x88\xB9\t!";
    std::string out(utf8::encodedCapacity(line.size()), '\0');
    out.resize(utf8::encode(line.data(), line.size(), out.data()));
    EXPECT_EQ(
        out, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, world \xE2\x82\xAC\xE2\x84\x96\t!");
    EXPECT_EQ(utf8::encodedSize(line.data(), line.size()), out.size());
}

TEST(Utf8Codec, LineEndsAreCountedInRunsOfAnyLength) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += std::string(std::size_t(i % 19), 'a') + "\n";
    EXPECT_EQ(utf8::countLineEnds(text.data(), text.size()), 100u);
    // The first three lines take 1, 2 and 3 bytes; the count must stop at the length given and not
    // run on into the fourth.
    EXPECT_EQ(utf8::countLineEnds(text.data(), 6), 3u); // "\na\naa\n"
    EXPECT_EQ(utf8::countLineEnds(text.data() + 1, 1), 0u);
}

// What a reader gets through the filter, with the file cut into blocks of a given size.
struct Filtered {
    std::string given;
    Utf8Filter::Verdict verdict;
    bool mark;
    // Counted from zero, and -1 when no unfit character is reported.
    std::int64_t unfitLine;
    int readings; // 2 when the file had to be read again
};

// Plays the reader: it reads until the filter gives no more, and when the filter then asks for a
// restart, reads the whole file again through the filter that restarted() returns. The verdict
// comes from the last filter used.
Filtered runFilter(const std::string& file, std::size_t block, Utf8Filter::CtrlZ ctrlZ) {
    Filtered result{};
    Utf8Filter filter(Utf8Filter::Mode::detect, ctrlZ);
    for (result.readings = 1;; ++result.readings) {
        // Position and result start afresh in each reading: the file is read from its first byte,
        // and what an abandoned reading gave is thrown away.
        std::size_t at = 0;
        std::string given;
        std::vector<char> buffer(block + 8);
        for (;;) {
            const std::ptrdiff_t got =
                filter.read(buffer.data(), buffer.size(), [&](char* to, std::size_t n) {
                    const std::size_t take = std::min({n, block, file.size() - at});
                    std::copy_n(file.data() + at, take, to);
                    at += take;
                    return std::ptrdiff_t(take);
                });
            if (got <= 0) break;
            given.append(buffer.data(), std::size_t(got));
        }
        result.given = given;
        if (!filter.restartNeeded()) break;
        filter = filter.restarted();
    }
    result.verdict = filter.verdict();
    result.mark = filter.hadMark();
    result.unfitLine = filter.unfitLine();
    return result;
}

struct FileCase {
    const char* name;
    std::string file;
    std::string given; // what the reader gets
    Utf8Filter::Verdict verdict;
    std::int64_t unfitLine;
};

// The same word in both encodings, 12 bytes and 6, and the UTF-8 byte order mark. They must stand
// above fileCases, whose rows are built from them at start-up: objects in one source file are
// constructed in the order of their definitions.
const std::string russianUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string russian1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::string mark = "\xEF\xBB\xBF";

// Invalid bytes outweigh an unfit character: a check mark followed by FF leaves the file in the
// code page with no unfit line. A file that is not UTF-8 keeps even its mark, while a decoded one
// loses it. A start cut off by the end of the file, which decode alone lets pass, makes the whole
// file invalid.
const FileCase fileCases[] = {
    {"empty", "", "", Utf8Filter::Verdict::codePage, -1},
    {"ascii only", "abc\r\ndef\n", "abc\r\ndef\n", Utf8Filter::Verdict::codePage, -1},
    {"cp1251 russian", russian1251 + "\r\n", russian1251 + "\r\n", Utf8Filter::Verdict::codePage,
     -1},
    {"utf-8 russian", "a\n" + russianUtf8 + "\r\n", "a\n" + russian1251 + "\r\n",
     Utf8Filter::Verdict::utf8, -1},
    {"utf-8 with mark", mark + russianUtf8, russian1251, Utf8Filter::Verdict::utf8, -1},
    {"mark and ascii", mark + "abc", "abc", Utf8Filter::Verdict::utf8, -1},
    {"unfit after a decoded line", russianUtf8 + "\nok\n\xE2\x9C\x93\n",
     russianUtf8 + "\nok\n\xE2\x9C\x93\n", Utf8Filter::Verdict::doesNotFit, 2},
    {"unfit before anything decoded", "a\nb\n\xC5\x82" + russianUtf8,
     "a\nb\n\xC5\x82" + russianUtf8, Utf8Filter::Verdict::doesNotFit, 2},
    {"unfit then invalid", "\xE2\x9C\x93\n\xFF", "\xE2\x9C\x93\n\xFF",
     Utf8Filter::Verdict::codePage, -1},
    {"invalid after decoding", russianUtf8 + "\n\xCF\xF0", russianUtf8 + "\n\xCF\xF0",
     Utf8Filter::Verdict::codePage, -1},
    {"mark then invalid", mark + "a\xFF", mark + "a\xFF", Utf8Filter::Verdict::codePage, -1},
    {"cut short at the end", russianUtf8 + "\xD0", russianUtf8 + "\xD0",
     Utf8Filter::Verdict::codePage, -1},
    {"surrogate", "ab\xED\xA0\x80", "ab\xED\xA0\x80", Utf8Filter::Verdict::codePage, -1},
    {"overlong", russianUtf8 + "\xC0\xAF", russianUtf8 + "\xC0\xAF", Utf8Filter::Verdict::codePage,
     -1},
};

// Blocks of 1, 2, 3, 5 and 7 bytes cut the longer sequences at different points, so the filter
// must carry a start over from one block to the next; 64 KiB holds each of these files whole.
TEST(Utf8Filter, EachFileGivesItsBytesOrItsDecodingWhateverTheBlocks) {
    for (const FileCase& each : fileCases)
        for (std::size_t block : {1u, 2u, 3u, 5u, 7u, 64u * 1024u}) {
            const Filtered result = runFilter(each.file, block, Utf8Filter::CtrlZ::isText);
            EXPECT_EQ(result.given, each.given) << each.name << ", blocks of " << block;
            EXPECT_EQ(result.verdict, each.verdict) << each.name << ", blocks of " << block;
            EXPECT_EQ(result.unfitLine, each.unfitLine) << each.name << ", blocks of " << block;
        }
}

TEST(Utf8Filter, ASequenceSplitAtTheReadersBlockBoundaryIsDecodedWhole) {
    // The reader asks for 64 KiB at a time: a letter's two bytes land in two requests.
    std::string file(64 * 1024 - 1, 'a');
    // The first letter is D0 9F: D0 lands at offset 65535, the last byte of the first block, and
    // 9F opens the second.
    file += russianUtf8 + "\n";
    const Filtered result = runFilter(file, 64 * 1024, Utf8Filter::CtrlZ::isText);
    EXPECT_EQ(result.verdict, Utf8Filter::Verdict::utf8);
    EXPECT_EQ(result.given, std::string(64 * 1024 - 1, 'a') + russian1251 + "\n");
    EXPECT_EQ(result.readings, 1);
}

TEST(Utf8Filter, ACp1251FileIsReadOnceAndAUtf8FileThatTurnsOutInvalidTwice) {
    // Bytes CF F0 rule out UTF-8 before anything was decoded, so the valid word after them changes
    // nothing and one reading does. In the third file the valid word comes first, so the file
    // passes for UTF-8 until FF turns up and must then be read again as it is.
    EXPECT_EQ(runFilter(russian1251 + russianUtf8, 64, Utf8Filter::CtrlZ::isText).readings, 1);
    EXPECT_EQ(runFilter("ascii " + russianUtf8, 64, Utf8Filter::CtrlZ::isText).readings, 1);
    EXPECT_EQ(runFilter(russianUtf8 + "\xFF", 64, Utf8Filter::CtrlZ::isText).readings, 2);
}

// On the stream route the input ends at the first byte 26, for the check as for the reader,
// which is given the 26 as the last byte, to stop there itself and tell where.
TEST(Utf8Filter, OnTheStreamRouteTheFileEndsAtTheFirstCtrlZ) {
    // The first 26 is at offset 12. On the stream route FF lies behind it and is not judged, so
    // the file is UTF-8 and gives 7 bytes; as plain text FF counts, and all 15 bytes come back
    // unchanged.
    const std::string file = russianUtf8 + "\x1A\xFF\x1A";
    const Filtered stream = runFilter(file, 4, Utf8Filter::CtrlZ::endsInput);
    EXPECT_EQ(stream.verdict, Utf8Filter::Verdict::utf8);
    EXPECT_EQ(stream.given, russian1251 + "\x1A");
    const Filtered raw = runFilter(file, 4, Utf8Filter::CtrlZ::isText);
    EXPECT_EQ(raw.verdict, Utf8Filter::Verdict::codePage);
    EXPECT_EQ(raw.given, file);
}

} // namespace
