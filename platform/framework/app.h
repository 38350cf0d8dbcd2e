#pragma once
// The application: one global object per program, its start-up, message loop, idle updates,
// settings and recent-file list, command line and shell routes.

#include <span>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/messages.h"
#include "platform/framework/ids.h"
#include "platform/framework/program_switch.h"
#include "platform/windows/cmdtarget.h"

class CWnd;
class CDocument;
class CDocTemplate;

// The command line as the framework understands it. Switches are long options:
//   FILE                    open FILE (no argument: a new document)
//   --print FILE            print FILE on the default printer and end
//   --print-to FILE PRINTER print FILE on PRINTER (a name ending in ".pdf" writes that PDF file)
//   --shell-open FILE       the shell's open request: hand FILE to the running instance and end,
//                           or start with FILE when none runs (FileDDE)
//   --desktop-entry EXEC    print the document type's desktop entry running EXEC, and end
//   --help, --version       print, and end
// and the program's own switches (program_switch.h). "--" ends the switches; "--switch=value"
// gives a switch its first value. The switches that only print take nothing else: no value, no
// file, no other switch.
class CCommandLineInfo {
public:
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };
    virtual ~CCommandLineInfo() = default;
    // Called for each argument: flag is TRUE for a switch (its text given without dashes).
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);
    // After the last argument: notes a switch that still waits for its value.
    void checkComplete();

    Command m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    bool showHelp = false;         // --help: print usage and end
    bool showVersion = false;      // --version: print the version and end
    bool showDesktopEntry = false; // --desktop-entry EXEC: print the entry and end
    CString desktopEntryExec;
    CString badArgument; // an unknown switch or a missing value: usage and failure
    CString parseError;  // what is wrong with the command line, for the user
    // The next switch as the user wrote it ("-x", "--x"), for messages, and the value written
    // after its "=" (none: no "="); set by the parser, taken by ParseParam. Empty: "--" and the
    // switch's text.
    CString switchAsWritten;
    const CString* switchValue = nullptr;
    // The program's own switches the parser knows (CWinApp::ParseCommandLine sets them), and
    // the words given for them, by name, in the order given.
    std::span<const ProgramSwitch> programSwitches;
    std::vector<std::pair<CString, CString>> programWords;
    // The word given for the program's switch name; empty when it was not given.
    CString programWord(const wchar_t* name) const;
    // The program's switches as given, each as "--NAME=WORD": what goes with the file to the
    // running instance.
    std::vector<CString> programSwitchArguments() const;
    // Nothing but text is asked for (help, the version, the desktop entry), or the command line
    // is wrong: the run writes its text and ends, and needs nothing of the desktop.
    bool onlyWritesText() const {
        return showHelp || showVersion || showDesktopEntry || !parseError.empty();
    }

    // One row of the switch table (app_command_line.cpp).
    struct Switch;

protected:
    // Notes what is wrong with the command line; the first problem is the one kept.
    void fail(const CString& argument, const CString& message);

