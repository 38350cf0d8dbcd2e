// A failed load never costs the user the text they had. Whether the Open command or one of the
// framework's routes reads the file, a file that cannot be read (missing, a folder, a FIFO, no
// permission, removed while the dialog was open, a read error at any byte, a text too large for
// the 32-bit sizes, memory running out part of the way) leaves the text, its path, its flags,
// the title and the view as they were, and a message names the file and the reason. A Save
// afterwards writes the old text to the old file.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <optional>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"
#include "tests/view/view_fixture.h"

namespace {

namespace fs = std::filesystem;

enum class Route { OpenCommand, OpenDocumentFile, RecentFile, Drop };
constexpr std::array routeNames{"OpenCommand", "OpenDocumentFile", "RecentFile", "Drop"};

// Everything a failed load must leave as it was.
struct Kept {
    std::string text; // with the caret marked
    std::wstring pathName, folderName, fileName, title, caption, pane;
    bool changed, saved, named;
    int leftCol, topRow;
    friend bool operator==(const Kept&, const Kept&) = default;
};

void PrintTo(const Kept& k, std::ostream* os) {
    *os << '"' << k.text << "\" path " << toFileSystemPath(k.pathName) << " title "
        << toFileSystemPath(k.title) << " caption " << toFileSystemPath(k.caption) << " pane "
        << toFileSystemPath(k.pane) << " flags " << k.changed << k.saved << k.named << " viewport "
        << k.leftCol << "," << k.topRow;
}

const std::string oldBytes = "old\r\ntext\r\n";
const std::string bigBytes = [] {
    std::string bytes;
    for (int i = 0; bytes.size() < 200'000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    return bytes;
}();

class FailedLoad : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(folder / "old.txt", oldBytes);
        writeBytes(folder / "secret.txt", "hidden\n");
        ::chmod((folder / "secret.txt").c_str(), 0);
        writeBytes(folder / "vanishing.txt", "gone\n");
        fs::create_directory(folder / "dir");
        ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
        writeBytes(folder / "big.txt", bigBytes);
        // A line of 2^31 bytes and more; sparse, so it takes no room on the disk.
        writeBytes(folder / "huge.txt", "");
        fs::resize_file(folder / "huge.txt", (std::uintmax_t(1) << 31) + 10);
        writeBytes(folder / "long-line.txt", std::string(4 << 20, 'w') + "\n");

        // The text of old.txt, opened and then looked at.
        setText("old\nte|xt\n");
        CQuillDoc& doc = *document();
        doc.splitPath(pathOf("old.txt").c_str());
        doc.SetTitle(doc.pathName.c_str());
        doc.textWritten();
        view()->setViewportOrigin(1, 1);
        frame()->SetWindowText(L"start");
        frame()->SetMessageText(L"start");
        TestDriver::pump();
        before = kept();
        TestDialogs::reset();
    }

    std::wstring pathOf(const char* file) const { return widePath(folder / file); }

    Kept kept() const {
        const CQuillDoc& doc = *document();
        return {text(),
                doc.pathName,
                doc.folderName,
                doc.fileName,
                doc.GetTitle(),
                frame()->GetWindowText(),
                messageText(),
                doc.textChanged,
                doc.textSaved,
                doc.hasFileName,
                view()->viewport().leftCol,
                view()->viewport().topRow};
    }

    // Loads file by route, answering the message that follows a failure. With vanish the file
    // goes once it was chosen: while the Open dialog is open, after it entered the recent-file
    // list, just before it is dropped.
    void load(Route route, const char* file, bool vanish = false) {
        const std::wstring path = pathOf(file);
        const fs::path gone = folder / file;
        switch (route) {
        case Route::OpenCommand:
            if (vanish) TestDialogs::whileOpen([gone] { fs::remove(gone); });
            TestDialogs::choose(path);
            TestDialogs::press(IDOK);
            view()->OnFileOpen();
            break;
        case Route::OpenDocumentFile:
            if (vanish) fs::remove(gone);
            TestDialogs::press(IDOK);
            app->OpenDocumentFile(path.c_str());
            break;
        case Route::RecentFile:
            app->AddToRecentFileList(path.c_str());
            if (vanish) fs::remove(gone);
            TestDialogs::press(IDOK);
            AfxRunCommand(*frame(), ID_FILE_MRU_FILE1);
            break;
        case Route::Drop:
            if (vanish) fs::remove(gone);
            TestDialogs::press(IDOK);
            frame()->onFileDropped(path.c_str());
            break;
        }
        TestDriver::pump();
    }

    // The one message the failure showed (after the Open dialog, for the Open command).
    std::wstring messageShown(Route route) const {
        std::vector<std::wstring> shown = dialogsShown();
        if (route == Route::OpenCommand && !shown.empty() &&
            shown.front() == L"Open a file with plain text")
            shown.erase(shown.begin());
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_TRUE(TestDialogs::allAnswered());
        return shown.empty() ? std::wstring() : shown.front();
    }

    // Everything is as it was, and a Save writes the old text over the old file.
    void expectNothingLost() {
        EXPECT_EQ(kept(), before);
        EXPECT_TRUE(listIsSound(document()->lines));
        TestDialogs::reset();
        view()->OnFileSave();
        TestDriver::pump();
        EXPECT_EQ(TestDialogs::shownCount(), 0u);
        EXPECT_EQ(readBytes(folder / "old.txt"), oldBytes);
    }

    ScratchFolder folder;
    Kept before;
};

enum class Inject { nothing, vanish, readError, memory };

struct LoadFault {
    const char* name;
    const char* file;
    Inject inject = Inject::nothing;
    off_t at = 0; // readError: the byte of the file where reading fails
    // The message, {} standing for the file's full path: of the Open command, of the
    // framework's routes.
    const char* openMessage;
    const char* frameworkMessage;
};

