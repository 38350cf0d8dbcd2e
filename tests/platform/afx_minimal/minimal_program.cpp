/*
 * Takes the program from start-up to its commands and records what the framework calls on the way.
 * InitInstance installs the resources, registers one document template and lets the command line
 * create or open the document, together with its frame and view. View, frame and application each
 * supply a static command table, ended by a zero entry, that ties command numbers to handlers. The
 * document's byte string is the shared state: Serialize fills or writes it, the view draws it and
 * the frame's status pane shows its length.
 */
#include "tests/platform/afx_minimal/minimal_program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/framework/dialog.h"
#include "platform/framework/ids.h"

const CRuntimeClass* CMinimalDoc::runtimeClass() {
    return CRuntimeClass::of<CMinimalDoc>("CMinimalDoc");
}
const CRuntimeClass* CMinimalView::runtimeClass() {
    return CRuntimeClass::of<CMinimalView>("CMinimalView");
}
const CRuntimeClass* CMinimalFrame::runtimeClass() {
    return CRuntimeClass::of<CMinimalFrame>("CMinimalFrame");
}

// A single-document template reuses the document object, so text left from the last file has to be
// cleared here. This waits until the base class has agreed.
BOOL CMinimalDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    text.clear();
    return TRUE;
}

void CMinimalDoc::Serialize(CArchive& archive) {
    lastArchivePath = archive.m_strFileName;
    if (archive.IsStoring()) {
        ++serializeStores;
        archive.GetFile()->Write(text.data(), UINT(text.size()));
        return;
    }
    ++serializeLoads;
    text.clear();
    char buffer[512];
    // Bytes are appended as they come, without any conversion; a 1000-byte file gives reads of 512
    // and 488, then 0 ends the loop.
    while (UINT got = archive.GetFile()->Read(buffer, sizeof buffer))
        text.append(buffer, got);
}

// The question is counted before the refusal, so refused attempts count too. The base class, which
// may ask about unsaved changes, runs only after the program has consented.
BOOL CMinimalDoc::SaveModified() {
    ++replaceQuestions;
    if (refuseReplace) return FALSE;
    return CDocument::SaveModified();
}

// The application's table lists ID_TOOLS_PROBE as well; both handlers write to probeTargets, which
// shows where the routing arrived.
const CommandEntry* CMinimalView::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_FILE_PRINT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_DIRECT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_PREVIEW, command<&CView::OnFilePrintPreview>, nullptr},
        {ID_TOOLS_TOGGLE, command<&CMinimalView::OnToolsToggle>,
         update<&CMinimalView::OnUpdateToolsToggle>},
        {ID_TOOLS_PROBE, command<&CMinimalView::OnToolsProbe>, nullptr},
        {0, nullptr, nullptr},
    };
    return map;
}

void CMinimalView::OnDraw(CDC* dc) {
    CMinimalDoc* doc = GetDocument();
    if (!doc) return;
    RECT client;
    GetClientRect(&client);
    // The background is for the screen only; on a printer it would cover the page with colour.
    if (!dc->IsPrinting()) dc->FillSolidRect(&client, RGB(250, 250, 240));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const std::wstring title = L"Minimal view: " + doc->GetTitle();
    dc->TextOut(8, 8, title.c_str(), int(title.size()));
    // "Ay" has a tall letter and a descender, so its extent serves as the line height. With a
    // height of 16 the title is at 8, the first line at 30 and the next at 48.
    int y = 8 + dc->GetTextExtent(L"Ay", 2).cy + 6;
    std::size_t start = 0;
    while (start < doc->text.size()) {
        // Each pass draws up to the next newline or the end of the text. "a\n\nb" gives "a", an
        // empty line and "b"; a final newline adds no further line, because start then equals the
        // size.
        std::size_t end = doc->text.find('\n', start);
        if (end == std::string::npos) end = doc->text.size();
        // Each byte becomes one wide character; no multi-byte encoding is decoded.
        const std::wstring line(doc->text.begin() + long(start), doc->text.begin() + long(end));
        dc->TextOut(8, y, line.c_str(), int(line.size()));
        y += dc->GetTextExtent(L"Ay", 2).cy + 2;
        start = end + 1;
    }
}

void CMinimalView::OnActivateFrame(UINT state, CFrameWnd* frame) {
    activations.push_back(state);
    CView::OnActivateFrame(state, frame);
}

