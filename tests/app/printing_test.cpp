// Printing the text: every line, wrapped at the page's width, on as many pages as it needs,
// black on white; from the command line, the print dialog (with a page range) and the preview.

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/base/codepage.h"
#include "platform/base/crt.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/harness.h"
#include "platform/testing/pdf_tools.h"
#include "tests/app/quill_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& text) {
    // Cuts at spaces alone, so tabs stay. A text of nothing but spaces has to return early, as
    // substr would throw for a start of npos. With "  ab " first is 2 and the last match is 3, so
    // two characters are taken from 2.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The printed rows of each page, as pdftotext lays them out, without their outer blanks.
std::vector<std::vector<std::string>> printedPages(const fs::path& pdf) {
    // Starts with one open page, so pages.back() is valid for the first row.
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream text(pdftools::output("pdftotext -layout '" + pdf.string() + "' -"));
    std::string row;
    while (std::getline(text, row)) {
        for (std::size_t feed; (feed = row.find('\f')) != std::string::npos;) {
            if (feed > 0) pages.back().push_back(trimmed(row.substr(0, feed)));
            pages.emplace_back();
            row.erase(0, feed + 1);
        }
        if (!row.empty()) pages.back().push_back(trimmed(row));
    }
    // The feed after the last page has opened one page too many. Dropping empty pages at the end
    // also drops real blank ones, so a blank print gives an empty result and its pages must be
    // counted with pdftools::pageCount.
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

std::string utf8(const std::wstring& text) {
    return toFileSystemPath(text);
}

// 121 lines: plain ones, Cyrillic ones and every tenth far longer than a page is wide.
std::vector<std::wstring> sampleLines() {
    std::vector<std::wstring> lines;
    for (int i = 1; i <= 121; ++i) {
        std::wstring line = L"Line " + std::to_wstring(i);
        if (i % 10 == 0) {
            line += L" long:";
            for (int word = 0; word < 40; ++word)
                line += L" w" + std::to_wstring(i) + L"-" + std::to_wstring(word);
        } else if (i % 7 == 0) {
            line += L" Съешь же ещё этих мягких французских булок, да выпей чаю";
        } else {
            line += L" plain text";
        }
        lines.push_back(line);
    }
    return lines;
}

std::string fileBytes(const std::vector<std::wstring>& lines) {
    std::string bytes;
    for (const std::wstring& line : lines) {
        // Code page 1251 takes one byte a character, so the line's length is also the size of the
        // buffer. The lengths are passed explicitly, and no terminating null is written.
        std::string encoded(line.size(), '\0');
        WideCharToMultiByte(1251, 0, line.c_str(), int(line.size()), encoded.data(),
                            int(encoded.size()), nullptr, nullptr);
        bytes += encoded + "\r\n";
    }
    return bytes;
}

// The rows a page `cols` cells wide prints the lines in, without their outer blanks.
std::vector<std::string> wrappedRows(const std::vector<std::wstring>& lines, std::size_t cols) {
    std::vector<std::string> rows;
    // The test for col == 0 gives an empty line its one row, while a line of exactly cols
    // characters gets no empty second row. Pieces are cut before the conversion to UTF-8, so a
    // Cyrillic letter counts as one cell. cols must not be 0, or the loop would never end.
    for (const std::wstring& line : lines)
        for (std::size_t col = 0; col == 0 || col < line.size(); col += cols)
            rows.push_back(trimmed(utf8(line.substr(col, cols))));
    return rows;
}

class Printing : public QuillTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run.
        if (!pdftools::available()) GTEST_SKIP() << "needs poppler-utils";
        text = makeFile("printed.txt", fileBytes(lines));
        pdf = fs::path(text).replace_extension(".pdf");
        // A PDF left by an earlier run would hide a print that wrote nothing.
        fs::remove(pdf);
    }

    std::vector<std::wstring> lines = sampleLines();
    fs::path text, pdf;
};

