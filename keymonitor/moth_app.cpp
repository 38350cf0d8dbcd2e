// Start-up, the key-down capture before dispatch, and the application's commands.

#include "keymonitor/moth_app.h"

#include <cstdio>
#include <new>

#include "keymonitor/about_dlg.h"
#include "keymonitor/main_frame.h"
#include "keymonitor/moth_doc.h"
#include "keymonitor/moth_view.h"
#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/base/crt.h"
#include "platform/framework/document.h"
#include "platform/framework/resources.h"

namespace {

// `--version` is answered before the rest of the start-up runs: the name and version as the
// About box shows them ("Moth, Version 1.0"), then the version block's full number.
bool answeredVersion(CWinApp& app) {
    CCommandLineInfo commandLine;
    app.ParseCommandLine(commandLine);
    if (!commandLine.showVersion || !commandLine.parseError.empty()) return false;
    const CString number = mothVersion().productVersion;
    const CString majorMinor = number.substr(0, number.find(L'.', number.find(L'.') + 1));
    std::printf("%s, Version %s\n%s\n", toFileSystemPath(app.m_pszAppName).c_str(),
                toFileSystemPath(majorMinor).c_str(), toFileSystemPath(number).c_str());
    std::fflush(stdout);
    app.exitCode = 0;
    return true;
}

} // namespace

CMothApp::CMothApp() {
    AfxSetResources(mothResources());
}

CMothApp* mothApp() {
    return dynamic_cast<CMothApp*>(AfxGetApp());
}

const CommandEntry* CMothApp::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_APP_ABOUT, command<&CMothApp::OnAppAbout>, nullptr},
        {ID_FILE_NEW, command<&CWinApp::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CWinApp::OnFileOpen>, nullptr},
        {ID_FILE_PRINT_SETUP, command<&CWinApp::OnFilePrintSetup>, nullptr},
        {0, nullptr, nullptr},
    };
    return map;
}

BOOL CMothApp::InitInstance() {
    if (answeredVersion(*this)) return FALSE;
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, UINT(-1));
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    auto* docTemplate = new (std::nothrow)
        CSingleDocTemplate(IDR_MAINFRAME, CMothDoc::runtimeClass(), CMainFrame::runtimeClass(),
                           CMothView::runtimeClass());
    if (!docTemplate) return FALSE;
    AddDocTemplate(docTemplate);

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine)) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CMothApp::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && monitorView) {
        CMothView& view = *monitorView;
        view.preMessage = msg->message;
        view.preWParam = UINT(msg->wParam);
        view.preLParam = UINT(msg->lParam);
        view.preShift = (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0;
        view.preControl = (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0;
        view.preAlt = (GetKeyState(VK_MENU) & 0x8000) ? 1 : 0;
        view.linesChanged();
    }
    // Never consumed here: the key goes on to the accelerators and its window.
    return CWinThread::PreTranslateMessage(msg);
}

void CMothApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