void PrintTo(const LoadFault& f, std::ostream* os) {
    *os << f.name;
}

std::wstring withPath(const char* message, const std::wstring& path) {
    std::wstring text(message, message + std::strlen(message));
    if (auto at = text.find(L"{}"); at != std::wstring::npos) text.replace(at, 2, path);
    return text;
}

constexpr const char* readErrorMessage = "An error occurred while reading {}.\nInput/output error.";

const LoadFault loadFaults[] = {
    {"AMissingFile", "missing.txt", Inject::nothing, 0,
     "Cannot open {}: no such file or directory.",
     "Cannot open file {}.\nNo such file or directory."},
    {"AFolder", "dir", Inject::nothing, 0, "Cannot open {}: it is a folder.",
     "Cannot open file {}.\nIs a directory."},
    {"AFifo", "fifo", Inject::nothing, 0, "Cannot open {}: it is not a regular file.",
     "Cannot open file {}.\nNo such device."},
    {"AFileWithoutReadPermission", "secret.txt", Inject::nothing, 0,
     "Cannot open {}: permission denied.", "Cannot open file {}.\nPermission denied."},
    {"AFileRemovedOnceChosen", "vanishing.txt", Inject::vanish, 0,
     "Cannot open {}: no such file or directory.",
     "Cannot open file {}.\nNo such file or directory."},
    {"AReadErrorAtTheFirstByte", "big.txt", Inject::readError, 0,
     "Cannot open {}: input/output error.", readErrorMessage},
    {"AReadErrorAtByte5", "big.txt", Inject::readError, 5, "Cannot open {}: input/output error.",
     readErrorMessage},
    {"AReadErrorAtByte70000", "big.txt", Inject::readError, 70000,
     "Cannot open {}: input/output error.", readErrorMessage},
    {"AReadErrorAtTheLastByte", "big.txt", Inject::readError, off_t(bigBytes.size() - 1),
     "Cannot open {}: input/output error.", readErrorMessage},
    {"ALineOfTwoToTheThirtyFirstBytes", "huge.txt", Inject::nothing, 0,
     "Cannot open {}: it is larger than 2 GB, the most a text can hold.",
     "An error occurred while reading {}.\nFile too large."},
    {"MemoryRunningOutPartOfTheWay", "long-line.txt", Inject::memory, 0,
     "Cannot open {}: there is not enough memory for its text.",
     "An error occurred while reading {}.\nCannot allocate memory."},
};

class FailedLoads : public FailedLoad,
                    public ::testing::WithParamInterface<std::tuple<Route, LoadFault>> {};

TEST_P(FailedLoads, KeepTheTextAndNameTheFileAndTheReason) {
    const auto& [route, fault] = GetParam();
    const char* expected = route == Route::OpenCommand ? fault.openMessage : fault.frameworkMessage;
    if (!expected) GTEST_SKIP() << "no such fault on this route";
    const std::string fileBytes = fault.file == std::string("big.txt") ? bigBytes : "";
    {
        const PermissionChecksOn asUser; // root would read the unreadable file
        std::optional<faults::FailReads> reads;
        std::optional<faults::AllocationCeiling> ceiling;
        if (fault.inject == Inject::readError) reads.emplace(folder / fault.file, fault.at);
        // The line needs 4 MiB in one piece; a megabyte is what is left.
        if (fault.inject == Inject::memory) ceiling.emplace(std::size_t(1) << 20);
        load(route, fault.file, fault.inject == Inject::vanish);
    }
    EXPECT_EQ(messageShown(route), withPath(expected, pathOf(fault.file)));
    expectNothingLost();
    if (!fileBytes.empty()) {
        EXPECT_EQ(readBytes(folder / fault.file), fileBytes);
    }
    if (route == Route::OpenCommand) {
        EXPECT_TRUE(app->recentFiles().empty());
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Route, LoadFault>>& info) {
    return std::string(routeNames[std::size_t(std::get<0>(info.param))]) + "_" +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Every, FailedLoads,
                         ::testing::Combine(::testing::Values(Route::OpenCommand,
                                                              Route::OpenDocumentFile,
                                                              Route::RecentFile, Route::Drop),
                                            ::testing::ValuesIn(loadFaults)),
                         caseName);

// Ten million lines: an allocation that fails at the five millionth line loses nothing, and
// with memory enough the same file opens whole.
class TenMillionLines : public FailedLoad, public ::testing::WithParamInterface<Route> {};

TEST_P(TenMillionLines, RunningOutHalfWayKeepsTheTextAndWithMemoryEnoughTheFileOpens) {
    constexpr int lineCount = 10'000'000;
    writeBytes(folder / "ten-million.txt", std::string(lineCount, '\n'));
    {
        const faults::FailAllocation fault(lineCount / 2);
        load(GetParam(), "ten-million.txt");
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(messageShown(GetParam()),
              withPath(GetParam() == Route::OpenCommand
                           ? "Cannot open {}: there is not enough memory for its text."
                           : "An error occurred while reading {}.\nCannot allocate memory.",
                       pathOf("ten-million.txt")));
    expectNothingLost();

    TestDialogs::reset();
    load(GetParam(), "ten-million.txt");
    EXPECT_EQ(document()->lines.count, lineCount);
    EXPECT_EQ(document()->pathName, pathOf("ten-million.txt"));
    EXPECT_EQ(readBytes(folder / "old.txt"), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Routes, TenMillionLines,
                         ::testing::Values(Route::OpenCommand, Route::OpenDocumentFile),
                         [](const auto& info) {
                             return std::string(routeNames[std::size_t(info.param)]);
                         });

} // namespace
