/*
 * Checks how text is split into lines on loading and joined again on saving, through a C stream
 * and through a CFile. Tables pair raw bytes with expected lines, and the helpers run each row
 * through one or both routes, which agree except on byte 26 and on read errors. Failures come from
 * a MemoryFile told when to fail, from a folder opened as a stream and from /dev/full. Tests that
 * expect an exception also compare the block pool's live count, which the whole process shares, so
 * the lists and readers must be gone before the second count.
 */
#include "editor/text/block_pool.h"
#include "editor/text/line_reader.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"
#include "tests/text/text_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace textsupport;
using namespace std::string_literals;

namespace {

// Needed because byte 26 ends the input of a stream but is ordinary text in a file. Rows about
// that byte come in pairs, one for each route.
enum class Route { both, stream, file };

struct AcceptedForm {
    const char* name;
    // Rows with a NUL use the s suffix, as a plain literal would be cut at the first NUL. Some
    // literals are split after \x1a because a following c, d, a or b would be read as another hex
    // digit.
    std::string bytes;
    Lines lines;
    Route route = Route::both;
};

// A CR is held back until the next byte is known: before LF it is dropped, otherwise it joins the
// line and takes a column. So "a\r\tb" has two columns before the tab, which adds six blanks to
// reach 8. A lone final CR makes no line, but a second one pushes the first into the line, which
// trimming then empties. Trimming comes before the cut at the first NUL: "ab \0cd" ends in "cd",
// nothing is trimmed, and "ab " keeps its blank.
const AcceptedForm acceptedForms[] = {
    {"an empty file gives no lines", "", {}},
    {"a text without line end is one line", "abc", {"abc"}},
    {"an LF ends a line", "abc\n", {"abc"}},
    {"two LFs give an empty second line", "abc\n\n", {"abc", ""}},
    {"a lone LF is one empty line", "\n", {""}},
    {"LFs alone give empty lines", "\n\n\n", {"", "", ""}},
    {"CR LF ends a line", "abc\r\ndef\r\n", {"abc", "def"}},
    {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
    {"a final CR is dropped", "abc\r", {"abc"}},
    {"a CR before CR LF goes as trailing white space", "abc\r\r\n", {"abc"}},
    {"two final CRs leave a line emptied by trimming", "\r\r", {""}},
    {"a lone CR is no line", "\r", {}},
    {"a tab fills to the next stop", "a\tb", {"a       b"}},
    {"a leading tab is eight spaces", "\tx", {"        x"}},
    {"a tab at a stop is eight spaces", "abcdefgh\tx", {"abcdefgh        x"}},
    {"tabs count from the start of the line", "x\ty\tz", {"x       y       z"}},
    {"a kept CR takes a column", "a\r\tb", {"a\r      b"}},
    {"a kept CR can reach a stop", "abcdef\r\tb", {"abcdef\r b"}},
    {"trailing blanks go", "abc   \n", {"abc"}},
    {"a line of blanks becomes empty", "   \n", {""}},
    {"every kind of white space goes at the end", "a \t\v\f\r\n", {"a"}},
    {"trailing tabs go", "a\t\t\n", {"a"}},
    {"blanks after the last LF make an empty line", "abc\n   ", {"abc", ""}},
    {"a CR after the last LF makes no line", "abc\n\r", {"abc"}},
    {"a NUL ends what is kept", "ab\0cd\n"s, {"ab"}},
    {"trimming sees the bytes after a NUL", "ab \0cd\n"s, {"ab "}},
    {"a NUL keeps blanks before it", " \0 \n"s, {" "}},
    {"a lone NUL is an empty line", "\0"s, {""}},
    {"a NUL line is followed by the next lines", "ab\0\n\ncd"s, {"ab", "", "cd"}},
    {"a kept CR before a NUL stays", "a\r\0b\n"s, {"a\r"}},
    {"other bytes are stored unchanged", "\x80\xff\x01\x1b\xa0.\n", {"\x80\xff\x01\x1b\xa0."}},
    {"byte 26 ends a stream's input",
     "ab\x1a"
     "cd",
     {"ab"},
     Route::stream},
    {"byte 26 is text in a file",
     "ab\x1a"
     "cd",
     {"ab\x1a"
      "cd"},
     Route::file},
    {"byte 26 first gives no lines from a stream",
     "\x1a"
     "abc\n",
     {},
     Route::stream},
    {"byte 26 first is a line of a file",
     "\x1a"
     "abc\n",
     {"\x1a"
      "abc"},
     Route::file},
    {"a CR held back before byte 26 goes",
     "ab\r\x1a"
     "cd",
     {"ab"},
     Route::stream},
    {"a CR before byte 26 stays in a file",
     "ab\r\x1a"
     "cd",
     {"ab\r\x1a"
      "cd"},
     Route::file},
    {"byte 26 after a NUL still ends a stream", "a\0b\x1a\nc"s, {"a"}, Route::stream},
    {"byte 26 after a NUL is text in a file", "a\0b\x1a\nc"s, {"a", "c"}, Route::file},
};

TEST(TextFileReading, GivesTheLinesOfEveryAcceptedFormThroughBothRoutes) {
    for (const auto& form : acceptedForms) {
        SCOPED_TRACE(form.name);
        // A form marked both passes this test and the next one, so it must give the same lines by
        // either route.
        if (form.route != Route::file) {
            EXPECT_EQ(loadThroughStream(form.bytes), form.lines) << "through a stream";
        }
        if (form.route != Route::stream) {
            EXPECT_EQ(loadThroughFile(form.bytes), form.lines) << "through a file";
        }
    }
}

// The four lines have lengths 3, 0, 301 and 5000, so the capacities must be 4, 1, 302 and 5001.
// The first row of bytes holds a tab that expands and is trimmed again, which shows that the
// buffer is sized after trimming.
TEST(TextFileReading, StoresEveryLineInABufferOfExactlyItsLengthPlusOne) {
    std::FILE* stream = std::tmpfile();
    std::string content = "abc\t\r\n\nx" + std::string(300, 'y') + "  \n" + std::string(5000, 'z');
    std::fwrite(content.data(), 1, content.size(), stream);
    // C requires a repositioning call between writing to a stream and reading from it; this one
    // also goes back to the first byte.
    std::rewind(stream);
    TextList list;
    ASSERT_TRUE(list.load(stream));
    std::fclose(stream);
    ASSERT_EQ(list.count, 4);
    for (const L2ListHeader* node = list.header.next; node != &list.header; node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        EXPECT_EQ(line->capacity, line->length + 1);
        EXPECT_EQ(line->text[line->length], 0);
    }
}

TEST(TextFileReading, ReplacesTheListAndLeavesTheCursorAtTheEnd) {
    TextList list;
    append(list, {"old", "lines"});
    // Puts the cursor on an old line, so that its place at the end afterwards is the work of the
    // load. The end is the header itself, with an index equal to the count.
    list.moveTo(0);
    MemoryFile file("new\n");
    ASSERT_TRUE(list.load(&file));
    EXPECT_EQ(linesOf(list), (Lines{"new"}));
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.current, &list.header);
}

TEST(TextFileReading, ANullStreamOrFileReturnsFalseAndLeavesTheListUntouched) {
    TextList list;
    append(list, {"kept", "too"});
    list.moveTo(1);
    L2ListHeader* current = list.current;
    // load is overloaded for both pointer types, so a bare nullptr would be ambiguous.
    EXPECT_FALSE(list.load(static_cast<std::FILE*>(nullptr)));
    EXPECT_FALSE(list.load(static_cast<CFile*>(nullptr)));
    EXPECT_EQ(linesOf(list), (Lines{"kept", "too"}));
    EXPECT_EQ(list.current, current);
    EXPECT_EQ(list.currentIndex, 1);
}

TEST(TextFileReading, AStreamReadErrorEndsTheInputLikeItsEnd) {
    ScratchFolder folder;
    // Reading a folder through the C library fails at the first read.
    std::FILE* stream = std::fopen(folder.path().c_str(), "r");
    ASSERT_NE(stream, nullptr);
    TextList list;
    append(list, {"old"});
    // The result is true and the old line is gone, just as for an input of no bytes. The CFile
    // route differs: there the error leaves load as an exception.
    EXPECT_TRUE(list.load(stream));
    std::fclose(stream);
    EXPECT_EQ(list.count, 0);
}

TEST(TextFileReading, AFileReadErrorPassesThroughAndKeepsTheLinesReadBefore) {
    std::size_t before = blockpool::liveBlocks();
    {
        std::string content;
        for (int i = 0; i < 40; ++i)
            content += "line " + std::to_string(i) + "\n";
        MemoryFile file(content, 100);
        // Two reads of 100 bytes succeed and the third fails.
        file.failAfterReads = 2;
        TextList list;
        append(list, {"old"});
        try {
            list.load(&file);
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::hardIO);
        }
        Lines lines = linesOf(list);
        // 200 bytes were read: the lines complete within them, none of the old ones. Ten lines
        // of 7 bytes, then 16 of 8.
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines.front(), "line 0");
        EXPECT_EQ(lines.back(), "line 25");
        EXPECT_EQ(list.current, &list.header);
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

// The reader is driven directly so that it can be given tiny limits: first the number of lines,
// then the bytes in one line. Reaching a limit exactly is allowed, going past it throws, and lines
// finished before that stay in the list.
TEST(TextFileReading, FailsCleanlyBeyondTheLineCountAndLineSizeLimits) {
    std::size_t before = blockpool::liveBlocks();
    {
        TextList list;
        LineReader reader(list, LineReader::CtrlZ::isText, LineLimits{3, 100});
        EXPECT_THROW(reader.take("a\nb\nc\nd\ne\n", 10), std::length_error);
        EXPECT_EQ(linesOf(list), (Lines{"a", "b", "c"}));
    }
    {
        TextList list;
        LineReader reader(list, LineReader::CtrlZ::isText, LineLimits{10, 10});
        EXPECT_NO_THROW(reader.take("0123456789\n", 11));
        // Tabs count as what they expand to.
        EXPECT_THROW(reader.take("abcdefghi\t", 10), std::length_error);
        EXPECT_EQ(linesOf(list), (Lines{"0123456789"}));
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(TextFileWriting, PutsEveryLineThenCrLfAndBothWritersAgree) {
    struct Case {
        const char* name;
        Lines lines;
        std::string bytes;
    };
    const std::string longLine(70000, 'l');
    Lines many;
    std::string manyBytes;
    // The numbers have 34890 digits in all, and with 9000 line ends the output is 52890 bytes
    // long.
    for (int i = 0; i < 9000; ++i) {
        many.push_back(std::to_string(i));
        manyBytes += std::to_string(i) + "\r\n";
    }
    const Case cases[] = {
        {"a line and an empty one", {"abc", ""}, "abc\r\n\r\n"},
        {"no lines", {}, ""},
        {"one empty line", {""}, "\r\n"},
        {"bytes as stored", {"a\rb", "\x1a\xff\x80", "  x"}, "a\rb\r\n\x1a\xff\x80\r\n  x\r\n"},
        {"a line longer than the write buffer",
         {"x", longLine, "y"},
         "x\r\n" + longLine + "\r\ny\r\n"},
        {"many lines across buffer boundaries", many, manyBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextList list;
        append(list, c.lines);
        EXPECT_EQ(saveThroughStream(list), c.bytes);
        EXPECT_EQ(saveThroughFile(list), c.bytes);
        EXPECT_EQ(linesOf(list), c.lines); // saving never changes the list
    }
}

// The empty last line survives because its own CR LF is written, and nothing after the final LF
// means no further line. An empty list writes no bytes and so loads as no lines.
TEST(TextFileWriting, WhatWasWrittenLoadsBackAsTheSameLines) {
    TextList list;
    append(list, {"abc", ""});
    std::string bytes = saveThroughStream(list);
    EXPECT_EQ(loadThroughStream(bytes), (Lines{"abc", ""}));
    EXPECT_EQ(loadThroughFile(bytes), (Lines{"abc", ""}));
    TextList empty;
    EXPECT_EQ(loadThroughStream(saveThroughStream(empty)), Lines{});
}

TEST(TextFileWriting, AFileWriteErrorMakesTheSaveFalseAndKeepsWhatWasWritten) {
    TextList list;
    append(list, {std::string(50000, 'a'), std::string(50000, 'b')});
    MemoryFile failing;
    // One write succeeds and the next fails. The first carries 50002 bytes, the whole first line
    // with its CR LF and nothing of the second, so the lines are not split at this boundary.
    failing.failAfterWrites = 1;
    EXPECT_FALSE(list.save(&failing));
    EXPECT_FALSE(failing.written.empty());
    EXPECT_EQ(failing.written, std::string(50000, 'a') + "\r\n");

    MemoryFile failingAtOnce;
    // Here even the first write fails, for an output of just three bytes, so an error on such a
    // small text must also reach the result.
    failingAtOnce.failAfterWrites = 0;
    TextList small;
    append(small, {"x"});
    EXPECT_FALSE(small.save(&failingAtOnce));
}

TEST(TextFileWriting, AFullDiskMakesTheSaveFalseOnBothRoutes) {
    TextList list;
    append(list, {"short", "text"});
    std::FILE* stream = std::fopen("/dev/full", "w");
    ASSERT_NE(stream, nullptr);
    // The two lines make 13 bytes, which stdio would normally keep in its buffer without an error.
    // Save therefore has to flush before it can report the full disk.
    EXPECT_FALSE(list.save(stream)); // even when all of it fits in the stream's buffer
    std::fclose(stream);

    CFile file(L"/dev/full", CFile::modeWrite);
    EXPECT_FALSE(list.save(&file));
}

TEST(TextFileWriting, ANullStreamOrFileReturnsFalse) {
    TextList list;
    append(list, {"x"});
    EXPECT_FALSE(list.save(static_cast<std::FILE*>(nullptr)));
    EXPECT_FALSE(list.save(static_cast<CFile*>(nullptr)));
}

} // namespace
