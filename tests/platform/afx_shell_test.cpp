// Settings and the recent-file list across runs, the shell's open request from a second
// process, and the desktop entry of the document type.

#include "tests/platform/afx_program_fixture.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/framework/ids.h"
#include "platform/testing/scratch_home.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// The whole test binary runs with configuration, data and runtime folders of its own, made
// before the first setting is read and removed at its end: nothing here touches the real home.
struct IsolatedHome {
    IsolatedHome() : path(useScratchHome("afx-home")) {}
    ~IsolatedHome() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};
const IsolatedHome home;
const fs::path& isolatedHome = home.path;

const fs::path settingsFile = isolatedHome / "config" / "afxminimal" / "afxminimal.conf";
// Where earlier versions kept it.
const fs::path oldSettingsFolder =
    isolatedHome / "config" / "Local AppWizard-Generated Applications";
const fs::path oldSettingsFile = oldSettingsFolder / "AfxMinimal.conf";
const fs::path entryFile = isolatedHome / "data" / "applications" / "afxminimal.desktop";

// Pumps the test's event loop until the condition holds or the time is up.
template <class Condition> bool pumpUntil(Condition done, int milliseconds = 10000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        TestDriver::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

#ifdef AFX_MINIMAL_PROGRAM
// Starts the minimal program as another process with this one's environment (its display
// the tests' own, whether or not this process has made its application yet); 0 when it did not.
pid_t startInstance(const std::vector<std::string>& arguments) {
    TestDriver::useTestDisplay();
    std::vector<std::string> all = {AFX_MINIMAL_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

// The exit status of a started instance, while this process keeps handling its events; -1
// when it did not end in time (it is killed then).
int exitStatusOf(pid_t pid, int milliseconds = 20000) {
    if (pid <= 0) return -1;
    int status = 0;
    const bool ended =
        pumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, milliseconds);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the minimal program as another process while this one keeps handling its events;
// returns its exit status (-1 when it did not end in time).
int runSecondInstance(const std::vector<std::string>& arguments) {
    return exitStatusOf(startInstance(arguments));
}

// An instance that keeps running until the test is done with it.
struct RunningInstance {
    explicit RunningInstance(const std::vector<std::string>& arguments = {})
        : pid(startInstance(arguments)) {}
    ~RunningInstance() { kill(); }
    bool running() {
        if (pid <= 0) return false;
        if (::waitpid(pid, nullptr, WNOHANG) == 0) return true;
        pid = 0;
        return false;
    }
    // Ends it as a crash would (reaped, so its process id is no longer in use).
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }
    pid_t pid = 0;
};

std::string outputOf(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}
#endif

// A client of the instance's socket, written by hand: what a stranger could send.
int connectTo(const std::wstring& socketPath) {
    const std::string path(socketPath.begin(), socketPath.end());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string request(const std::string& path) {
    std::string bytes = "AFXOPEN1";
    const auto length = std::uint32_t(path.size());
    for (int shift : {24, 16, 8, 0})
        bytes += char((length >> shift) & 0xFF);
    return bytes + path;
}

// Sends bytes and reads until the instance closes the connection.
std::string talk(int fd, const std::string& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string reply;
    bool closed = false;
    pumpUntil(
        [&] {
            char buffer[64];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) reply.append(buffer, std::size_t(got));
            closed = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            return closed;
        },
        5000);
    ::close(fd);
    return reply;
}

// Waits for the instance to close the connection, reading and dropping what it sends.
bool closedByInstance(int fd, int milliseconds) {
    const bool closed = pumpUntil(
        [&] {
            char buffer[64];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        milliseconds);
    ::close(fd);
    return closed;
}

// The runtime folder replaced for a while.
struct RuntimeFolder {
    explicit RuntimeFolder(const fs::path& folder) : previous(std::getenv("XDG_RUNTIME_DIR")) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~RuntimeFolder() { ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1); }
    std::string previous;
};

// A socket file at path, bound and left behind as a crashed instance leaves it.
void leaveStaleSocket(const std::wstring& socketPath) {
    const std::string path(socketPath.begin(), socketPath.end());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
}

} // namespace

TEST(RecentFiles, SurviveARestart) {
    const fs::path folder = scratchFolder("recent");
    const fs::path first = writeFile(folder / "first.txt", "1");
    const fs::path second = writeFile(folder / "a&b.txt", "2");
    {
        MinimalProgram program({first.wstring()});
        ASSERT_TRUE(program.started);
        program.app.OpenDocumentFile(second.wstring().c_str());
    }
    ASSERT_TRUE(fs::exists(settingsFile));
    CMinimalApp restarted;
    restarted.shellRegistration = false;
    TestDialogs::forgetShown();
    ASSERT_TRUE(startProgram(restarted));
    const std::vector<std::wstring> expected = {second.wstring(), first.wstring()};
    EXPECT_EQ(restarted.recentFiles(), expected);
    const std::vector<std::wstring> menu =
        menuItemTexts(dynamic_cast<CFrameWnd*>(restarted.m_pMainWnd), 0);
    ASSERT_GE(menu.size(), 11u);
    EXPECT_EQ(menu[9], L"&1 " + (folder / "a&&b.txt").wstring());
    EXPECT_EQ(menu[10], L"&2 " + first.wstring());
    stopProgram(restarted);
}

TEST(RecentFiles, KeepFourEntriesEachFileOnceNewestFirst) {
    const fs::path folder = scratchFolder("recentfour");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    std::vector<fs::path> files;
    for (int i = 0; i < 5; ++i)
        files.push_back(writeFile(folder / ("f" + std::to_string(i)), "x"));
    for (const fs::path& f : files)
        program.app.AddToRecentFileList(f.wstring().c_str());
    // The same file by another name is the same entry.
    program.app.AddToRecentFileList((folder / "." / "f2").wstring().c_str());
    const std::vector<std::wstring> expected = {files[2].wstring(), files[4].wstring(),
                                                files[3].wstring(), files[1].wstring()};
    EXPECT_EQ(program.app.recentFiles(), expected);
}

TEST(RecentFiles, AChangeReachesTheSettingsFileWhileTheProgramRuns) {
    const fs::path file = writeFile(scratchFolder("recentsoon") / "soon.txt", "x");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    program.app.AddToRecentFileList(file.wstring().c_str());
    // Another instance started now sees it: it does not wait for this one to end.
    EXPECT_TRUE(pumpUntil(
        [&] { return readFile(settingsFile).find("soon.txt") != std::string::npos; }, 3000));
}

TEST(RecentFiles, AnEntryWhoseFileIsGoneGoesAfterTheMessage) {
    const fs::path folder = scratchFolder("recentgone");
    const fs::path kept = writeFile(folder / "kept.txt", "kept");
    const fs::path gone = writeFile(folder / "gone.txt", "gone");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    program.app.AddToRecentFileList(kept.wstring().c_str());
    program.app.AddToRecentFileList(gone.wstring().c_str());
    fs::remove(gone);
    TestDialogs::press(IDOK);
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_MRU_FILE1));
    EXPECT_NE(TestDialogs::last().text.find(L"Cannot open file " + gone.wstring()),
              std::wstring::npos);
    EXPECT_EQ(program.app.recentFiles(), std::vector<std::wstring>{kept.wstring()});
    // The entry that is there opens through Serialize.
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_FILE_MRU_FILE1));
    EXPECT_EQ(program.doc()->text, "kept");
    EXPECT_EQ(program.doc()->replaceQuestions, 2);
}

