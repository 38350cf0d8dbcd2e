// The file named on the command line: read in the encoding --encoding names, and, when it does
// not exist yet in a folder that does, an empty text of that name that Save writes there.

#include "tests/app/quill_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/testing/dialogs.h"

namespace {

using CommandLine = QuillTest;

const std::string privetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";

TEST_F(CommandLine, AMissingFileInAFolderStartsAnEmptyTextSavedThereWithoutAsking) {
    const auto path = makeFile("placeholder", "").parent_path() / "notes-to-be.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(start({wide(path)}));
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(document()->lines.count, 0);
    EXPECT_TRUE(document()->hasFileName);
    EXPECT_EQ(document()->pathName, wide(path));
    EXPECT_EQ(document()->GetTitle(), wide(path));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    type(L"\x0436");
    key("Ctrl+S");
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no Save As dialog";
    EXPECT_EQ(bytesOf(path), "\xE6\r\n");
}

// Printing a file that is not there is a failure, as before: nothing to print.
TEST_F(CommandLine, AMissingFileToPrintFails) {
    const auto folder = makeFile("placeholder", "").parent_path();
    std::filesystem::remove(folder / "not-there.txt");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(start({L"--print-to", wide(folder / "not-there.txt"), wide(folder / "out.pdf")}));
    stop();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

TEST_F(CommandLine, EncodingUtf8MakesAMissingFileAUtf8Text) {
    const auto path = makeFile("placeholder", "").parent_path() / "new-utf8.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(start({L"--encoding=utf-8", wide(path)}));
    EXPECT_EQ(document()->encoding, TextEncoding::utf8);
    EXPECT_EQ(document()->GetTitle(), wide(path) + L" (UTF-8)");
    type(L"\x0436");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), "\xD0\xB6\r\n");
}

struct Forced {
    const char* name;
    const wchar_t* switchText;
    std::string file;
    TextEncoding encoding;
    std::string firstLine;
    const wchar_t* notice;
};

const Forced forcedRows[] = {
    {"Cp1251KeepsAUtf8FilesBytes", L"--encoding=cp1251", privetUtf8 + "\n", TextEncoding::cp1251,
     privetUtf8, nullptr},
    {"Utf8MakesAnAsciiFileUtf8", L"--encoding=utf-8", "plain\n", TextEncoding::utf8, "plain",
     nullptr},
    {"Utf8ReadsAUtf8File", L"--encoding=UTF-8", privetUtf8 + "\n", TextEncoding::utf8, privet1251,
     nullptr},
    {"Utf8OnACp1251FileSaysItIsNot", L"--encoding=utf-8", privet1251 + "\n", TextEncoding::cp1251,
     privet1251, L"is not valid UTF-8"},
};

class ForcedEncoding : public QuillTest, public ::testing::WithParamInterface<Forced> {};

TEST_P(ForcedEncoding, ReadsTheNamedFileAsAsked) {
    const Forced& row = GetParam();
    const auto path = makeFile(std::string(row.name) + ".txt", row.file);
    ASSERT_TRUE(start({row.switchText, wide(path)}));
    TestDriver::pump();
    EXPECT_EQ(document()->encoding, row.encoding);
    ASSERT_GT(document()->lines.count, 0);
    const auto* first = static_cast<const TextLine*>(document()->lines.header.next);
    EXPECT_EQ(std::string(first->text, std::size_t(first->length)), row.firstLine);
    const std::vector<std::wstring> shown = dialogsShown();
    if (row.notice) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(row.notice), std::wstring::npos) << shown[0];
    } else {
        EXPECT_TRUE(shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, ForcedEncoding, ::testing::ValuesIn(forcedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLine, AnEncodingOtherThanTheTwoIsAWrongCommandLine) {
    for (const wchar_t* wrong : {L"--encoding=koi8-r", L"--encoding"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start({wrong, L"x.txt"})) << std::string(wrong, wrong + 10);
        stop();
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 2);
        EXPECT_NE(error.find("--encoding"), std::string::npos) << error;
    }
}

} // namespace
