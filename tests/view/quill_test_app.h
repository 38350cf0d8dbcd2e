/*
 * Sets up a single-document application whose template joins the document, frame and view classes
 * under one resource number. The constructor registers the resources and lends the view class a
 * slot for the current view, so an App must exist before its view does. Key-downs go to that view
 * first, and those it does not take continue to the base class and its accelerators. Closing the
 * frame asks the save query before the base class may destroy the window.
 */
#pragma once
// A small Quill for the key and file-command tests: the editor's document and view in a frame
// with a message pane whose close runs the save query, an application that offers every
// key-down to the key table first, and the resources they use (the save query's template, an
// About box, the menu and the accelerators of the editor).

#include <span>

#include "editor/text/quill_doc.h"
#include "editor/view/quill_view.h"
#include "editor/view/save_query.h"
#include "platform/base/messages.h"
#include "platform/framework/app.h"
#include "platform/framework/bars.h"
#include "platform/framework/dialog.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/framework/resources.h"

namespace quilltest {

// The template, its string, the menu and the accelerators are all found by this one number, so
// they must keep sharing it.
inline constexpr UINT mainResource = 128;
inline constexpr UINT aboutBox = 100;

class Frame : public CFrameWnd {
public:
    static const CRuntimeClass* runtimeClass() { return CRuntimeClass::of<Frame>("TestFrame"); }
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }

    CString messageText() const { return statusBar.GetPaneText(0); }

    CStatusBar statusBar;

protected:
    // The base class runs first because the status bar needs an existing parent window. Returning
    // -1 makes the creation of the window fail.
    int OnCreate(CREATESTRUCT* cs) override {
        static constexpr UINT panes[] = {ID_SEPARATOR};
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!statusBar.Create(this) || !statusBar.SetIndicators(panes, 1)) return -1;
        return 0;
    }
    void OnClose() override {
        auto* view = dynamic_cast<CQuillView*>(GetActiveView());
        // Returning without calling the base class keeps the frame open. With no active Quill
        // view, or a view without a document, there is nothing to ask about and the close goes
        // ahead.
        if (view && view->GetDocument() && !queryClose(*view)) return;
        CFrameWnd::OnClose();
    }
};

class App : public CWinApp {
public:
    App() {
        AfxSetResources(resources());
        // App itself never assigns editView after its initial null; it is filled through this
        // slot.
        CQuillView::editViewSlot = &editView;
    }
    ~App() override {
        // The slot is cleared only while it still points here, so that it neither dangles nor is
        // taken from another App that has claimed it since.
        if (CQuillView::editViewSlot == &editView) CQuillView::editViewSlot = nullptr;
    }

    // The order matters: the registry key comes before the profile settings stored under it, and
    // the template before the shell command, which needs it to create a document and the main
    // window. Only after that command succeeds may m_pMainWnd be used.
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        SetRegistryKey(L"Quill Tests");
        LoadStdProfileSettings(4);
        AddDocTemplate(new CSingleDocTemplate(mainResource, CQuillDoc::runtimeClass(),
                                              Frame::runtimeClass(), CQuillView::runtimeClass()));
        CCommandLineInfo commandLine;
        ParseCommandLine(commandLine);
        if (!ProcessShellCommand(commandLine)) return FALSE;
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* msg) override {
        // Keys pressed with Alt arrive as WM_SYSKEYDOWN and so skip the table. TRUE ends the
        // message here, so a key the table takes produces no character and triggers no
        // accelerator.
        if (msg->message == WM_KEYDOWN && editView && editView->dispatchKey(UINT(msg->wParam)))
            return TRUE;
        return CWinApp::PreTranslateMessage(msg);
    }

    CQuillView* editView = nullptr;

    static const ResourceSet& resources() {
        // The first string is split at its newlines into the template's fields by position. The
        // two empty fields after the title must keep their newlines, or the filter name and
        // extension would move to the wrong places.
        static constexpr StringResource strings[] = {
            {mainResource, L"Quill\n\n\nText Files (*.txt)\n.txt\nQuill.Document\nText.Document"},
            {AFX_IDS_APP_TITLE, L"Quill"},
            {AFX_IDS_IDLEMESSAGE, L"Ready"},
        };
        // Text after the tab is only a label. Ctrl+Q has no accelerator below and is left to the
        // key table.
        static constexpr MenuItemResource menu[] = {
            {MenuRow::Popup, L"&File", 0},
            {MenuRow::Item, L"&New\tCtrl+N", ID_FILE_NEW},
            {MenuRow::Item, L"&Open...\tCtrl+O", ID_FILE_OPEN},
            {MenuRow::Item, L"&Save\tCtrl+S", ID_FILE_SAVE},
            {MenuRow::Item, L"Save &As...", ID_FILE_SAVE_AS},
            {MenuRow::Item, L"&Print...\tCtrl+P", ID_FILE_PRINT},
            {MenuRow::Item, L"Recent File", ID_FILE_MRU_FILE1, true},
            {MenuRow::Item, L"E&xit\tCtrl+Q", ID_APP_EXIT},
            {MenuRow::EndPopup, nullptr, 0},
        };
        static constexpr MenuResource menus[] = {{mainResource, menu}};
        // These see only what the key table leaves over: Shift+Delete is listed as Cut, but the
        // table takes it first to delete a line.
        static constexpr AcceleratorEntry keys[] = {
            {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
            {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
            {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
            {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
            {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
            {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
            {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
            {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
            {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
            {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
            {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
            {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
            {FVIRTKEY, VK_F6, ID_NEXT_PANE},
            {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
        };
        static constexpr AcceleratorResource accelerators[] = {{mainResource, keys}};
        static constexpr DialogControlResource aboutControls[] = {
            {ControlKind::Static, IDC_STATIC, L"Quill, Version 1.0", 42, 14, 114, 8},
            {ControlKind::DefPushButton, IDOK, L"OK", 113, 41, 50, 14, CS_TABSTOP},
        };
        static const DialogResource dialogs[] = {
            {aboutBox, L"About Quill", 0, 0, 170, 62, L"MS Shell Dlg", 8, 400, 1, aboutControls},
            saveQueryTemplate,
        };
        static const ResourceSet set{strings, menus, accelerators, {}, dialogs, {}, nullptr};
        return set;
    }
};

} // namespace quilltest