TEST(Settings, ACorruptFileIsIgnored) {
    fs::create_directories(settingsFile.parent_path());
    std::string junk = "\x01\x02[[[Recent File List\n=\n\xff\xfe";
    junk += "[Recent%20File%20List]\nFile1=not a path\nFile2=\nFile3=/\x01"
            "bad\n";
    writeFile(settingsFile, junk);
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(program.app.recentFiles().empty());
    EXPECT_EQ(program.app.GetProfileString(L"Settings", L"Missing", L"default"), L"default");
    const fs::path file = writeFile(scratchFolder("corrupt") / "c.txt", "c");
    program.app.AddToRecentFileList(file.wstring().c_str());
    EXPECT_EQ(program.app.recentFiles().size(), 1u);
}

// The file where earlier versions kept it is moved to the program's own folder at the first
// start that finds it, every value kept; a file in the new place is the newer one and wins.
TEST(Settings, AFileWhereEarlierVersionsKeptItIsMovedOnceWithItsValues) {
    const fs::path folder = scratchFolder("oldsettings");
    const fs::path a = writeFile(folder / "a.txt", "a");
    const fs::path b = writeFile(folder / "b.txt", "b");
    const std::string old = "[Recent%20File%20List]\nFile1=" + a.string() +
                            "\nFile2=" + b.string() + "\n\n[Settings]\nColour=green\n";
    struct Case {
        const char* name;
        bool newFileThere;
        bool otherFileInOldFolder;
    };
    for (const Case c : {Case{"alone", false, false}, Case{"beside another program's", false, true},
                         Case{"a newer file there", true, false}}) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(oldSettingsFolder, ignored);
        fs::remove(settingsFile, ignored);
        fs::create_directories(oldSettingsFolder);
        writeFile(oldSettingsFile, old);
        if (c.otherFileInOldFolder) writeFile(oldSettingsFolder / "Other.conf", "[x]\ny=1\n");
        if (c.newFileThere) {
            fs::create_directories(settingsFile.parent_path());
            writeFile(settingsFile, "[Settings]\nColour=blue\n");
        }
        {
            CWinApp app(L"AfxMinimal");
            app.SetRegistryKey(L"Local AppWizard-Generated Applications");
            app.LoadStdProfileSettings(4);
            if (c.newFileThere) {
                EXPECT_TRUE(app.recentFiles().empty());
                EXPECT_EQ(app.GetProfileString(L"Settings", L"Colour"), L"blue");
                EXPECT_EQ(readFile(oldSettingsFile), old) << "the old file is left alone";
                continue;
            }
            EXPECT_EQ(app.recentFiles(), (std::vector<std::wstring>{a.wstring(), b.wstring()}));
            EXPECT_EQ(app.GetProfileString(L"Settings", L"Colour"), L"green");
            EXPECT_EQ(readFile(settingsFile), old) << "moved, not rewritten";
            EXPECT_FALSE(fs::exists(oldSettingsFile));
            EXPECT_EQ(fs::exists(oldSettingsFolder), c.otherFileInOldFolder);
            // Written from now on in the new place only.
            app.WriteProfileString(L"Settings", L"Colour", L"red");
        }
        EXPECT_FALSE(fs::exists(oldSettingsFile));
        EXPECT_NE(readFile(settingsFile).find("Colour=red"), std::string::npos);
    }
    std::error_code ignored;
    fs::remove_all(oldSettingsFolder, ignored);
    fs::remove(settingsFile, ignored);
}

