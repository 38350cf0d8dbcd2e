/*
 * Pins down the conversion between wide paths and the file system's bytes, the opening of files by
 * wide name, and wide formatting. The conversion has to be lossless for names that are not UTF-8,
 * and the _wfopen tests lean on it, because Scratch::wide builds their paths with
 * fromFileSystemPath. What _wfopen did is then checked by other means, through std::filesystem and
 * contentOf. Each of those tests makes its own Scratch, so no files carry over.
 */
#include "platform/base/crt.h"
#include "platform/testing/scratch_home.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch folder, with its files' names as the wide paths the stream functions take.
class Scratch {
public:
    // An empty name gives the scratch folder itself, which the tests use to try opening a folder.
    std::wstring wide(const std::string& name) const {
        return fromFileSystemPath((scratch / name).native());
    }
    ScratchFolder scratch{"quill-crt"};
    // Bound to scratch, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const fs::path& folder = scratch.path();
};

std::string contentOf(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileSystemPath, EncodesCharactersAsUtf8AndBack) {
    struct Case {
        std::wstring wide;
        std::string bytes;
    };
    // One case for each UTF-8 length from one to four bytes, plus the empty path. The last
    // character is a single wchar_t here, not a surrogate pair.
    const Case cases[] = {
        {L"/tmp/a.txt", "/tmp/a.txt"},
        {L"\u0424\u0430\u0439\u043b", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"},
        {L"\u20AC", "\xE2\x82\xAC"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toFileSystemPath(c.wide), c.bytes);
        EXPECT_EQ(fromFileSystemPath(c.bytes), c.wide);
    }
}

TEST(FileSystemPath, KeepsBytesThatAreNotUtf8AsEscapes) {
    const std::string invalid[] = {
        "\xFF\xFE",         // never in UTF-8
        "\xC0\xAF",         // overlong slash
        "\xE0\x80\xAF",     // overlong slash, three bytes
        "\xED\xA0\x80",     // an encoded surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xE2\x82",         // cut short
        "a\x80"
        "b\xC3",                // lone continuation, lone lead at the end
        "\xC3\xA9\xFF\xC3\xA9", // valid, invalid, valid
    };
    for (const auto& bytes : invalid) {
        // Decoding too generously would lose the name: ED A0 80 read as plain UTF-8 is 0xD800,
        // which toFileSystemPath writes as a replacement character instead of the three original
        // bytes.
        std::wstring wide = fromFileSystemPath(bytes);
        EXPECT_EQ(toFileSystemPath(wide), bytes);
    }
    // A byte that does not decode becomes 0xDC00 plus its value: 0xFF gives 0xDCFF.
    EXPECT_EQ(fromFileSystemPath("\xFF"), std::wstring(1, wchar_t(0xDCFF)));
    EXPECT_EQ(fromFileSystemPath("\xC3\xA9\xFF"), std::wstring(L"\u00E9") + wchar_t(0xDCFF));
}

TEST(FileSystemPath, GivesEveryByteStringBackUnchanged) {
    // The fixed seed makes a failing string come up again on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 40);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes(std::size_t(size(random)), ' ');
        // Odd rounds set the top bit of each byte, which leaves no ASCII and packs the string with
        // lead and continuation bytes; even rounds mix both kinds.
        for (char& b : bytes)
            b = char(byte(random) | (round % 2 ? 0x80 : 0));
        ASSERT_EQ(toFileSystemPath(fromFileSystemPath(bytes)), bytes);
    }
}

