// The framework's own ways of replacing the text (a file from the command line or the shell,
// a dropped file, the recent-file menu) ask the save query first while the text is changed,
// with the Open command's answers: Yes shows Save As, No replaces, Cancel keeps the text; a
// Yes whose Save As is cancelled or fails keeps it too. Whatever replaces the text, the new
// one starts at its top.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/testing/harness.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace {

enum class Route { OpenDocumentFile, RecentFile, Drop, ShellOpen, CommandLine };

constexpr std::array routeNames{"OpenDocumentFile", "RecentFile", "Drop", "ShellOpen",
                                "CommandLine"};

// Hands path to the instance listening at socketPath as a second instance started with
// --shell-open would, and lets the instance open it.
void sendShellOpen(const std::wstring& socketPath, const std::wstring& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s",
                  toFileSystemPath(socketPath).c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string body = toFileSystemPath(path);
    std::string request = "AFXOPEN1";
    for (int shift : {24, 16, 8, 0})
        request += char((std::uint32_t(body.size()) >> shift) & 0xFF);
    request += body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // The instance answers, then opens the file once its loop is idle.
    std::string reply;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reply.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        TestDriver::pump();
        char buffer[16];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) reply.append(buffer, std::size_t(got));
        if (got == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
    EXPECT_EQ(reply, "OK\n");
    for (int i = 0; i < 20; ++i) {
        TestDriver::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PrintTo(Route route, std::ostream* os) {
    *os << routeNames[std::size_t(route)];
}

std::string routeName(const ::testing::TestParamInfo<Route>& info) {
    return routeNames[std::size_t(info.param)];
}

class FrameworkRoutes : public EditorTest, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (GetParam() == Route::ShellOpen) listenForTheShell();
        writeBytes(folder / "a.txt", "old a\r\n");
        writeBytes(folder / "b.txt", "bee\r\n");
        document()->splitPath(widePath(folder / "a.txt").c_str());
        setText("one\ntw|o\n");
        document()->textEdited();
    }
    void replaceWithB() {
        const std::wstring b = widePath(folder / "b.txt");
        switch (GetParam()) {
        case Route::OpenDocumentFile:
            app->OpenDocumentFile(b.c_str());
            break;
        case Route::RecentFile:
            app->AddToRecentFileList(b.c_str());
            AfxRunCommand(*frame(), ID_FILE_MRU_FILE1);
            break;
        case Route::Drop:
            frame()->onFileDropped(b.c_str());
            break;
        case Route::ShellOpen:
            sendShellOpen(shellSocket, b);
            break;
        case Route::CommandLine: {
            app->arguments = {b};
            CCommandLineInfo commandLine;
            app->ParseCommandLine(commandLine);
            app->ProcessShellCommand(commandLine);
            break;
        }
        }
        TestDriver::pump();
    }
    std::vector<std::string> lines() const { return linesOf(document()->lines); }

    // The shell's requests come to a socket in a runtime folder of this test's own, so that
    // tests running side by side never hand their files to one another.
    void listenForTheShell() {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        const std::string kept = previous ? previous : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        app->EnableShellOpen();
        shellSocket = shellOpenSocketPath(*app);
        if (previous)
            ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    ScratchFolder folder;
    ScratchFolder runtime;
    std::wstring shellSocket;
};

TEST_P(FrameworkRoutes, CancelKeepsTheChangedText) {
    TestDialogs::press(IDCANCEL);
    replaceWithB();
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->pathName, widePath(folder / "a.txt"));
}

TEST_P(FrameworkRoutes, NoReplacesTheTextWithoutSaving) {
    TestDialogs::press(1000);
    replaceWithB();
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(readBytes(folder / "a.txt"), "old a\r\n");
}

TEST_P(FrameworkRoutes, YesShowsSaveAsThenReplacesTheText) {
    TestDialogs::press(IDOK);
    TestDialogs::choose(widePath(folder / "kept.txt"));
    replaceWithB();
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::shown()[1].title, L"Save a text");
    EXPECT_EQ(readBytes(folder / "kept.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
}

TEST_P(FrameworkRoutes, YesThenACancelledSaveAsKeepsTheChangedText) {
    TestDialogs::press(IDOK);
    TestDialogs::cancel();
    replaceWithB();
    EXPECT_EQ(dialogsShown(), (std::vector<std::wstring>{L"Save a text?", L"Save a text"}));
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_EQ(text(), "one\ntw|o\n");
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->pathName, widePath(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt"), "old a\r\n");
}

TEST_P(FrameworkRoutes, YesWithASaveAsThatFailsKeepsTheChangedText) {
    TestDialogs::press(IDOK);
    TestDialogs::choose(widePath(folder / "new.txt"));
    TestDialogs::press(IDOK); // the write error's message
    {
        const faults::FailWrites fullDisk(folder.path(), 3, ENOSPC);
        replaceWithB();
    }
    EXPECT_EQ(dialogsShown(),
              (std::vector<std::wstring>{L"Save a text?", L"Save a text", L"Write error"}));
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_EQ(text(), "one\ntw|o\n");
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->pathName, widePath(folder / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.txt"));
}

// A long text scrolled to its end, then replaced: the caret and the viewport start at the top,
// and what is typed goes into the new text's first line, not onto a line of blanks far below.
TEST_P(FrameworkRoutes, TheNewTextStartsAtItsTop) {
    std::string longText;
    for (int i = 0; i < 150; ++i)
        longText += "line " + std::to_string(i) + "\n";
    setText(longText + std::string(300, 'w') + "\n|");
    document()->changesDropped();
    key("Ctrl+End");
    key("Up");
    key("End");
    ASSERT_EQ(view()->caret().caretRow, 150);
    ASSERT_EQ(view()->caret().caretCol, 300);
    ASSERT_GT(view()->viewport().topRow, 0);
    ASSERT_GT(view()->viewport().leftCol, 0);

    replaceWithB();
    ASSERT_EQ(lines(), std::vector<std::string>{"bee"});
    EXPECT_EQ(view()->caret().caretRow, 0);
    EXPECT_EQ(view()->caret().caretCol, 0);
    EXPECT_EQ(view()->viewport().topRow, 0);
    EXPECT_EQ(view()->viewport().leftCol, 0);
    key("x");
    EXPECT_EQ(text(), "x|bee\n");
}

TEST_P(FrameworkRoutes, UnchangedTextIsReplacedWithoutAsking) {
    document()->changesDropped();
    replaceWithB();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
}

INSTANTIATE_TEST_SUITE_P(Every, FrameworkRoutes,
                         ::testing::Values(Route::OpenDocumentFile, Route::RecentFile, Route::Drop,
                                           Route::ShellOpen, Route::CommandLine),
                         routeName);

} // namespace