#ifdef AFX_MINIMAL_PROGRAM
TEST(ShellOpen, ASecondInstanceHandsItsFileToTheRunningOne) {
    const fs::path file = writeFile(scratchFolder("shellopen") / "handed.txt", "from afar");
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    EXPECT_EQ(runSecondInstance({"--shell-open", file.string()}), 0);
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(program.doc()->text, "from afar");
    EXPECT_EQ(program.doc()->replaceQuestions, 1);
    EXPECT_EQ(program.caption(), L"handed.txt - AfxMinimal");
}

// The settings file names the file: an instance of another process has opened it.
bool someInstanceOpened(const fs::path& file) {
    return readFile(settingsFile).find(file.filename().string()) != std::string::npos;
}

TEST(ShellOpen, AnInstanceTakesTheChannelOverWhenItsOwnerQuits) {
    const fs::path folder = scratchFolder("shelltakeover");
    const fs::path started = writeFile(folder / "waiting.txt", "waiting");
    const fs::path file = writeFile(folder / "taken-over.txt", "taken over");
    std::optional<MinimalProgram> owner(std::in_place, std::vector<std::wstring>{}, true);
    ASSERT_TRUE(owner->started);
    const fs::path socket = shellOpenSocketPath(owner->app);
    // A second instance, up and waiting for the channel.
    RunningInstance waiting({started.string()});
    ASSERT_TRUE(pumpUntil([&] { return someInstanceOpened(started); }));
    owner.reset();
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(socket); })) << "nobody took the channel";
    // The next request goes to it rather than starting an instance of its own.
    EXPECT_EQ(runSecondInstance({"--shell-open", file.string()}), 0);
    EXPECT_TRUE(pumpUntil([&] { return someInstanceOpened(file); }));
    EXPECT_TRUE(waiting.running());
}

