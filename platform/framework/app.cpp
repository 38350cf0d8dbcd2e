// The application object: the one CWinApp of the program and its standard commands.

#include "platform/framework/app.h"

#include "platform/framework/desktop_entry_text.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"

namespace {
// A program has one application object; a test may make more, one inside another's life: the
// newest one alive is the application.
std::vector<CWinApp*>& applications() {
    static std::vector<CWinApp*> alive;
    return alive;
}
} // namespace

CWinApp* AfxGetApp() {
    return applications().empty() ? nullptr : applications().back();
}

CWinApp::CWinApp(const wchar_t* appName) {
    if (appName) m_pszAppName = appName;
    applications().push_back(this);
}

CWinApp::~CWinApp() {
    AfxFinishShellRegistration();
    flushRecentFiles();
    delete template_;
    template_ = nullptr;
    std::erase(applications(), this);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

CString CWinApp::appName() const {
    if (!m_pszAppName.empty()) return m_pszAppName;
    const CString title = AfxLoadString(AFX_IDS_APP_TITLE);
    return title.empty() ? programName : title;
}

int CWinApp::ExitInstance() {
    saveRecentFiles();
    return exitCode < 0 ? 0 : exitCode;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    // A single-document program has one template; a second one replaces the first.
    if (template_ != docTemplate) delete template_;
    template_ = docTemplate;
}

BOOL CWinApp::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandEntry framework[] = {
        {ID_APP_EXIT, command<&CWinApp::OnAppExit>, nullptr},
        {0, nullptr, nullptr},
    };
    if (dispatchOwnCommand(id, ui)) return TRUE;
    if (dispatchTable(framework, id, ui)) return TRUE;
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
        const UINT index = id - ID_FILE_MRU_FILE1;
        if (index >= recent_.size()) return FALSE;
        if (!ui) openRecentFile(index);
        return TRUE; // a command handler: the entry is enabled
    }
    return FALSE;
}

void CWinApp::OnAppExit() {
    // The main frame decides: its OnClose may ask and refuse.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::SetRegistryKey(const wchar_t* key) {
    m_pszRegistryKey = key ? key : L"";
}

BOOL AfxOleInit() {
    return TRUE;
}
void AfxEnableControlContainer() {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    return init != nullptr;
}
