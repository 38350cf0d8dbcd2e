// The file named on the command line: read in the encoding --encoding names, and, when it does
// not exist yet in a folder that does, an empty text of that name that Save writes there.

#include "tests/app/quill_fixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "platform/testing/scratch_home.h"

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

// What the command line asks belongs to the file it names alone: a file that reaches the window
// before that one is read (after the first paint), dropped there say, is read as any file is,
// and the named one still as asked.
TEST_F(CommandLine, AFileOpenedBeforeTheNamedOneIsReadAsAnyFile) {
    const auto named = makeFile("named.txt", privetUtf8 + "\n");
    const auto dropped = makeFile("dropped.txt", privetUtf8 + "\n");
    TestDialogs::reset();
    app = std::make_unique<CQuillApp>();
    TestDriver::init();
    ASSERT_TRUE(AfxWinInit(*app, {L"--encoding=cp1251", wide(named)}));
    ASSERT_TRUE(frameOpen());
    ASSERT_FALSE(document()->hasFileName) << "the named file is read after the first paint";
    ASSERT_NE(app->OpenDocumentFile(wide(dropped).c_str()), nullptr);
    EXPECT_EQ(document()->encoding, TextEncoding::utf8);
    TestDriver::pump();
    EXPECT_EQ(document()->pathName, wide(named));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
}

// Typed into a file of another code page, the characters are saved in it; one that code page
// lacks is refused, naming its line, and the file stays as it was.
TEST_F(CommandLine, TypingIntoAKoi8rFileSavesKoi8rAndRefusesWhatItLacks) {
    const auto path = makeFile("typed-koi8r.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    ASSERT_TRUE(start({L"--encoding=koi8-r", wide(path)}));
    TestDriver::pump();
    EXPECT_EQ(document()->GetTitle(), wide(path) + L" (KOI8-R)");
    type(L"\x0436");
    key("Ctrl+S");
    EXPECT_EQ(bytesOf(path), "\xD6\xF0\xD2\xC9\xD7\xC5\xD4\n");
    key("End");
    key("Return");
    type(L"\x20AC"); // the euro sign: code page 1251 has it, KOI8-R not
    key("Ctrl+S");
    const std::vector<std::wstring> shown = dialogsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L"Line 2 holds a character that KOI8-R lacks"), std::wstring::npos)
        << shown[0];
    EXPECT_EQ(bytesOf(path), "\xD6\xF0\xD2\xC9\xD7\xC5\xD4\n");
    EXPECT_TRUE(document()->textChanged);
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
    {"Koi8rReadsAKoi8rFile", L"--encoding=KOI8-R", "\xF0\xD2\xC9\xD7\xC5\xD4\n",
     TextEncoding::koi8r, privet1251, nullptr},
    {"Koi8uReadsAKoi8uFile", L"--encoding=koi8-u", "\xBD\n", TextEncoding::koi8u, "\xA5", nullptr},
    {"Cp866ReadsADosFile", L"--encoding=cp866", "\x8F\xE0\xA8\xA2\xA5\xE2\n", TextEncoding::cp866,
     privet1251, nullptr},
    {"Iso88595ReadsAnIsoFile", L"--encoding=iso-8859-5", "\xBF\xE0\xD8\xD2\xD5\xE2\n",
     TextEncoding::iso88595, privet1251, nullptr},
    {"MacCyrillicReadsAMacFile", L"--encoding=Mac-Cyrillic", "\x8F\xF0\xE8\xE2\xE5\xF2\n",
     TextEncoding::macCyrillic, privet1251, nullptr},
    {"Utf16WithoutAMarkIsLittleEndian", L"--encoding=utf-16", std::string("\x1F\x04\n\0", 4),
     TextEncoding::utf16leWithoutMark, "\xCF", nullptr},
    {"Utf16TakesTheOrderOfItsMark", L"--encoding=UTF-16", std::string("\xFE\xFF\x04\x1F\0\n", 6),
     TextEncoding::utf16be, "\xCF", nullptr},
    {"Koi8rWithABoxCharacterKeepsTheBytes", L"--encoding=koi8-r", "\xF0\x80\n",
     TextEncoding::cp1251, "\xF0\x80", L"This text is written in KOI8-R, but line 1 holds"},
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

TEST_F(CommandLine, AnEncodingNotAmongTheSwitchsWordsIsAWrongCommandLine) {
    for (const wchar_t* wrong : {L"--encoding=koi8", L"--encoding=utf-16le", L"--encoding"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(start({wrong, L"x.txt"})) << std::string(wrong, wrong + 10);
        stop();
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 2);
        EXPECT_NE(error.find("--encoding"), std::string::npos) << error;
    }
}