TEST(ShellOpen, AnInstanceTakesTheChannelOverWhenItsOwnerCrashes) {
    const fs::path folder = scratchFolder("shellcrash");
    const fs::path started = writeFile(folder / "owner.txt", "owner");
    const fs::path file = writeFile(folder / "after-crash.txt", "after the crash");
    RunningInstance owner({started.string()});
    ASSERT_TRUE(pumpUntil([&] { return someInstanceOpened(started); }));
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const std::wstring socket = shellOpenSocketPath(program.app);
    owner.kill();
    // Its lock and socket are left behind; this instance finds them stale and listens.
    int fd = -1;
    ASSERT_TRUE(pumpUntil([&] { return (fd = connectTo(socket)) >= 0; }));
    EXPECT_EQ(talk(fd, request(file.string())), "OK\n");
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(program.doc()->text, "after the crash");
}

TEST(ShellOpen, ASenderGivesUpOnABusyInstanceAndOpensTheFileItself) {
    const fs::path file = writeFile(scratchFolder("shellbusy") / "busy.txt", "busy");
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    RunningInstance sender({"--shell-open", file.string()});
    // This instance is busy (its event loop does not run) until the sender, no longer
    // waiting for it, has opened the file in an instance of its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!someInstanceOpened(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(someInstanceOpened(file)) << "the sender is still waiting";
    EXPECT_TRUE(sender.running());
    sender.kill();
    // Back at work, this instance does not open what its sender took back.
    pumpUntil([] { return false; }, 500);
    EXPECT_EQ(program.doc()->serializeLoads, 0);
}

TEST(ShellOpen, AFailingLoadHoldsUpNeitherItsSenderNorTheNext) {
    const fs::path folder = scratchFolder("shellfailing");
    const fs::path missing = folder / "missing.txt";
    const fs::path file = writeFile(folder / "next.txt", "next");
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    // While the failure's message is up, the next request is answered and waits its turn.
    int next = -2;
    TestDialogs::whileOpen([&] { next = runSecondInstance({"--shell-open", file.string()}); });
    TestDialogs::press(IDOK);
    EXPECT_EQ(runSecondInstance({"--shell-open", missing.string()}), 0);
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(program.doc()->text, "next");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_NE(TestDialogs::last().text.find(L"Cannot open file " + missing.wstring()),
              std::wstring::npos);
}

TEST(DesktopEntry, IsWhatTheProgramPrintsForAnInstall) {
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const std::string printed =
        outputOf(std::string(AFX_MINIMAL_PROGRAM) + " --desktop-entry /usr/bin/afx-minimal");
    const std::wstring expected = program.app.desktopEntry(L"/usr/bin/afx-minimal");
    EXPECT_EQ(std::wstring(printed.begin(), printed.end()), expected);
    EXPECT_NE(printed.find("Exec=/usr/bin/afx-minimal --shell-open %f\n"), std::string::npos);
}
#endif

TEST(ShellOpen, WithNoInstanceRunningTheProgramStartsWithTheFile) {
    const fs::path file = writeFile(scratchFolder("shellfirst") / "first.txt", "first");
    MinimalProgram program({L"--shell-open", file.wstring()}, true);
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.doc()->text, "first");
}

TEST(ShellOpen, RequestsOfTheWrongFormAreDropped) {
    const fs::path file = writeFile(scratchFolder("shellbad") / "b.txt", "bytes");
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const std::wstring socket = shellOpenSocketPath(program.app);
    const std::string bad[] = {
        "hello",
        "AFXOPEN1\xff\xff\xff\xff",
        request("relative/path.txt"),
        request(file.string()) + "trailing",
        request(std::string("/tmp/\xc3") + "(.txt"),
    };
    for (const std::string& bytes : bad) {
        const int fd = connectTo(socket);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(talk(fd, bytes), "");
    }
    TestDriver::pump();
    EXPECT_EQ(program.doc()->serializeLoads, 0);
    // A well-formed one is taken.
    const int fd = connectTo(socket);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(talk(fd, request(file.string())), "OK\n");
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(program.doc()->text, "bytes");
}