const CommandEntry* CMinimalFrame::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_INDICATOR_LENGTH, nullptr, update<&CMinimalFrame::OnUpdateLengthPane>},
        {0, nullptr, nullptr},
    };
    return map;
}

// The frame's own creation comes first because the bars are its child windows. Returning -1 from
// any step makes the creation of the window fail.
int CMinimalFrame::OnCreate(CREATESTRUCT* cs) {
    static constexpr UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_LENGTH, ID_INDICATOR_CAPS,
                                          ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    // The order of the conditions matters: buttons can be loaded only into a toolbar that has been
    // created.
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT,
                          WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                              CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
        !toolBar.LoadToolBar(128))
        return -1;
    // The count must match the array above. The leading separator is the pane for messages; the
    // others take their text from string resources.
    if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 5)) return -1;
    // Both the bar and the frame have to allow docking before the bar can be docked.
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolBar);
    return 0;
}

// The pane is enabled even when no document is found, and then keeps its former text. The view can
// be null, and the cast yields null for a document of another class.
void CMinimalFrame::OnUpdateLengthPane(CCmdUI* ui) {
    ui->Enable();
    CView* view = GetActiveView();
    auto* doc = view ? dynamic_cast<CMinimalDoc*>(view->GetDocument()) : nullptr;
    if (!doc) return;
    const std::wstring text = L"Length " + std::to_wstring(doc->text.size());
    ui->SetText(text.c_str());
}

const CommandEntry* CMinimalApp::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_APP_ABOUT, command<&CMinimalApp::OnAppAbout>, nullptr},
        {ID_FILE_NEW, command<&CWinApp::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CWinApp::OnFileOpen>, nullptr},
        {ID_FILE_PRINT_SETUP, command<&CWinApp::OnFilePrintSetup>, nullptr},
        {ID_TOOLS_PROBE, command<&CMinimalApp::OnToolsProbe>, nullptr},
        {0, nullptr, nullptr},
    };
    return map;
}

BOOL CMinimalApp::InitInstance() {
    // Resources go in first, since the steps below look up strings, menus and images by number.
    installMinimalResources();
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    if (!AfxOleInit()) return FALSE;
    AfxEnableControlContainer();
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    // The number 128 selects the menu, accelerators, icon and document string together. The
    // framework keeps the template and deletes it, so it is not freed here.
    AddDocTemplate(new CSingleDocTemplate(128, CMinimalDoc::runtimeClass(),
                                          CMinimalFrame::runtimeClass(),
                                          CMinimalView::runtimeClass()));
    if (shellRegistration) {
        EnableShellOpen();
        RegisterShellFileTypes(TRUE);
    }
    CCommandLineInfo info;
    ParseCommandLine(info);
    // This needs the template registered above, and it creates the main window; m_pMainWnd can be
    // used only after it succeeds.
    if (!ProcessShellCommand(info)) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (shellRegistration) DragAcceptFiles(m_pMainWnd, TRUE);
    return TRUE;
}

BOOL CMinimalApp::PreTranslateMessage(MSG* msg) {
    // Key-downs are recorded before the framework translates them into commands, so accelerator
    // keys are seen as well. A consumed key is recorded too, but TRUE stops it from going any
    // further.
    if (msg->message == WM_KEYDOWN) {
        // F12 holds the one thread for half a minute, as a read that never returns would.
        if (msg->wParam == VK_F1 + 11 && std::getenv("AFX_MINIMAL_HANG_ON_F12")) {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            return TRUE;
        }
        keysSeen.push_back(UINT(msg->wParam));
        if (consumeKey != 0 && msg->wParam == consumeKey) return TRUE;
    }
    return CWinApp::PreTranslateMessage(msg);
}

// Says that it ran, in the file AFX_MINIMAL_KEPT names: the end-to-end test of the emergency
// exit reads it.
void CMinimalApp::SaveEmergencyCopy() {
    const char* kept = std::getenv("AFX_MINIMAL_KEPT");
    if (!kept) return;
    // Mode "w" empties an existing file, so the result is one line however often this runs.
    if (std::FILE* file = std::fopen(kept, "w")) {
        std::fputs("kept\n", file);
        std::fclose(file);
    }
}

void CMinimalApp::OnAppAbout() {
    CDialog about(100);
    about.DoModal();
}
