// A pasted text made into lines, on one thread and on several: the pieces the threads take
// each start a line, so a CR LF across a piece's end, a tab at a piece's start and a pair of
// surrogates give the lines a plain reading of the whole text gives, and so do the lines built
// between the first and the last. LANG=C: the lines are
// code page 1251 bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/text/text_line.h"
#include "editor/view/pasted_text.h"

namespace {

// The units the tests' texts are made of, and the byte each stands for (-1: the code page
// lacks it).
struct Unit {
    char16_t unit;
    int byte;
};
constexpr Unit alphabet[] = {
    {u'a', 'a'},  {u'b', 'b'},  {u'x', 'x'},  {u'y', 'y'},    {u' ', ' '},    {u'\t', 0},
    {u'\r', 0},   {u'\n', 0},   {u'\0', ' '}, {0x0401, 0xA8}, {0x0451, 0xB8}, {0x2116, 0xB9},
    {0x2603, -1}, {0xD83D, -1}, {0xDE00, -1}, // a pair when they come in this order, alone
                                              // otherwise
};

int byteOf(char16_t unit) {
    for (const Unit& u : alphabet)
        if (u.unit == unit) return u.byte;
    return -1;
}

struct Converted {
    std::vector<std::string> lines;
    std::int64_t missing = 0;
    std::vector<std::string> middle; // the lines between the first and the last, trimmed
};

std::string trimmedLine(std::string line) {
    while (!line.empty() && isBlankByte(line.back()))
        line.pop_back();
    return line;
}

// The rules read plainly, a unit at a time over the whole text.
Converted plainReading(const std::u16string& text, int firstCol) {
    Converted out;
    std::string line;
    int col0 = firstCol;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out.lines.push_back(line);
            line.clear();
            col0 = 0;
        } else if (unit == u'\t') {
            line.append(std::size_t(8 - (col0 + int(line.size())) % 8), ' ');
        } else {
            if (unit == 0xD83D && i + 1 < text.size() && text[i + 1] == 0xDE00) ++i;
            const int byte = byteOf(unit);
            if (byte < 0) ++out.missing;
            line += byte < 0 ? ' ' : char(byte);
        }
    }
    out.lines.push_back(line);
    for (std::size_t i = 1; i + 1 < out.lines.size(); ++i)
        out.middle.push_back(trimmedLine(out.lines[i]));
    return out;
}

Converted converted(const std::u16string& text, int firstCol, int threads) {
    PastedText pasted;
    EXPECT_TRUE(pasted.convert(text, firstCol, {}, threads));
    Converted out{{}, pasted.missing(), {}};
    out.lines.resize(pasted.lineCount());
    out.lines.front() = pasted.firstLine();
    out.lines.back() = pasted.lastLine();
    TextList middle;
    pasted.takeMiddleLines(middle);
    for (const L2ListHeader* node = middle.header.next; node != &middle.header; node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        out.middle.emplace_back(line->text, std::size_t(line->length));
    }
    return out;
}

void expectPlainReading(const std::u16string& text, int firstCol, const char* what) {
    const Converted plain = plainReading(text, firstCol);
    for (int threads : {1, 3, 8}) {
        const Converted got = converted(text, firstCol, threads);
        EXPECT_EQ(got.missing, plain.missing) << what << " on " << threads << " threads";
        ASSERT_EQ(got.lines.size(), plain.lines.size()) << what << " on " << threads;
        EXPECT_TRUE(got.lines.front() == plain.lines.front()) << what << ": the first line";
        EXPECT_TRUE(got.lines.back() == plain.lines.back()) << what << ": the last line";
        ASSERT_EQ(got.middle.size(), plain.middle.size()) << what << " on " << threads;
        for (std::size_t i = 0; i < plain.middle.size(); ++i)
            ASSERT_TRUE(got.middle[i] == plain.middle[i])
                << what << ": built line " << i + 1 << " differs on " << threads << " threads";
    }
}

// Pieces enough for every thread.
constexpr std::size_t longText = 3 << 20;

TEST(PastedText, ReadsLikeTheWholeTextAtEveryEndOfAPiece) {
    struct Case {
        const char* what;
        std::u16string around; // put at each place where a piece may end
    };
    const Case cases[] = {
        {"a CR LF", u"x\r\ny"},
        {"a CR alone", u"x\ry"},
        {"an LF alone", u"x\ny"},
        {"a tab starting a line", u"\n\tx\t"},
        {"a CR then a tab", u"\r\tab"},
        {"a pair of surrogates", u"\n\xD83D\xDE00\xD83D"},
        {"lines that end together", u"\r\r\n\n\r"},
    };
    const std::size_t piece = PastedText::pieceUnits;
    for (const Case& c : cases)
        // The first piece's length falls before the units, on each of them, and after them.
        for (std::size_t shift = 0; shift <= c.around.size() + 1; ++shift) {
            std::u16string text(piece - shift, u'a');
            text += c.around;
            text.append(piece, u'b');
            text += c.around;
            for (int firstCol : {0, 5})
                expectPlainReading(text, firstCol, c.what);
        }
}

TEST(PastedText, ReadsRandomTextsLikeTheWholeText) {
    std::mt19937 random(1251);
    for (int round = 0; round < 3; ++round) {
        std::u16string text;
        const std::size_t size = round == 0 ? 1000 : longText;
        while (text.size() < size) {
            // Runs of plain letters with every other unit among them.
            if (random() % 4 == 0)
                text += alphabet[random() % std::size(alphabet)].unit;
            else
                text.append(random() % 60, u'a');
        }
        expectPlainReading(text, int(random() % 10), "random");
    }
    expectPlainReading(u"", 3, "empty");
    expectPlainReading(u"\n", 0, "one line end");
}

TEST(PastedText, StopsWhenTheProgressSaysSoAndToldHowFarItGot) {
    const std::u16string text(longText, u'\n');
    for (int threads : {1, 4}) {
        PastedText pasted;
        std::vector<std::int64_t> told;
        const bool done = pasted.convert(
            text, 0,
            [&](std::int64_t done, std::int64_t total) {
                EXPECT_EQ(total, std::int64_t(text.size()));
                told.push_back(done);
                return told.size() < 3;
            },
            threads);
        EXPECT_FALSE(done) << threads;
        ASSERT_EQ(told.size(), 3u) << threads;
        EXPECT_LT(told[0], told[1]);
        EXPECT_LT(told[1], told[2]);
        EXPECT_LT(told[2], std::int64_t(text.size()));
    }
}

} // namespace