TEST(ShellOpen, PeersThatStallOrHangUpDoNotHoldUpTheNextRequest) {
    const fs::path folder = scratchFolder("shellpeers");
    const fs::path unanswered = writeFile(folder / "unanswered.txt", "withdrawn");
    const fs::path file = writeFile(folder / "good.txt", "good");
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const std::wstring socket = shellOpenSocketPath(program.app);
    const int silent = connectTo(socket);
    ASSERT_GE(silent, 0);
    ::send(silent, "AFXOP", 5, MSG_NOSIGNAL);
    const int halfway = connectTo(socket);
    ASSERT_GE(halfway, 0);
    const std::string half = request(file.string()).substr(0, 16);
    ::send(halfway, half.data(), half.size(), MSG_NOSIGNAL);
    ::close(halfway);
    // A whole request from a peer gone before the answer: it gave up waiting and opens the file
    // itself, so it is not opened here too; the answer's failure is no signal that ends this
    // process.
    const int gone = connectTo(socket);
    ASSERT_GE(gone, 0);
    const std::string whole = request(unanswered.string());
    ::send(gone, whole.data(), whole.size(), MSG_NOSIGNAL);
    ::close(gone);

    const int fd = connectTo(socket);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(talk(fd, request(file.string())), "OK\n");
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(program.doc()->text, "good");
    TestDriver::pump();
    EXPECT_EQ(program.doc()->serializeLoads, 1);
    // The silent one is let go after its time.
    EXPECT_TRUE(closedByInstance(silent, 6000));
}

