// Printing: one page drawn by the view on a printer whose logical units are the screen's,
// headless to a PDF file, from the print dialog, in preview and after Print Setup.

#include "tests/platform/afx_program_fixture.h"

#include <cstdio>

#include "platform/framework/ids.h"
#include "platform/testing/pdf_tools.h"

namespace fs = std::filesystem;

namespace {

// The first row and column holding a dark pixel of page 1 rendered at the screen's 96 dpi.
std::pair<int, int> firstInk(const fs::path& pdf) {
    const fs::path stem = pdf.parent_path() / "page";
    pdftools::output("pdftoppm -r 96 -gray -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                     stem.string() + "'");
    const std::string image = readFile(stem.string() + ".pgm");
    int width = 0, height = 0, maximum = 0, consumed = 0;
    if (std::sscanf(image.c_str(), "P5 %d %d %d%n", &width, &height, &maximum, &consumed) != 3)
        return {-1, -1};
    const unsigned char* pixels =
        reinterpret_cast<const unsigned char*>(image.data()) + consumed + 1;
    int top = -1, left = width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * width + x] < 128) {
                if (top < 0) top = y;
                left = std::min(left, x);
            }
    return {top, left};
}

} // namespace

TEST(Printing, ToAPdfFileWorksWithoutADisplay) {
    if (!pdftools::available()) GTEST_SKIP() << "needs poppler-utils";
    const fs::path folder = scratchFolder("printpdf");
    const fs::path text = writeFile(folder / "lines.txt", "First line\nSecond line");
    const fs::path pdf = folder / "out.pdf";
    MinimalProgram program({L"--print-to", text.wstring(), pdf.wstring()});
    // The print switches end the program once the page is printed.
    EXPECT_FALSE(program.started);
    EXPECT_EQ(program.app.exitCode, 0);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdftools::pageCount(pdf), 1);
    const std::string words = pdftools::output("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(words.find("Minimal view: lines.txt"), std::string::npos);
    EXPECT_NE(words.find("Second line"), std::string::npos);
    // Logical units are the screen's: the title drawn at (8, 8) lands 8 pixels of 96 dpi
    // inside the half-inch margins (48 pixels), as on the screen.
    const auto [top, left] = firstInk(pdf);
    EXPECT_NEAR(left, 48 + 8, 2);
    EXPECT_NEAR(top, 48 + 8, 4);
}

TEST(Printing, WithoutAPrinterSaysSoAndEndsWithAFailure) {
    if (hasDefaultPrinter()) GTEST_SKIP() << "this system has a printer";
    const fs::path text = writeFile(scratchFolder("noprinter") / "x.txt", "x");
    // A run that only prints shows no dialog that could wait for an answer.
    testing::internal::CaptureStderr();
    MinimalProgram program({L"--print", text.wstring()});
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(program.started);
    EXPECT_EQ(program.app.exitCode, 1);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_NE(error.find("No printer is installed"), std::string::npos) << error;
}

TEST(Printing, FromTheMenuPrintsWhatThePrintDialogChose) {
    if (!pdftools::available()) GTEST_SKIP() << "needs poppler-utils";
    const fs::path pdf = scratchFolder("printmenu") / "menu.pdf";
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    TestDialogs::choose(pdf.wstring());
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_PRINT));
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::Print);
    EXPECT_EQ(pdftools::pageCount(pdf), 1);
    // Cancelled: nothing is printed.
    fs::remove(pdf);
    TestDialogs::cancel();
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_PRINT));
    EXPECT_FALSE(fs::exists(pdf));
}

TEST(Printing, PrintSetupChoosesThePrinterOfLaterJobs) {
    if (!pdftools::available()) GTEST_SKIP() << "needs poppler-utils";
    const fs::path pdf = scratchFolder("printsetup") / "setup.pdf";
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    TestDialogs::choose(pdf.wstring());
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_PRINT_SETUP));
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::PrintSetup);
    TestDialogs::press(IDOK); // the print dialog, as Print Setup left it
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_PRINT));
    EXPECT_EQ(pdftools::pageCount(pdf), 1);
}

TEST(Printing, PreviewShowsThePage) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    TestDialogs::cancel();
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_PRINT_PREVIEW));
    const TestDialogs::Shown preview = TestDialogs::last();
    EXPECT_EQ(preview.kind, TestDialogs::Shown::PrintPreview);
    EXPECT_EQ(preview.text, L"pages 1");
}