private:
    // Gives the switch waiting for its values the next one.
    void takeValue(const CString& value);
    // Gives the program's switch waiting for its word the word.
    void takeWord(const CString& word);
    // The program's switch whose word the next plain argument is.
    const ProgramSwitch* pendingOwn_ = nullptr;
    // The switch whose values the next plain arguments are, and how many it has taken.
    const Switch* pending_ = nullptr;
    int taken_ = 0;
    CString pendingWritten_; // the pending switch as the user wrote it
    CString aloneWritten_;   // the first switch that only prints, as written
    CString otherWritten_;   // the first file or other switch given too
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
    // Parses arguments (by default the program's own) with the program's switches known.
    void ParseCommandLine(CCommandLineInfo& info) const;
    void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& given) const;
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // The file a command line names is about to be opened or printed (from this process's
    // command line, or handed over by the shell's open request of another): the program takes
    // what its own switches say about reading it. It is called right before that open, with
    // no other open between (the start's deferred open included). Once the open is over it is
    // called again with an info that names no file: what was taken is forgotten, so that a later
    // open of the same file by another route (after a save query cancelled this one) is not read as
    // asked here. The default takes nothing.
    virtual void OnCommandLineFile(const CCommandLineInfo& info) { (void)info; }
    // A request the shell's channel brought: the file path, opened as the command line of the
    // instance that sent it (switches, its own switches as given there) would open it.
    void openHandedOverFile(const CString& path, const std::vector<CString>& switches);

    // The program is being ended from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, or the display
    // connection lost): keep what would be lost, quickly and without asking anything. The
    // platform ends the process right after it. The default keeps nothing.
    virtual void SaveEmergencyCopy() {}

    virtual void AddToRecentFileList(const wchar_t* path);
    const std::vector<CString>& recentFiles() const { return recent_; }
    // Removes an entry of the recent-file list (by canonical path) and saves the list.
    void removeRecentFile(const wchar_t* path);
    // Writes a change of the recent-file list now rather than a moment later (see
    // AddToRecentFileList); an application ends with it written.
    void flushRecentFiles();
    // Opens through the template (SaveModified first, then Serialize); null on failure.
    virtual CDocument* OpenDocumentFile(const wchar_t* path);
    // The desktop entry RegisterShellFileTypes writes, with Exec running exec; empty when the
    // template names no document type.
    CString desktopEntry(const CString& exec) const;
    // Where RegisterShellFileTypes writes it (in the user's data directory); empty likewise.
    CString desktopEntryPath() const;
    bool shellOpenEnabled() const { return shellOpen_; }
    // The arguments only ask for text (--help, --version, --desktop-entry) or are wrong: the
    // run registers nothing with the desktop and listens for nobody.
    bool textOnlyRun() const;

    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = L"");
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);

    // The framework's file dialog for its own Open and Save As: the template's filter and
    // extension, fileName as the initial name; fileName gets the chosen path. FALSE: cancelled.
    BOOL DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags, BOOL openFileDialog,
                          CDocTemplate* docTemplate);

    // The framework's standard commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    CString m_pszAppName; // from string 57344 unless given
    // m_pszAppName, or string 57344 while the start has not filled it in yet.
    CString appName() const;
    // The name was not given: resources installed later (in InitInstance) name the program.
    bool appNameFromResources = false;
    CString m_pszRegistryKey; // the settings' organisation
    // Arguments of the program as given to AfxWinMain, without the program's name.
    std::vector<CString> arguments;
    CString programName = L"program"; // the name the program was started as, for messages
    // The program's own switches (program_switch.h), set before the start.
    std::span<const ProgramSwitch> programSwitches;
    // What the program returns when it ends; set by the shell commands that end it early.
    // -1: not set (0 after a run, 1 after a start that failed).
    int exitCode = -1;

    // The printer that --print-to asked for (empty: the default printer).
    CString printerName;
    // Set by the framework's printing: whether the last print job was done.
    bool lastPrintDone = false;
    // A run that only prints (--print, --print-to): nobody is there to answer a dialog, so
    // messages go to the standard error instead of a message box.
    bool unattended = false;

private:
    void loadRecentFiles();
    void saveRecentFiles();
    void scheduleRecentFilesSave();
    void openRecentFile(UINT index);
    BOOL printFile(CCommandLineInfo& info);
    // The shell's open request of a second instance: hands the file, with the program's own
    // switches given for it, to the running one.
    BOOL forwardToRunningInstance(const CCommandLineInfo& info);
    void writeUsage(bool toError) const;
    CDocTemplate* template_ = nullptr;
    std::vector<CString> recent_;
    UINT maxRecent_ = 0;
    bool shellOpen_ = false;
};

CWinApp* AfxGetApp();
// The file that keeps the application's settings and recent-file list: a folder named after the
// program (its desktop file id, "quill") in the user's configuration folder.
CString AfxSettingsFilePath(const CWinApp& app);

// The program's entry: runs InitInstance, the message loop and ExitInstance of the one
// application object; returns the exit code.
int AfxWinMain(int argc, char** argv);
// The steps of AfxWinMain around the loop, for hosts that run the loop themselves (the test
// driver): AfxWinInit installs the message hook and the idle updates, fills the application's
// name and arguments and runs InitInstance (FALSE: the program would end now); AfxWinTerm
// closes what is left and runs ExitInstance, returning the exit code.
BOOL AfxWinInit(CWinApp& app, const std::vector<CString>& arguments);
int AfxWinTerm(CWinApp& app);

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
// detail, when given, is a second, smaller paragraph under the text: which file, and why.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0,
                  const wchar_t* detail = nullptr);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
