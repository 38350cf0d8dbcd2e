// Start-up, the key hook and the application's commands.

#include "editor/app/quill_app.h"

#include <array>
#include <iterator>
#include <utility>

#include "editor/app/about_dlg.h"
#include "editor/app/key_reference.h"
#include "editor/app/main_frame.h"
#include "editor/app/quill_command_line.h"
#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"
#include "platform/framework/document.h"
#include "platform/framework/first_paint.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/framework/resources.h"
#include "platform/framework/standard_commands.h"
#include "platform/framework/version_answer.h"

namespace {

// The switches that only print and end (--version, --help, a command line that makes no sense)
// are answered before the start-up touches anything of the desktop. --version shows the name
// and version as the About box does, then the version block's full number.
bool answeredPrintOnlySwitch(CWinApp& app) {
    CCommandLineInfo commandLine;
    app.ParseCommandLine(commandLine);
    if (commandLine.showHelp || !commandLine.parseError.empty()) {
        app.ProcessShellCommand(commandLine);
        return true;
    }
    if (!commandLine.showVersion) return false;
    AfxAnswerVersion(app);
    return true;
}

} // namespace

CQuillApp::CQuillApp() {
    AfxSetResources(quillResources());
    programSwitches = quillSwitches;
    CQuillView::editViewSlot = &editView;
}

CQuillApp::~CQuillApp() {
    if (CQuillView::editViewSlot == &editView) CQuillView::editViewSlot = nullptr;
}

const CommandEntry* CQuillApp::GetCommandMap() const {
    static constexpr CommandEntry own[] = {
        {ID_HELP_KEYS, command<&CQuillApp::OnHelpKeys>, nullptr},
    };
    static constexpr auto standard = AfxStandardAppCommands<CQuillApp>();
    // Quill's rows, then the standard ones with the row that ends the map.
    static constexpr auto map = [] {
        std::array<CommandEntry, std::size(own) + standard.size()> rows{};
        std::size_t n = 0;
        for (const CommandEntry& row : own)
            rows[n++] = row;
        for (const CommandEntry& row : standard)
            rows[n++] = row;
        return rows;
    }();
    return map.data();
}

BOOL CQuillApp::InitInstance() {
    if (answeredPrintOnlySwitch(*this)) return FALSE;

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED);
        return FALSE;
    }
    AfxEnableControlContainer();

    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    auto* docTemplate =
        new CSingleDocTemplate(IDR_MAINFRAME, CQuillDoc::runtimeClass(), CMainFrame::runtimeClass(),
                               CQuillView::runtimeClass());
    AddDocTemplate(docTemplate);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine) || !m_pMainWnd) return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    DragAcceptFiles(m_pMainWnd, TRUE);
    // Copies of texts without a name that earlier runs kept are told of once the window shows,
    // after the file named on the command line (read after the same first paint) is in it.
    AfxRunAfterFirstPaint(m_pMainWnd, [this] {
        if (editView) editView->PostMessage(CQuillView::WM_KEPT_COPIES_NOTICE);
    });
    return TRUE;
}

void CQuillApp::OnCommandLineFile(const CCommandLineInfo& info) {
    commandLineRequest_ = commandLineRequestOf(info);
}

std::optional<CommandLineRequest> CQuillApp::takeCommandLineRequest() {
    return std::exchange(commandLineRequest_, std::nullopt);
}

BOOL CQuillApp::PreTranslateMessage(MSG* msg) {
    // A key the table takes goes no further: no accelerator, no character message. Only keys
    // for the main window and its view meet the table: those for one of the program's dialogs
    // are the dialog's (Enter presses its default button), never an edit of the text behind it.
    if (msg->message == WM_KEYDOWN && editView && addressedToMainWindow(*msg) &&
        editView->dispatchKey(UINT(msg->wParam)))
        return TRUE;
    return CWinThread::PreTranslateMessage(msg);
}

bool CQuillApp::addressedToMainWindow(const MSG& msg) const {
    return m_pMainWnd && msg.hwnd && (msg.hwnd == m_pMainWnd || m_pMainWnd->IsChild(msg.hwnd));
}

void CQuillApp::OnHelpKeys() {
    showQuillKeyReference();
}

void CQuillApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
