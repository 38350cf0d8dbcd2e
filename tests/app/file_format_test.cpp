// What a text is written in, as the user's start and locale decide it: --line-ends for the file
// named on the command line, and the locale's encoding for the texts that have none of their
// own (a new text, a file of ASCII only, a missing file named on the command line). Each test
// names the locale it runs in.

#include "tests/app/quill_fixture.h"

#include <locale.h> // whether a locale is installed here

#include <filesystem>
#include <string>

#include "editor/app/resource_ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/scratch_home.h"

namespace {

using FileFormat = QuillTest;

const std::string zhe1251 = "\xE6";
const std::string zheUtf8 = "\xD0\xB6";

struct LineEndsRow {
    const char* name;
    const wchar_t* switchText;
    std::string file;
    std::string saved; // after typing "!" at the end of the first line
};

const LineEndsRow lineEndsRows[] = {
    {"LfForACrLfFile", L"--line-ends=lf", "a\r\nb\r\n", "a!\nb\n"},
    {"CrLfForAnLfFile", L"--line-ends=crlf", "a\nb\n", "a!\r\nb\r\n"},
    {"LfAsItsOwnValue", L"--line-ends=LF", "a\nb", "a!\nb\n"},
    {"CrLfForACrLfFile", L"--line-ends=CRLF", "a\r\nb\r\n", "a!\r\nb\r\n"},
};

class LineEndsSwitch : public QuillTest, public ::testing::WithParamInterface<LineEndsRow> {};

TEST_P(LineEndsSwitch, SavesTheNamedFileWithTheLineEndsAsked) {
    ScopedLocale locale("C");
    const LineEndsRow& row = GetParam();
    const auto path = makeFile(std::string(row.name) + ".txt", row.file);
    ASSERT_TRUE(start({row.switchText, wide(path)}));
    key("End");
    type(L"!");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Switch, LineEndsSwitch, ::testing::ValuesIn(lineEndsRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFormat, LineEndsGiveAMissingFileTheirs) {
    ScopedLocale locale("C");
    const auto path = makeFile("placeholder", "").parent_path() / "to-be-lf.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(start({L"--line-ends", L"lf", wide(path)}));
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), L"CP1251 LF");
    type(L"x");
    key("Enter");
    type(L"y");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), "x\ny\n");
}

TEST_F(FileFormat, LineEndsOtherThanTheTwoAreAWrongCommandLine) {
    for (const wchar_t* wrong : {L"--line-ends=cr", L"--line-ends"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start({wrong, L"x.txt"})) << std::string(wrong, wrong + 12);
        stop();
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 2);
        EXPECT_NE(error.find("--line-ends"), std::string::npos) << error;
    }
}

// The same Russian letter typed into a new text, an ASCII file and a missing file named on the
// command line, under each locale the system has.
struct LocaleRow {
    const char* name;
    const char* locale;
    std::string written; // the letter zhe as the text's encoding writes it
    const wchar_t* pane;
};

const LocaleRow localeRows[] = {
    {"C", "C", zhe1251, L"CP1251 CR LF"},
    {"Posix", "POSIX", zhe1251, L"CP1251 CR LF"},
    {"CUtf8", "C.UTF-8", zheUtf8, L"UTF-8 CR LF"},
    {"CUtf8LowerCase", "C.utf8", zheUtf8, L"UTF-8 CR LF"},
    {"Ru1251", "ru_RU.CP1251", zhe1251, L"CP1251 CR LF"},
    {"RuUtf8", "ru_RU.UTF-8", zheUtf8, L"UTF-8 CR LF"},
};

bool localeExists(const char* name) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr));
    if (locale == locale_t(nullptr)) return false;
    freelocale(locale);
    return true;
}

class LocaleEncoding : public QuillTest, public ::testing::WithParamInterface<LocaleRow> {
protected:
    void SetUp() override {
        if (!localeExists(GetParam().locale))
            GTEST_SKIP() << GetParam().locale << " is not installed here";
    }
};

TEST_P(LocaleEncoding, ANewTextTakesTheLocalesEncoding) {
    const LocaleRow& row = GetParam();
    ScopedLocale locale(row.locale);
    ASSERT_TRUE(start());
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), row.pane);
    type(L"\x0436");
    const auto path = makeFile("placeholder", "").parent_path() / "new-text.txt";
    std::filesystem::remove(path);
    TestDialogs::choose(wide(path));
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), row.written + "\r\n");
}

TEST_P(LocaleEncoding, AnAsciiFileTakesTheLocalesEncodingAndKeepsItsLineEnds) {
    const LocaleRow& row = GetParam();
    ScopedLocale locale(row.locale);
    const auto path = makeFile("ascii.txt", "plain\n");
    ASSERT_TRUE(start({wide(path)}));
    key("End");
    type(L" \x0436");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), "plain " + row.written + "\n");
}

TEST_P(LocaleEncoding, AMissingNamedFileTakesTheLocalesEncoding) {
    const LocaleRow& row = GetParam();
    ScopedLocale locale(row.locale);
    const auto path = makeFile("placeholder", "").parent_path() / "missing.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(start({wide(path)}));
    type(L"\x0436");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), row.written + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Locale, LocaleEncoding, ::testing::ValuesIn(localeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a UTF-8 locale a file with bytes above 0x7F is still found out from them, and the
// switches still choose.
TEST_F(FileFormat, AUtf8LocaleLeavesACodePageFileAndTheSwitchesAsTheyWere) {
    ScopedLocale locale("C.UTF-8");
    const auto cp1251 = makeFile("cp1251.txt", "\xCF\xF0\xE8\r\n");
    ASSERT_TRUE(start({wide(cp1251)}));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    stop();
    const auto ascii = makeFile("forced.txt", "plain\n");
    ASSERT_TRUE(start({L"--encoding=cp1251", wide(ascii)}));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    stop();
    const auto missing = makeFile("placeholder", "").parent_path() / "forced-missing.txt";
    std::filesystem::remove(missing);
    ASSERT_TRUE(start({L"--encoding=cp1251", wide(missing)}));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
}

} // namespace
