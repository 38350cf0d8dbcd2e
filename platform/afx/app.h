#pragma once
// The application: one global object per program, its start-up, message loop, idle updates,
// settings and recent-file list, command line and shell routes.

#include <vector>

#include "platform/afx/cmdtarget.h"
#include "platform/afx/ids.h"
#include "platform/base/cstring.h"
#include "platform/base/messages.h"

class CWnd;
class CDocument;
class CDocTemplate;

class CCommandLineInfo {
public:
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };
    virtual ~CCommandLineInfo() = default;
    // Called for each argument: flag is TRUE for a switch (its text given without dashes).
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

    Command m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    bool showHelp = false;    // --help: print usage and end
    bool showVersion = false; // --version: print the version and end
    CString badArgument;      // an unknown switch: usage and failure
};

class CWinThread : public CCmdTarget {
public:
    // The main window; closing it ends the message loop.
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual int ExitInstance();
    // Sees every message of the thread before translation and dispatch, in modal loops too;
    // nonzero consumes it. The default offers it to the target window and its parents up to
    // the main window (where the frame's accelerators are).
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle time: refreshes update handlers of toolbars and status panes; FALSE when done.
    virtual BOOL OnIdle(LONG count);
};

class CWinApp : public CWinThread {
public:
    // Registers itself as the program's one application object.
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    void SetRegistryKey(const wchar_t* key);
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* docTemplate() const { return template_; }
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL compatible = FALSE);
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    virtual void AddToRecentFileList(const wchar_t* path);
    const std::vector<CString>& recentFiles() const { return recent_; }
    // Opens through the template (SaveModified first, then Serialize); null on failure.
    virtual CDocument* OpenDocumentFile(const wchar_t* path);

    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = L"");
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);

    // The framework's standard commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    CString m_pszAppName;     // from string 57344 unless given
    CString m_pszRegistryKey; // the settings' organisation
    // Arguments of the program as given to AfxWinMain, without the program's name.
    std::vector<CString> arguments;

private:
    CDocTemplate* template_ = nullptr;
    std::vector<CString> recent_;
    UINT maxRecent_ = 0;
};

CWinApp* AfxGetApp();

// The program's entry: runs InitInstance, the message loop and ExitInstance of the one
// application object; returns the exit code.
int AfxWinMain(int argc, char** argv);

// Calls that succeed: there is nothing to initialise here.
BOOL AfxOleInit();
void AfxEnableControlContainer();
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// A modal message with the program's title as caption; returns the button pressed.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
