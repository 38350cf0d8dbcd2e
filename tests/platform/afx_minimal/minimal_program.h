#pragma once
// A minimal program made of the framework's classes, as a generated skeleton would be: an
// application, a text document, a view that draws it, a frame with toolbar and status bar, an
// About box. The platform's tests run it in process and as a second process; the end-to-end
// check shows its real window.

#include <string>
#include <vector>

#include "platform/framework/app.h"
#include "platform/framework/bars.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"

inline constexpr UINT ID_TOOLS_TOGGLE = 32771; // enabled while the view's flag is set
inline constexpr UINT ID_TOOLS_PROBE = 32772;  // handled by the view and the application
inline constexpr UINT ID_INDICATOR_LENGTH = 2;

// The text as bytes; Serialize reads and writes them whole.
class CMinimalDoc : public CDocument {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    BOOL OnNewDocument() override;
    void Serialize(CArchive& archive) override;
    // The program's consent before its text is replaced: asked is counted, refuse says no.
    BOOL SaveModified() override;

    std::string text;
    int serializeLoads = 0;
    int serializeStores = 0;
    std::wstring lastArchivePath;
    int replaceQuestions = 0;
    bool refuseReplace = false;
};

class CMinimalView : public CView {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;
    CMinimalDoc* GetDocument() const { return dynamic_cast<CMinimalDoc*>(CView::GetDocument()); }

    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
    void OnActivateFrame(UINT state, CFrameWnd* frame) override;
    void OnToolsToggle() { ++toggles; }
    void OnUpdateToolsToggle(CCmdUI* ui) { ui->Enable(toggleEnabled); }
    void OnToolsProbe() { probeTargets.push_back(L"view"); }

    bool toggleEnabled = false;
    int toggles = 0;
    std::vector<UINT> activations;
    static inline std::vector<std::wstring> probeTargets;
};

class CMinimalFrame : public CFrameWnd {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;
    void OnUpdateLengthPane(CCmdUI* ui);

    CStatusBar statusBar;
    CToolBar toolBar;

protected:
    int OnCreate(CREATESTRUCT* cs) override;
};

class CMinimalApp : public CWinApp {
public:
    CMinimalApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    const CommandEntry* GetCommandMap() const override;
    void OnAppAbout();
    void OnToolsProbe() { CMinimalView::probeTargets.push_back(L"application"); }
    void SaveEmergencyCopy() override;

    // The hook: every key-down seen before dispatch, and a key it consumes (0: none).
    std::vector<UINT> keysSeen;
    UINT consumeKey = 0;
    bool shellRegistration = true;
};

// Installs the program's resources.
void installMinimalResources();
