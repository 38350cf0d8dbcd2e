// The single-document template: one document, one frame and one view for the program's run,
// made by class the first time and reused for every new document and every file.

#include "platform/framework/app.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/framework_text.h"
#include "platform/framework/resources.h"
#include "platform/framework/view.h"

BOOL CDocTemplate::GetDocString(CString& value, DocStringIndex index) const {
    const CString text = AfxLoadString(resourceId_);
    std::size_t start = 0;
    for (int field = 0; field < int(index); ++field) {
        const std::size_t next = text.find(L'\n', start);
        if (next == CString::npos) {
            value.clear();
            return FALSE;
        }
        start = next + 1;
    }
    const std::size_t end = text.find(L'\n', start);
    value = text.substr(start, end == CString::npos ? CString::npos : end - start);
    return TRUE;
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
    CString name;
    if (!GetDocString(name, docName) || name.empty()) name = afx::tr("title", afxtext::untitled);
    document->SetTitle(name.c_str());
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                       const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId), documentClass_(documentClass), frameClass_(frameClass),
      viewClass_(viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (frame_) {
        CFrameWnd* frame = frame_;
        frame_ = nullptr;
        if (frame->hasWindow())
            frame->DestroyWindow(); // deletes the frame and the view
        else
            delete frame;
    }
    if (document_) {
        CDocument* document = document_;
        document_ = nullptr;
        document->template_ = nullptr;
        delete document;
    }
}

void CSingleDocTemplate::frameGone(CFrameWnd* frame) {
    if (frame_ == frame) frame_ = nullptr;
}

void CSingleDocTemplate::documentGone(CDocument* document) {
    if (document_ == document) document_ = nullptr;
}

bool CSingleDocTemplate::createFrame(bool) {
    CObject* object = frameClass_ ? frameClass_->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return false;
    }
    frame_ = frame;
    CCreateContext context{viewClass_, document_};
    // A failed LoadFrame has deleted the frame already.
    if (!frame->LoadFrame(resourceId_, &context)) {
        frame_ = nullptr;
        return false;
    }
    return frame_ != nullptr;
}

void CSingleDocTemplate::initialUpdateFrame(bool makeVisible) {
    CFrameWnd* frame = frame_;
    if (!frame) return;
    CView* view = document_ ? document_->view() : nullptr;
    if (view && !frame->GetActiveView()) frame->SetActiveView(view);
    if (view) view->OnInitialUpdate();
    if (!frame_) return;
    // Titled before it maps: a window list never shows the bare program name for a moment.
    frame->OnUpdateFrameTitle();
    if (makeVisible) frame->ActivateFrame();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const wchar_t* path, BOOL makeVisible) {
    bool createdDocument = false;
    if (document_) {
        // Whatever replaces the contents asks the document first.
        if (!document_->SaveModified()) return nullptr;
    } else {
        CObject* object = documentClass_ ? documentClass_->CreateObject() : nullptr;
        document_ = dynamic_cast<CDocument*>(object);
        if (!document_) {
            delete object;
            return nullptr;
        }
        document_->template_ = this;
        createdDocument = true;
    }
    bool createdFrame = false;
    if (!frame_) {
        if (!createFrame(makeVisible != FALSE)) {
            if (createdDocument) delete document_;
            return nullptr;
        }
        createdFrame = true;
    }
    // What a failure undoes: a frame made just now goes again, with its document.
    auto undoCreation = [this] {
        if (frame_) frame_->DestroyWindow();
        delete document_;
    };

    CDocument* document = document_;
    if (!path || !*path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (createdFrame) undoCreation();
            return nullptr;
        }
    } else {
        const BOOL wasModified = document->IsModified();
        const unsigned titles = document->titleChanges_;
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(path)) {
            if (createdFrame) {
                undoCreation();
            } else if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
            } else {
                // The old contents are gone: what is left is a new, empty document.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        // A document that titled itself while loading keeps its title.
        document->recordPath(path, true, document->titleChanges_ == titles);
    }
    if (CWinApp* app = AfxGetApp(); app && createdFrame && !app->m_pMainWnd)
        app->m_pMainWnd = frame_;
    initialUpdateFrame(makeVisible != FALSE);
    return document_;
}
