// Start-up, the key-down capture before dispatch, and the application's commands.

#include "keymonitor/moth_app.h"

#include <new>

#include "keymonitor/about_dlg.h"
#include "keymonitor/main_frame.h"
#include "keymonitor/moth_doc.h"
#include "keymonitor/moth_view.h"
#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/document.h"
#include "platform/framework/resources.h"
#include "platform/framework/standard_commands.h"
#include "platform/framework/version_answer.h"

namespace {

// `--version` is answered before the rest of the start-up runs: the name and version as the
// About box shows them ("Moth, Version 1.0"), then the version block's full number.
bool answeredVersion(CWinApp& app) {
    CCommandLineInfo commandLine;
    app.ParseCommandLine(commandLine);
    if (!commandLine.showVersion || !commandLine.parseError.empty()) return false;
    AfxAnswerVersion(app);
    return true;
}

} // namespace

CMothApp::CMothApp() {
    // theApp is a global object, so this runs before the body of main() and the resources are in
    // place when AfxWinMain starts.
    AfxSetResources(mothResources());
}

CMothApp* mothApp() {
    return dynamic_cast<CMothApp*>(AfxGetApp());
}

const CommandEntry* CMothApp::GetCommandMap() const {
    static constexpr auto map = AfxStandardAppCommands<CMothApp>();
    return map.data();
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
    // The key is set first because the settings loaded next, with a list of up to four recent
    // files, are kept under it.
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    auto* docTemplate = new (std::nothrow)
        CSingleDocTemplate(IDR_MAINFRAME, CMothDoc::runtimeClass(), CMainFrame::runtimeClass(),
                           CMothView::runtimeClass());
    if (!docTemplate) return FALSE;
    AddDocTemplate(docTemplate);

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // Opens the first document through the template added above, which also creates the frame and
    // the view. m_pMainWnd is used only after this has succeeded.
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