TEST_F(Printing, TheCommandLinePrintsEveryLineWrappedAtThePageWidthOnAsManyPagesAsItNeeds) {
    // start returns false here because the program prints and ends without staying open. exitCode
    // is filled in by stop, so it can be checked only afterwards.
    EXPECT_FALSE(start({L"--print-to", wide(text), wide(pdf)}));
    stop();
    EXPECT_EQ(exitCode, 0);
    const auto pages = printedPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> printed;
    for (const auto& page : pages)
        printed.insert(printed.end(), page.begin(), page.end());
    // The rows are the text's lines cut into pieces as wide as the page, whatever that is.
    std::size_t cols = 0;
    // Looks for the narrowest width that reproduces every printed row, so the test needs no
    // knowledge of the font or margins. The long lines tell the widths apart, since each is cut at
    // different places as the width changes.
    for (std::size_t width = 20; width <= 300 && cols == 0; ++width)
        if (wrappedRows(lines, width) == printed) cols = width;
    ASSERT_NE(cols, 0u) << "not the text wrapped at any width:\n"
                        << testing::PrintToString(printed);
    EXPECT_GE(cols, 80u) << "a page of A4 holds at least 80 columns";
    const std::vector<std::string> expected = wrappedRows(lines, cols);
    // Every page but the last is full, and no row is left over for another page.
    const std::size_t perPage = pages.front().size();
    // Division rounded up: 130 rows at 60 a page would give (130 + 59) / 60 = 3 pages.
    EXPECT_EQ(pdftools::pageCount(pdf), int((expected.size() + perPage - 1) / perPage));
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        EXPECT_EQ(pages[i].size(), perPage) << "page " << i + 1;
    for (const std::string& row : printed)
        EXPECT_EQ(row.find("End of text"), std::string::npos);
}

TEST_F(Printing, PagesAreBlackOnWhiteWithoutTheScreensBackgroundOrCaret) {
    EXPECT_FALSE(start({L"--print-to", wide(text), wide(pdf)}));
    stop();
    const fs::path stem = pdf.parent_path() / "printed-page";
    // With -singlefile the image is named after the stem alone, without a page number, which is
    // the name read below.
    pdftools::output("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                     stem.string() + "'");
    const std::string image = bytesOf(stem.string() + ".ppm");
    int width = 0, height = 0, maximum = 0, consumed = 0;
    // sscanf does not count %n among its results, hence 3 for the three numbers. consumed is then
    // the offset just past the header, and a single whitespace byte separates that from the
    // pixels.
    ASSERT_EQ(std::sscanf(image.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &consumed), 3);
    const auto* pixels = reinterpret_cast<const unsigned char*>(image.data()) + consumed + 1;
    int coloured = 0, dark = 0;
    for (int i = 0; i < width * height; ++i) {
        const int r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2];
        // Smoothed edges of black text are grey, with nearly equal channels, so they pass. A pixel
        // of (200, 200, 180) has a spread of 20 and counts as coloured.
        if (std::max({r, g, b}) - std::min({r, g, b}) > 16) ++coloured;
        if (r < 100) ++dark;
    }
    EXPECT_EQ(coloured, 0) << "no caret colour, no tinted background";
    EXPECT_GT(dark, 0) << "the text is on the page";
    EXPECT_EQ(pixels[0], 255) << "the page's corner is white paper";
}