TEST(FileSystemPath, WritesCharactersThatCannotExistAsReplacementCharacters) {
    EXPECT_EQ(toFileSystemPath(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
    // 0xDC41 looks like an escape for byte 0x41, but that byte is valid UTF-8 and is not escaped
    // when read, so the unit stands for no byte.
    EXPECT_EQ(toFileSystemPath(std::wstring(1, wchar_t(0xDC41))), "\xEF\xBF\xBD");
    // One past the last code point, 0x10FFFF.
    EXPECT_EQ(toFileSystemPath(std::wstring(1, wchar_t(0x110000))), "\xEF\xBF\xBD");
}

TEST(WideOpen, WritesAndReadsBytesWithoutAnyTranslation) {
    Scratch scratch;
    std::wstring path = scratch.wide("a.txt");
    // The t must have no effect: no \r added before \n on writing, and no end of file at 0x1A on
    // reading.
    std::FILE* out = _wfopen(path.c_str(), L"wt");
    ASSERT_NE(out, nullptr);
    std::fputs("a\nb\r\n\x1a"
               "c",
               out);
    std::fclose(out);
    EXPECT_EQ(contentOf(scratch.folder / "a.txt"), "a\nb\r\n\x1a"
                                                   "c");

    std::FILE* in = _wfopen(path.c_str(), L"r");
    ASSERT_NE(in, nullptr);
    char buffer[16];
    // Seven bytes: a, \n, b, \r, \n, 0x1A and c. Stopping at 0x1A would give five.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 7u);
    std::fclose(in);
}

TEST(WideOpen, FollowsTheModesOfTheCLibrary) {
    Scratch scratch;
    std::wstring path = scratch.wide("m.txt");
    auto put = [&](const wchar_t* mode, const char* text) {
        std::FILE* f = _wfopen(path.c_str(), mode);
        // ASSERT_NE leaves the lambda and not the test, so the checks after a failed put still
        // run.
        ASSERT_NE(f, nullptr) << mode;
        std::fputs(text, f);
        std::fclose(f);
    };
    put(L"w", "one");
    put(L"a", "two");
    EXPECT_EQ(contentOf(scratch.folder / "m.txt"), "onetwo");
    // r+ writes from the start and does not truncate, so two bytes change and "etwo" stays.
    put(L"r+", "ON");
    EXPECT_EQ(contentOf(scratch.folder / "m.txt"), "ONetwo");
    put(L"wb", "x");
    EXPECT_EQ(contentOf(scratch.folder / "m.txt"), "x");
    // x refuses a file that already exists; errno is read straight afterwards, before another call
    // can change it.
    EXPECT_EQ(_wfopen(path.c_str(), L"wx"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_wfopen(path.c_str(), L"q"), nullptr);
    EXPECT_EQ(_wfopen(nullptr, L"r"), nullptr);
    EXPECT_EQ(_wfopen(path.c_str(), nullptr), nullptr);
}

TEST(WideOpen, OpensNothingButARegularFileForReading) {
    Scratch scratch;
    EXPECT_EQ(_wfopen(scratch.wide("missing.txt").c_str(), L"r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // The empty name is the folder itself. glibc's own fopen opens a folder for reading and fails
    // at the first read; here the open has to fail.
    EXPECT_EQ(_wfopen(scratch.wide("").c_str(), L"r"), nullptr);
    EXPECT_EQ(errno, EISDIR);
    ASSERT_EQ(mkfifo((scratch.folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(_wfopen(scratch.wide("pipe").c_str(), L"r"), nullptr); // and does not wait
    // Linux opens a pipe for reading and writing at once without waiting, so avoiding the wait is
    // not enough to refuse this one.
    EXPECT_EQ(_wfopen(scratch.wide("pipe").c_str(), L"r+"), nullptr);
    EXPECT_EQ(_wfopen(scratch.wide("pipe").c_str(), L"w"), nullptr); // no reader: no wait
    EXPECT_EQ(_wfopen(scratch.wide("").c_str(), L"w"), nullptr);
}

TEST(WideOpen, ReachesFilesWhoseNamesAreNotUtf8) {
    Scratch scratch;
    // 0xFF is not valid in UTF-8, and 0xE9 is a lead byte followed by a dot, so both have to
    // travel as escapes.
    fs::path raw = scratch.folder / "\xFF\xE9.txt";
    std::ofstream(raw) << "latin";
    std::wstring wide = fromFileSystemPath(raw.native());
    std::FILE* f = _wfopen(wide.c_str(), L"r");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    std::FILE* named = _wfopen(scratch.wide("\u0444.txt").c_str(), L"w");
    ASSERT_NE(named, nullptr);
    std::fclose(named);
    EXPECT_TRUE(fs::exists(scratch.folder / "\xD1\x84.txt"));
}

TEST(SafeFormat, ReadsTheFormatsAsTheWindowsLibraryDoes) {
    wchar_t buffer[64];
    // The count leaves out the terminating NUL.
    EXPECT_EQ(swprintf_s(buffer, 64, L"Line %d / %d", 3, 10), 11);
    EXPECT_STREQ(buffer, L"Line 3 / 10");
    swprintf_s(buffer, 64, L"nChar=0x%X  character: %c", 0x439u, 0x439);
    EXPECT_STREQ(buffer, L"nChar=0x439  character: \u0439");
    // In a wide format %s and %c take wide arguments and %S a narrow one. Standard C reads %s as
    // narrow, so handing the format to glibc unchanged would misread these arguments.
    swprintf_s(buffer, 64, L"[%s|%5s|%-3c|%S|%%|%ls]", L"\u0444", L"ab", L'z', "narrow", L"l");
    EXPECT_STREQ(buffer, L"[\u0444|   ab|z  |narrow|%|l]");
    swprintf_s(buffer, 64, L"%hs %hc %lc", "h", 'c', L'\u0444');
    EXPECT_STREQ(buffer, L"h c \u0444");
}

TEST(SafeFormat, AlwaysTerminatesAndGivesMinusOneWhenTheTextDoesNotFit) {
    wchar_t buffer[8] = L"garbage";
    EXPECT_EQ(swprintf_s(buffer, 8, L"%s", L"much too long"), -1);
    EXPECT_STREQ(buffer, L"");
    // The tightest fit: seven digits and the NUL fill the eight units.
    EXPECT_EQ(swprintf_s(buffer, 8, L"%d", 1234567), 7);
    EXPECT_STREQ(buffer, L"1234567");
    // With a size of 0 there is no room even for the NUL, so the call can only fail.
    EXPECT_EQ(swprintf_s(buffer, 0, L"x"), -1);
    EXPECT_EQ(swprintf_s(nullptr, 8, L"x"), -1);
}

} // namespace
