// The application's routes to a document: new, open (the framework's dialog, the command line,
// the recent-file list, the shell, drops), the print switches and the usage text.

#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/document.h"
#include "platform/framework/filedialog.h"
#include "platform/framework/first_paint.h"
#include "platform/framework/frame.h"
#include "platform/framework/framework_text.h"
#include "platform/framework/resources.h"
#include "platform/framework/shell_open_hold.h"

namespace {
std::string narrow(const CString& text) {
    return toFileSystemPath(text);
}

bool isRegularFile(const CString& path) {
    struct stat status;
    return ::stat(toFileSystemPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
} // namespace

CDocument* CWinApp::OpenDocumentFile(const wchar_t* path) {
    return template_ ? template_->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew() {
    if (template_) template_->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, afxtext::openTitle, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return;
    OpenDocumentFile(name.c_str());
}

BOOL CWinApp::DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags,
                               BOOL openFileDialog, CDocTemplate* docTemplate) {
    if (!docTemplate) docTemplate = template_;
    // Pairs of description and pattern, each ended by a NUL, the list by one more.
    CString filter;
    CString extension;
    if (docTemplate) {
        CString name;
        docTemplate->GetDocString(name, CDocTemplate::filterName);
        docTemplate->GetDocString(extension, CDocTemplate::filterExt);
        if (!name.empty() && !extension.empty()) {
            filter += name + L'\0' + L"*" + extension + L'\0';
        }
    }
    filter += CString(afxtext::allFilesFilter) + L'\0' + L"*.*" + L'\0' + L'\0';
    const CString defaultExtension =
        !extension.empty() && extension[0] == L'.' ? extension.substr(1) : extension;

    CFileDialog dialog(openFileDialog, nullptr, nullptr, flags);
    OPENFILENAME& ofn = dialog.GetOFN();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrTitle = title;
    if (!openFileDialog && !defaultExtension.empty()) ofn.lpstrDefExt = defaultExtension.c_str();
    // The initial name, and its folder when it has one.
    std::vector<wchar_t> file(1024, L'\0');
    CString folder;
    const CString initial = fileName.substr(0, file.size() - 1);
    std::copy(initial.begin(), initial.end(), file.begin());
    const std::size_t slash = initial.find_last_of(L'/');
    if (slash != CString::npos) {
        folder = initial.substr(0, slash + 1);
        ofn.lpstrInitialDir = folder.c_str();
    }
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CWinApp::openRecentFile(UINT index) {
    if (index >= recent_.size()) return;
    const CString path = recent_[index];
    if (OpenDocumentFile(path.c_str())) return;
    // The open showed why it failed; an entry whose file is gone goes from the list.
    if (!isRegularFile(path)) removeRecentFile(path.c_str());
}

void CWinApp::writeUsage(bool toError) const {
    std::FILE* out = toError ? stderr : stdout;
    // "--encoding=utf-8|cp1251": a switch of the program's own with the words it takes.
    const auto written = [](const ProgramSwitch& row) {
        CString text = L"--" + CString(row.name) + L"=";
        for (std::size_t i = 0; i < row.words.size() && row.words[i]; ++i)
            text += (i ? L"|" : L"") + CString(row.words[i]);
        return text;
    };
    // The program's own switches go with every way of naming a file, and each is told on lines
    // of its own after the framework's.
    CString synopsis, described;
    constexpr std::size_t column = 27; // where the descriptions start
    for (const ProgramSwitch& row : programSwitches) {
        synopsis += L" [" + written(row) + L"]";
        CString line = L"  " + written(row);
        line += line.size() + 2 <= column ? CString(column - line.size(), L' ')
                                          : L"\n" + CString(column, L' ');
        for (const wchar_t* c = row.usage ? afx::tr("usage", row.usage) : L""; *c; ++c)
            line += *c == L'\n' ? L"\n" + CString(column, L' ') : CString(1, *c);
        described += line + L"\n";
    }
    const CString usage = afx::tr(
        "usage", L"Usage: %1%3 [FILE]\n"
                 L"       %1%3 --print FILE\n"
                 L"       %1%3 --print-to FILE PRINTER\n"
                 L"       %1%3 --shell-open FILE\n"
                 L"       %1 --desktop-entry EXEC\n"
                 L"       %1 --help | --version\n"
                 L"\n"
                 L"  FILE                     open FILE (with none: a new document)\n"
                 L"  --print FILE             print FILE on the default printer, then end\n"
                 L"  --print-to FILE PRINTER  print FILE on PRINTER, then end; a PRINTER\n"
                 L"                           ending in .pdf is a PDF file to write\n"
                 L"  --shell-open FILE        open FILE in the running %2, or start with it\n"
                 L"  --desktop-entry EXEC     print the desktop entry that opens documents\n"
                 L"                           with EXEC, then end\n"
                 L"%4"
                 L"  --help                   show this help, then end\n"
                 L"  --version                show the version, then end\n");
    std::fputs(narrow(afx::formatted(usage, {programName, appName(), synopsis, described})).c_str(),
               out);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    // A wrong command line is told of even beside --help: the user asked for something else.
    if (!info.parseError.empty()) {
        std::fprintf(stderr, "%s: %s\n", narrow(programName).c_str(),
                     narrow(info.parseError).c_str());
        writeUsage(true);
        exitCode = 2;
        return FALSE;
    }
    if (info.showHelp) {
        writeUsage(false);
        exitCode = 0;
        return FALSE;
    }
    if (info.showVersion) {
        const VersionResource* version = AfxGetResources().version;
        const CString number = version && version->productVersion ? version->productVersion : L"";
        std::printf("%s %s\n", narrow(appName()).c_str(), narrow(number).c_str());
        exitCode = 0;
        return FALSE;
    }
    if (info.showDesktopEntry) {
        const CString entry = desktopEntry(info.desktopEntryExec);
        if (entry.empty()) {
            std::fputs(narrow(afx::formatted(afx::tr("usage", L"%1: registers no document type\n"),
                                             {programName}))
                           .c_str(),
                       stderr);
            exitCode = 1;
            return FALSE;
        }
        std::fputs(narrow(entry).c_str(), stdout);
        exitCode = 0;
        return FALSE;
    }
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
        break;
    case CCommandLineInfo::FileDDE:
        if (shellOpen_ && forwardToRunningInstance(info)) {
            exitCode = 0;
            return FALSE;
        }
        [[fallthrough]];
    case CCommandLineInfo::FileOpen: {
        // A window that is up already takes the file as every other route gives it one.
        if (m_pMainWnd) {
            OnCommandLineFile(info);
            OpenDocumentFile(info.m_strFileName.c_str());
            OnCommandLineFile(CCommandLineInfo());
            break;
        }
        // At start the window comes first, with a new, empty document, and the file is read
        // once it has been painted: a big file must not keep the user looking at nothing. A
        // file that cannot be opened then has its message and leaves the new document.
        if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
        if (!m_pMainWnd) break;
        // The shell's requests meanwhile come after this file, not before it. What the command
        // line asks of the file is told right before its open, so no other open meets it.
        auto hold = std::make_shared<afx::ShellOpenHold>();
        AfxRunAfterFirstPaint(m_pMainWnd, [named = info, hold] {
            if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) {
                app->OnCommandLineFile(named);
                app->OpenDocumentFile(named.m_strFileName.c_str());
                app->OnCommandLineFile(CCommandLineInfo());
            }
        });
        break;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        OnCommandLineFile(info);
        printFile(info);
        OnCommandLineFile(CCommandLineInfo());
        return FALSE;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    if (!m_pMainWnd) {
        if (exitCode < 0) exitCode = 1;
        return FALSE;
    }
    return TRUE;
}

void CWinApp::openHandedOverFile(const CString& path, const std::vector<CString>& switches) {
    std::vector<CString> given = switches;
    given.push_back(L"--");
    given.push_back(path);
    CCommandLineInfo info;
    ParseCommandLine(info, given);
    // The sender checked its switches with the same rows: ones this instance does not know
    // (another version's) are left out rather than costing the user the file.
    if (!info.parseError.empty() || info.m_nShellCommand != CCommandLineInfo::FileOpen) {
        info = CCommandLineInfo();
        ParseCommandLine(info, {L"--", path});
    }
    OnCommandLineFile(info);
    OpenDocumentFile(info.m_strFileName.c_str());
    OnCommandLineFile(CCommandLineInfo());
}

BOOL CWinApp::printFile(CCommandLineInfo& info) {
    exitCode = 1;
    unattended = true;
    printerName =
        info.m_nShellCommand == CCommandLineInfo::FilePrintTo ? info.m_strPrinterName : CString();
    if (!template_ || !template_->OpenDocumentFile(info.m_strFileName.c_str(), FALSE)) return FALSE;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (!frame) return FALSE;
    lastPrintDone = false;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    exitCode = lastPrintDone ? 0 : 1;
    return lastPrintDone ? TRUE : FALSE;
}