TEST_F(Printing, ThePrintDialogsPageRangePrintsOnlyThosePages) {
    ASSERT_TRUE(start({wide(text)}));
    TestDialogs::choose(pdf.wstring());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT));
    // The whole print is the reference for the ranges. It must have exactly three pages for the
    // case that runs past the end to select just the last one.
    const auto all = printedPages(pdf);
    ASSERT_EQ(all.size(), 3u);
    struct RangeCase {
        int from, to;
        std::vector<std::size_t> pages; // of the whole print, from 0
    };
    // The dialog counts pages from 1 and the expected indices from 0, so pages 2 to 3 are all[1]
    // and all[2].
    const RangeCase cases[] = {
        {2, 2, {1}},
        {2, 3, {1, 2}},
        {3, 99, {2}}, // past the last page: up to it
        {1, 1, {0}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pages " << c.from << " to " << c.to);
        // Without this, a print that wrote nothing would be compared with the previous case's
        // file.
        fs::remove(pdf);
        TestDialogs::choosePages(pdf.wstring(), c.from, c.to);
        ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT));
        const auto printed = printedPages(pdf);
        ASSERT_EQ(printed.size(), c.pages.size());
        for (std::size_t i = 0; i < printed.size(); ++i)
            EXPECT_EQ(printed[i], all[c.pages[i]]);
    }
}

TEST_F(Printing, PrintSetupsPaperOrientationGivesWiderRowsAndFewerOfThemAPage) {
    ASSERT_TRUE(start({wide(text)}));
    TestDialogs::choose(pdf.wstring());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT));
    const auto portrait = printedPages(pdf);
    // Print Setup is given the same path, so the portrait file has to go before the landscape one
    // is read from there.
    fs::remove(pdf);
    TestDialogs::chooseLandscape(pdf.wstring());
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT_SETUP));
    TestDialogs::press(IDOK); // the print dialog, as Print Setup left it
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT));
    const auto landscape = printedPages(pdf);
    ASSERT_FALSE(portrait.empty());
    ASSERT_FALSE(landscape.empty());
    // A4 is 595 by 842 points, and landscape puts the longer side first.
    EXPECT_NE(pdftools::output("pdfinfo '" + pdf.string() + "'").find("842 x 595"),
              std::string::npos);
    EXPECT_LT(landscape.front().size(), portrait.front().size());
    // The first long line's first row holds more of it.
    const auto firstLong = [](const std::vector<std::string>& page) {
        for (const std::string& row : page)
            if (row.starts_with("Line 10 long:")) return row.size();
        // A page without that row gives 0, so a landscape page that lacks it fails the comparison.
        return std::size_t(0);
    };
    EXPECT_GT(firstLong(landscape.front()), firstLong(portrait.front()));
}

TEST_F(Printing, PreviewShowsEveryPage) {
    ASSERT_TRUE(start({wide(text)}));
    // The preview is closed unanswered; its page count is still in the record of shown dialogs,
    // and matches the three pages of a real print.
    TestDialogs::cancel();
    ASSERT_TRUE(chooseMenuItem(frame(), ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::PrintPreview);
    EXPECT_EQ(TestDialogs::last().text, L"pages 3");
}

TEST_F(Printing, AnEmptyTextPrintsOneBlankPage) {
    const fs::path empty = makeFile("empty.txt", "");
    EXPECT_FALSE(start({L"--print-to", wide(empty), wide(pdf)}));
    stop();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(pdftools::pageCount(pdf), 1);
    // No rows at all, which printedPages reports as no pages; the count above shows that the sheet
    // exists.
    EXPECT_TRUE(printedPages(pdf).empty());
}

TEST_F(Printing, ASwitchThatPrintsNeverWaitsInADialogAndFailsOnTheStandardError) {
    const fs::path missing = text.parent_path() / "missing.txt";
    // Two runs name a text that does not exist, one with a PDF to write and one for the default
    // printer; the third has a good text but an unknown printer.
    const std::vector<std::wstring> runs[] = {
        {L"--print-to", wide(missing), wide(pdf)},
        {L"--print", wide(missing)},
        {L"--print-to", wide(text), L"no-such-printer"},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // Capturing begins before start and ends before stop, so the message must come from the
        // printing attempt and not from the shutdown.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start(arguments));
        const std::string error = testing::internal::GetCapturedStderr();
        stop();
        // start resets the dialog record, so this count belongs to the current run alone.
        EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no dialog, not even one answered";
        EXPECT_EQ(exitCode, 1);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(pdf));
    }
}

} // namespace