// A file the shell's open request hands to a running Quill is opened as that file named on its
// command line: in the encoding asked there, and a name yet to be made starts an empty text.
struct HandedOver {
    const char* name;
    std::vector<std::wstring> switches;
    const char* file; // null: the file does not exist yet
    TextEncoding encoding;
    const char* titleEnd;
    std::string saved; // the bytes Save writes after typing "ж" (an LF file keeps its LF)
};

const HandedOver handedOverRows[] = {
    {"Utf8File",
     {},
     "\xD0\x9F\xD1\x80\n",
     TextEncoding::utf8,
     " (UTF-8)",
     "\xD0\xB6\xD0\x9F\xD1\x80\n"},
    {"Utf8FileAsCp1251",
     {L"--encoding=cp1251"},
     "\xD0\x9F\xD1\x80\n",
     TextEncoding::cp1251,
     ".txt",
     "\xE6\xD0\x9F\xD1\x80\n"},
    {"AsciiAsUtf8",
     {L"--encoding=utf-8"},
     "ab\n",
     TextEncoding::utf8,
     " (UTF-8)",
     "\xD0\xB6"
     "ab\n"},
    {"MissingFile", {}, nullptr, TextEncoding::cp1251, ".txt", "\xE6\r\n"},
    {"MissingFileAsUtf8",
     {L"--encoding=utf-8"},
     nullptr,
     TextEncoding::utf8,
     " (UTF-8)",
     "\xD0\xB6\r\n"},
    // A switch this Quill does not know (another version's) costs the request only the switch.
    {"UnknownSwitch",
     {L"--colour=red"},
     "ab\n",
     TextEncoding::cp1251,
     ".txt",
     "\xE6"
     "ab\n"},
};

void PrintTo(const HandedOver& row, std::ostream* os) {
    *os << row.name;
}

class HandedOverFile : public QuillTest, public ::testing::WithParamInterface<HandedOver> {
protected:
    // The channel lives in a runtime folder of this test's own: tests running side by side
    // never hand their files to one another.
    void SetUp() override {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        kept_ = previous ? previous : "";
        hadRuntime_ = previous != nullptr;
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        stop();
        if (hadRuntime_)
            ::setenv("XDG_RUNTIME_DIR", kept_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Sends the request as a second instance would and lets this one open the file.
    void handOver(const std::filesystem::path& path, const std::vector<std::wstring>& switches) {
        const int socket = beginShellOpen(*app, wide(path), switches);
        ASSERT_GE(socket, 0);
        for (int i = 0; i < 50; ++i) {
            TestDriver::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(finishShellOpen(socket, 1000), "OK\n");
        for (int i = 0; i < 50; ++i) {
            TestDriver::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    ScratchFolder runtime_{"quill-runtime"};
    std::string kept_;
    bool hadRuntime_ = false;
};

TEST_P(HandedOverFile, OpensAsTheCommandLineWould) {
    const HandedOver& row = GetParam();
    auto path = makeFile("placeholder", "").parent_path() / (std::string(row.name) + ".txt");
    if (row.file)
        path = makeFile(std::string(row.name) + ".txt", row.file);
    else
        std::filesystem::remove(path);
    ASSERT_TRUE(start());
    handOver(path, row.switches);
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no message, no dialog";
    EXPECT_EQ(document()->pathName, wide(path));
    EXPECT_EQ(document()->encoding, row.encoding);
    const std::wstring title = document()->GetTitle();
    const std::wstring end(row.titleEnd, row.titleEnd + std::strlen(row.titleEnd));
    EXPECT_TRUE(title.ends_with(end)) << std::string(title.begin(), title.end());
    type(L"\x0436");
    key("Ctrl+S");
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no Save As dialog";
    EXPECT_EQ(bytesOf(path), row.saved);
}

// A request whose open the user cancelled at the save query leaves nothing behind: the same
// file opened later by another route is read as any file is.
TEST_F(HandedOverFile, ACancelledOneLeavesNoEncodingForALaterOpen) {
    const auto path = makeFile("later.txt", "ab\n");
    ASSERT_TRUE(start());
    type(L"x");
    TestDialogs::press(IDCANCEL);
    handOver(path, {L"--encoding=utf-8"});
    EXPECT_EQ(TestDialogs::shownCount(), 1u) << "the save query";
    EXPECT_NE(document()->pathName, wide(path));
    TestDialogs::press(1000); // No: go on without saving
    app->OpenDocumentFile(wide(path).c_str());
    TestDriver::pump();
    EXPECT_EQ(document()->pathName, wide(path));
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
}

INSTANTIATE_TEST_SUITE_P(ShellOpen, HandedOverFile, ::testing::ValuesIn(handedOverRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