TEST(ShellOpen, TheSocketIsTheUsersAloneAndGoesWithTheInstance) {
    std::wstring socket;
    {
        MinimalProgram program({}, true);
        ASSERT_TRUE(program.started);
        socket = shellOpenSocketPath(program.app);
        struct stat info {};
        ASSERT_EQ(::stat(fs::path(socket).c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_FALSE(fs::exists(fs::path(socket)));
    EXPECT_FALSE(fs::exists(fs::path(socket + L".lock")));
}

TEST(ShellOpen, ASocketLeftByACrashedInstanceIsTakenOver) {
    const fs::path file = writeFile(scratchFolder("shellstale") / "s.txt", "stale");
    std::wstring socket;
    {
        MinimalProgram first({}, true);
        socket = shellOpenSocketPath(first.app);
    }
    leaveStaleSocket(socket);
    ASSERT_TRUE(fs::exists(fs::path(socket)));
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const int fd = connectTo(shellOpenSocketPath(program.app));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(talk(fd, request(file.string())), "OK\n");
    ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
    EXPECT_EQ(program.doc()->text, "stale");
}

#ifdef AFX_MINIMAL_PROGRAM
TEST(ShellOpen, AnyRuntimeFolderGivesAWorkingChannel) {
    // Too long for a socket named by the program's full names, and too long for any socket.
    for (const std::size_t length : {30u, 200u}) {
        SCOPED_TRACE(length);
        const fs::path file = writeFile(scratchFolder("shelldeep") / "d.txt", "deep");
        const fs::path deep = isolatedHome / "runtime" / std::string(length, 'r');
        fs::create_directories(deep);
        ::chmod(deep.c_str(), 0700);
        const RuntimeFolder changed(deep);
        MinimalProgram program({}, true);
        ASSERT_TRUE(program.started);
        const fs::path socket = shellOpenSocketPath(program.app);
        EXPECT_LT(socket.string().size(), sizeof(sockaddr_un::sun_path));
        struct stat info {};
        ASSERT_EQ(::stat(socket.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_TRUE(shellOpenFolderIsPrivate(socket.parent_path().string()));
        // The runtime folder while the socket fits in it.
        EXPECT_EQ(socket.parent_path() == deep, length == 30u);
        EXPECT_EQ(runSecondInstance({"--shell-open", file.string()}), 0);
        ASSERT_TRUE(pumpUntil([&] { return program.doc()->serializeLoads == 1; }));
        EXPECT_EQ(program.doc()->text, "deep");
    }
}
#endif

TEST(ShellOpen, OnlyAFolderOfTheUsersAloneHoldsTheChannel) {
    const fs::path folder = scratchFolder("shellprivate");
    struct Case {
        const char* name;
        mode_t mode;
        bool isPrivate;
    };
    const Case cases[] = {{"owner-only", 0700, true},
                          {"group-reads", 0750, false},
                          {"others-enter", 0701, false},
                          {"everyone-writes", 0777, false}};
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        fs::create_directories(path);
        ::chmod(path.c_str(), c.mode);
        EXPECT_EQ(shellOpenFolderIsPrivate(path.string()), c.isPrivate) << c.name;
    }
    // A link to a private folder is not the folder: someone else may have put it there.
    fs::create_directory_symlink(folder / "owner-only", folder / "link");
    EXPECT_FALSE(shellOpenFolderIsPrivate((folder / "link").string()));
    EXPECT_FALSE(shellOpenFolderIsPrivate(writeFile(folder / "file", "x").string()));
    EXPECT_FALSE(shellOpenFolderIsPrivate((folder / "missing").string()));
}

TEST(ShellOpen, EachDisplayHasAChannelOfItsOwn) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
    };
    // Rows in one group are one display; every group is another display.
    const std::vector<std::vector<Case>> groups = {
        {{"xcb", ":0", ""},
         {"xcb", ":0.0", ""},
         {"xcb", "unix:0", ""},
         {"xcb", "unix:0.1", ""},
         {"xcb", "unix/:0", ""},
         {"xcb", ":0", "wayland-0"}},
        {{"xcb", ":1", ""}, {"xcb", ":1.0", ""}},
        {{"xcb", "localhost:10.0", ""}, {"xcb", "tcp/localhost:10", ""}},
        {{"xcb", "elsewhere:0", ""}},
        {{"wayland", ":0", ""},
         {"wayland", "", "wayland-0"},
         {"wayland", "", "/run/u/wayland-0"},
         {"wayland-egl", "", "wayland-0"}},
        {{"wayland", "", "wayland-1"}},
        {{"offscreen", ":0", ""}, {"offscreen", "", "wayland-0"}},
        {{"minimal", ":0", ""}},
    };
    std::vector<std::wstring> names;
    for (const auto& group : groups) {
        const std::wstring first = shellOpenDisplayIdentity(group[0].platform, group[0].display,
                                                            group[0].wayland, "/run/u");
        for (const Case& c : group)
            EXPECT_EQ(shellOpenDisplayIdentity(c.platform, c.display, c.wayland, "/run/u"), first)
                << c.platform << " " << c.display << " " << c.wayland;
        EXPECT_EQ(std::count(names.begin(), names.end(), first), 0) << group[0].display;
        names.push_back(first);
    }
}

TEST(ShellOpen, AnotherUserIsNotHeard) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const fs::path file = writeFile(scratchFolder("shellother") / "o.txt", "other");
    ::chmod(file.parent_path().c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    const std::wstring socket = shellOpenSocketPath(program.app);
    const std::string bytes = request(file.string());
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const int fd = connectTo(socket);
        if (fd < 0) ::_exit(0); // not even let in
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::sleep(1);
        ::_exit(1);
    }
    int status = 0;
    pumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; });
    TestDriver::pump();
    EXPECT_NE(WEXITSTATUS(status), 3);
    EXPECT_EQ(program.doc()->serializeLoads, 0);
}

// Runs the program once with the desktop's installed data folders set to dataDirs.
void startOnceWithDataDirs(const std::string& dataDirs) {
    ::setenv("XDG_DATA_DIRS", dataDirs.c_str(), 1);
    {
        MinimalProgram program({}, true);
        EXPECT_TRUE(program.started);
    }
    ::unsetenv("XDG_DATA_DIRS");
}

