/*
 * Makes large text files on demand and keeps them for later runs. benchInputFile returns the
 * cached file or has generate make it, either from seeded random numbers or from another input
 * that generate fetches through benchInputFile again: russian2Koi8r asks for russian2Cp1251, which
 * asks for russianCp1251. Everything is written under a ".partial" name and renamed once whole,
 * because the existence of the final name is the only check made later.
 */
#include "bench/text/bench_inputs.h"

#include "platform/base/cyrillic_codec.h"
#include "platform/base/utf8_codec.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Bumped whenever the generator changes, so that old inputs are not taken for new ones.
constexpr int generatorVersion = 1;

fs::path cacheFolder() {
    return benchInputFolder();
}

// The first bytes of a file (all of them for 0).
std::string readBytes(const fs::path& from, std::size_t prefixBytes) {
    std::string bytes;
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot read " + from.string());
    bytes.resize(prefixBytes ? prefixBytes : fs::file_size(from));
    // Shrinks to what was really read, so a file shorter than the prefix gives all its bytes and
    // no zero filling.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return bytes;
}

void writeBytes(const fs::path& to, const std::string& bytes, int repeats) {
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool written = out != nullptr;
    for (int i = 0; written && i < repeats; ++i)
        written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs even after a failed write, and its result counts because buffered bytes may
    // reach the file only then.
    if (!out || std::fclose(out) != 0 || !written)
        throw std::runtime_error("cannot write " + to.string());
}

// A part of the text, or the text repeated: the 400 MB input is written from one copy of it.
void derive(const fs::path& from, const fs::path& to, std::size_t prefixBytes, int repeats) {
    std::string bytes = readBytes(from, prefixBytes);
    // Drops the line cut in two by the prefix, so the result is usually a little under the size
    // asked for. With no line end at all, rfind gives npos, npos + 1 is 0, and the result is
    // empty.
    if (prefixBytes) bytes.resize(bytes.rfind('\n') + 1);
    writeBytes(to, bytes, repeats);
}

} // namespace

fs::path benchInputFolder() {
    fs::path folder;
    if (const char* data = std::getenv("QUILL_BENCH_DATA"))
        folder = data;
    else if (const char* cache = std::getenv("XDG_CACHE_HOME"))
        folder = fs::path(cache) / "quill-bench";
    else if (const char* home = std::getenv("HOME"))
        folder = fs::path(home) / ".cache/quill-bench";
    else
        folder = fs::temp_directory_path() / "quill-bench";
    fs::create_directories(folder);
    return folder;
}

