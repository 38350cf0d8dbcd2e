#pragma once
// The minimal program started in the test's process, and scratch files and folders for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "tests/platform/afx_minimal/minimal_program.h"

// A fresh folder per test under the system's temporary folder.
inline std::filesystem::path scratchFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "afx_tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path,
                                       const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The minimal program's recent-file list, emptied (it is kept across runs, so across tests).
inline void forgetRecentFiles() {
    CWinApp settings(L"AfxMinimal");
    settings.SetRegistryKey(L"Local AppWizard-Generated Applications");
    settings.LoadStdProfileSettings(4);
    while (!settings.recentFiles().empty())
        settings.removeRecentFile(settings.recentFiles().front().c_str());
}

// Starts the minimal program with arguments; ends it (without questions) when it goes. Answers
// queued before it starts are for the dialogs of its start.
class MinimalProgram {
public:
    explicit MinimalProgram(std::vector<std::wstring> arguments = {}, bool shell = false) {
        TestDialogs::forgetShown();
        forgetRecentFiles();
        app.shellRegistration = shell;
        started = startProgram(app, arguments);
        TestDriver::runIdle();
    }
    ~MinimalProgram() {
        stopProgram(app);
        EXPECT_TRUE(TestDialogs::allAnswered()) << "a dialog had no answer";
        TestDialogs::reset();
    }

    CMinimalFrame* frame() const { return dynamic_cast<CMinimalFrame*>(app.m_pMainWnd); }
    CMinimalView* view() const {
        return frame() ? dynamic_cast<CMinimalView*>(frame()->GetActiveView()) : nullptr;
    }
    CMinimalDoc* doc() const {
        return app.docTemplate() ? dynamic_cast<CMinimalDoc*>(app.docTemplate()->document())
                                 : nullptr;
    }
    std::wstring caption() const { return frameCaption(frame()); }
    // The text of a status pane by its id.
    std::wstring pane(UINT id) const {
        CStatusBar& bar = frame()->statusBar;
        return bar.GetPaneText(bar.CommandToIndex(id));
    }
    bool run(UINT id) {
        const bool ran = AfxRunCommand(*frame(), id) != FALSE;
        TestDriver::pump();
        return ran;
    }

    CMinimalApp app;
    bool started = false;
};