TEST(DesktopEntry, IsWrittenIntoTheUsersDataFolderOnlyWhenMissingOrOutOfDate) {
    // The MIME types are read from there too.
    const fs::path noInstall = "/usr/share";
    fs::remove(entryFile);
    const fs::path mimeapps = isolatedHome / "config" / "mimeapps.list";
    const std::string choice = "[Default Applications]\ntext/plain=someone-elses.desktop\n";
    writeFile(mimeapps, choice);
    startOnceWithDataDirs(noInstall.string());
    ASSERT_TRUE(fs::exists(entryFile));
    const std::string entry = readFile(entryFile);
    EXPECT_NE(entry.find("MimeType=text/plain;\n"), std::string::npos);
    EXPECT_NE(entry.find("--shell-open %f\n"), std::string::npos);
    EXPECT_NE(entry.find("X-Document-Type-Id=AfxMinimal.Document\n"), std::string::npos);
    EXPECT_NE(entry.find("Name=AfxMinimal\n"), std::string::npos);
    EXPECT_NE(entry.find("X-AfxMinimal-Registered=true\n"), std::string::npos);
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" + entryFile.string() + "'").c_str()), 0);
    }

    // The same entry is not written again; an outdated one of its own is brought up to date.
    const auto old = fs::last_write_time(entryFile) - std::chrono::hours(1);
    fs::last_write_time(entryFile, old);
    startOnceWithDataDirs(noInstall.string());
    EXPECT_EQ(fs::last_write_time(entryFile), old);
    writeFile(entryFile, "[Desktop Entry]\nName=stale\nExec=/old/build/afx-minimal %f\n"
                         "X-AfxMinimal-Registered=true\n");
    startOnceWithDataDirs(noInstall.string());
    EXPECT_EQ(readFile(entryFile), entry);
    // The user's own choice of default applications is never touched.
    EXPECT_EQ(readFile(mimeapps), choice);
    EXPECT_FALSE(fs::exists(isolatedHome / "data" / "applications" / "mimeapps.list"));
}

TEST(DesktopEntry, AnInstalledEntryIsNeverRewrittenNorShadowed) {
    // An install into the user's own prefix puts its entry where the program registers.
    const std::string installed = "[Desktop Entry]\nType=Application\nName=AfxMinimal\n"
                                  "GenericName=Text Editor\nExec=afx-minimal %f\n"
                                  "Categories=Utility;TextEditor;\n";
    const fs::path noInstall = "/usr/share";
    fs::create_directories(entryFile.parent_path());
    writeFile(entryFile, installed);
    startOnceWithDataDirs(noInstall.string());
    EXPECT_EQ(readFile(entryFile), installed);

    // A package's entry in one of the desktop's data folders: nothing is written beside it,
    // and an entry the program wrote itself before goes, so the installed one shows.
    const fs::path system = scratchFolder("system-share");
    fs::create_directories(system / "applications");
    writeFile(system / "applications" / "afxminimal.desktop", installed);
    const std::string dirs = system.string() + ":relative/share:" + noInstall.string();
    fs::remove(entryFile);
    startOnceWithDataDirs(dirs);
    EXPECT_FALSE(fs::exists(entryFile));
    startOnceWithDataDirs(noInstall.string());
    ASSERT_TRUE(fs::exists(entryFile));
    // The icons it wrote with its entry go with it; an icon of the user's under the same name
    // stays.
    const fs::path icons = isolatedHome / "data" / "icons" / "hicolor";
    for (const char* size : {"48x48", "32x32", "16x16"})
        EXPECT_TRUE(fs::exists(icons / size / "apps" / "afxminimal.png")) << size;
    writeFile(icons / "16x16" / "apps" / "afxminimal.png", "the user's own");
    startOnceWithDataDirs(dirs);
    EXPECT_FALSE(fs::exists(entryFile));
    EXPECT_EQ(readFile(system / "applications" / "afxminimal.desktop"), installed);
    for (const char* size : {"48x48", "32x32"})
        EXPECT_FALSE(fs::exists(icons / size / "apps" / "afxminimal.png")) << size;
    EXPECT_EQ(readFile(icons / "16x16" / "apps" / "afxminimal.png"), "the user's own");
    fs::remove(icons / "16x16" / "apps" / "afxminimal.png");

    // The user's data folder named among the installed ones is still the user's.
    startOnceWithDataDirs((isolatedHome / "data").string() + ":" + noInstall.string());
    EXPECT_TRUE(fs::exists(entryFile));
}