namespace {

// Words of letters with single blanks between them and now and then a tab.
void appendText(std::string& out, std::size_t length, std::mt19937_64& random) {
    std::uniform_int_distribution<int> pick(0, 99);
    for (std::size_t i = 0; i < length; ++i) {
        int r = pick(random);
        // Out of 100 draws, 4 give a tab, 14 a blank and 82 a letter: 18 gives 's', 26 gives 'a'.
        out += r < 4 ? '\t' : r < 18 ? ' ' : char('a' + r % 26);
    }
}

// Russian words in code page 1251: lower-case letters (0xE0..0xFF) and now and then a capital,
// with blanks, commas and now and then a tab between them.
void appendRussian(std::string& out, std::size_t length, std::mt19937_64& random) {
    std::uniform_int_distribution<int> pick(0, 99), letter(0, 31);
    for (std::size_t i = 0; i < length; ++i) {
        int r = pick(random);
        // Tabs take 2 draws of 100, blanks 14, commas 2, capitals (0xC0..0xDF) 3 and small letters
        // 79. Only letters draw a second number, so a changed threshold alters all the text after
        // it as well.
        out += r < 2    ? '\t'
               : r < 16 ? ' '
               : r < 18 ? ','
               : r < 21 ? char(0xC0 + letter(random))
                        : char(0xE0 + letter(random));
    }
}

void generate(BenchInput input, const fs::path& file) {
    // The partial file lies in the same folder as the final one, so the rename stays within one
    // file system and replaces the name in one step.
    fs::path partial = file;
    partial += ".partial";
    switch (input) {
    case BenchInput::russianUtf8: {
        const std::string bytes = readBytes(benchInputFile(BenchInput::russianCp1251), 0);
        std::string encoded(utf8::encodedCapacity(bytes.size()), '\0');
        // The buffer starts at the capacity the codec asks for and is cut to the length encode
        // returns.
        encoded.resize(utf8::encode(bytes.data(), bytes.size(), encoded.data()));
        writeBytes(partial, encoded, 1);
        fs::rename(partial, file);
        return;
    }
    case BenchInput::russian2Cp1251: {
        const std::string bytes = readBytes(benchInputFile(BenchInput::russianCp1251), 0);
        writeBytes(partial, bytes + bytes, 1);
        fs::rename(partial, file);
        return;
    }
    case BenchInput::russian2Koi8r:
    case BenchInput::russian2Cp866: {
        std::string bytes = readBytes(benchInputFile(BenchInput::russian2Cp1251), 0);
        const auto& codec = cyrillic::singleByteCodec(input == BenchInput::russian2Koi8r
                                                          ? cyrillic::FileCoding::koi8r
                                                          : cyrillic::FileCoding::cp866);
        // Encodes in place, which works because both codings use one byte for a character.
        cyrillic::encode(codec, bytes.data(), bytes.size(), bytes.data());
        writeBytes(partial, bytes, 1);
        fs::rename(partial, file);
        return;
    }
    case BenchInput::russian2Utf16: {
        const std::string bytes = readBytes(benchInputFile(BenchInput::russian2Cp1251), 0);
        // Two bytes for the mark and two for each character, since every character of code page
        // 1251 fits one UTF-16 unit: 10 bytes become 22.
        std::string encoded(2 + 2 * bytes.size(), '\0');
        encoded[0] = utf16::littleEndianMark[0];
        encoded[1] = utf16::littleEndianMark[1];
        utf16::encode(bytes.data(), bytes.size(), encoded.data() + 2, false);
        writeBytes(partial, encoded, 1);
        fs::rename(partial, file);
        return;
    }
    case BenchInput::text1MB:
        derive(benchInputFile(BenchInput::text), partial, 1'000'000, 1);
        fs::rename(partial, file);
        return;
    case BenchInput::text10MB:
        derive(benchInputFile(BenchInput::text), partial, 10'000'000, 1);
        fs::rename(partial, file);
        return;
    case BenchInput::text400MB:
        // A prefix of 0 takes the whole text, which is then written 4 times.
        derive(benchInputFile(BenchInput::text), partial, 0, 4);
        fs::rename(partial, file);
        return;
    // The inputs that have no source file go on to the random generator below.
    default:
        break;
    }
    // The seed depends on the enumerator's position, so reordering BenchInput changes the contents
    // under an unchanged file name; raise generatorVersion then. The distributions are left to the
    // standard library, so another library may give other bytes from the same seed.
    std::mt19937_64 random(0x51C0FFEE + int(input));
    std::string content;
    switch (input) {
    case BenchInput::text: {
        // Lines average 45 bytes of body, 1.35 of trailing blanks and 2 of line end, about 97 MB
        // in all, so the string does not have to grow and be copied.
        content.reserve(110'000'000);
        std::uniform_int_distribution<int> body(0, 90), trailing(1, 8), chance(0, 9);
        for (int line = 0; line < 2'000'000; ++line) {
            appendText(content, std::size_t(body(random)), random);
            // Three lines in ten get 1 to 8 trailing characters, about seven in ten of them blanks
            // and the rest tabs.
            if (chance(random) < 3)
                for (int n = trailing(random); n > 0; --n)
                    content += chance(random) < 7 ? ' ' : '\t';
            content += "\r\n";
        }
        break;
    }
    case BenchInput::russianCp1251: {
        // About 1.4 million lines of 37.5 + 0.4 + 2 bytes on average, near 56 MB.
        content.reserve(60'000'000);
        std::uniform_int_distribution<int> body(0, 75), chance(0, 9);
        for (int line = 0; line < 1'400'000; ++line) {
            appendRussian(content, std::size_t(body(random)), random);
            if (chance(random) < 2) content += "  ";
            content += "\r\n";
        }
        break;
    }
    case BenchInput::hugeLine:
        content.reserve(100'000'000);
        appendText(content, 100'000'000, random);
        break;
    case BenchInput::emptyLines:
        for (int line = 0; line < 10'000'000; ++line)
            content += "\r\n";
        break;
    default:
        break;
    }
    writeBytes(partial, content, 1);
    // Comes last: if writeBytes throws, the final name does not exist and the next request starts
    // afresh.
    fs::rename(partial, file);
}

} // namespace

// These names are part of the cached files' names and are what benchInputNamed matches. Changing
// one leaves the old file behind and makes a new one.
const char* nameOf(BenchInput input) {
    switch (input) {
    case BenchInput::text:
        return "text";
    case BenchInput::hugeLine:
        return "huge_line";
    case BenchInput::emptyLines:
        return "empty_lines";
    case BenchInput::text1MB:
        return "text_1mb";
    case BenchInput::text10MB:
        return "text_10mb";
    case BenchInput::text400MB:
        return "text_400mb";
    case BenchInput::russianCp1251:
        return "russian_cp1251";
    case BenchInput::russianUtf8:
        return "russian_utf8";
    case BenchInput::russian2Cp1251:
        return "russian2_cp1251";
    case BenchInput::russian2Koi8r:
        return "russian2_koi8r";
    case BenchInput::russian2Cp866:
        return "russian2_cp866";
    case BenchInput::russian2Utf16:
        return "russian2_utf16";
    }
    return "?";
}

bool benchInputNamed(const char* name, BenchInput& input) {
    // A new input has to be added to this list as well, or it cannot be found by name.
    for (BenchInput each :
         {BenchInput::text, BenchInput::hugeLine, BenchInput::emptyLines, BenchInput::text1MB,
          BenchInput::text10MB, BenchInput::text400MB, BenchInput::russianCp1251,
          BenchInput::russianUtf8, BenchInput::russian2Cp1251, BenchInput::russian2Koi8r,
          BenchInput::russian2Cp866, BenchInput::russian2Utf16})
        if (std::string_view(name) == nameOf(each)) {
            input = each;
            return true;
        }
    // input keeps its old value when nothing matches.
    return false;
}

fs::path benchInputFile(BenchInput input) {
    // BenchInput::text at version 1 gives "text-v1.txt".
    fs::path file = cacheFolder() /
                    (std::string(nameOf(input)) + "-v" + std::to_string(generatorVersion) + ".txt");
    // The first request may take long and may make the source inputs too, so ask for the file
    // before any timing starts.
    if (!fs::exists(file)) generate(input, file);
    return file;
}

fs::path benchOutputFile(const std::string& name) {
    // Only forms the path and creates no file there. The prefix keeps it apart from the inputs,
    // and the same name gives the same path each time.
    return cacheFolder() / ("out-" + name);
}
