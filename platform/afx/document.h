#pragma once
// Documents and the single-document template that creates document, frame and view by class.

#include "platform/afx/archive.h"
#include "platform/afx/cmdtarget.h"
#include "platform/afx/runtime.h"
#include "platform/base/cstring.h"

class CView;
class CFrameWnd;
class CDocTemplate;

class CDocument : public CCmdTarget {
public:
    ~CDocument() override;

    // Starts a new, empty document: DeleteContents, clears the modified flag and the path.
    virtual BOOL OnNewDocument();
    // Opens path with a CFile and a loading CArchive and calls Serialize. A CFileException (or
    // another failure) shows the framework's message and returns FALSE.
    virtual BOOL OnOpenDocument(const wchar_t* path);
    // Writes through a storing CArchive and Serialize, replacing the file safely.
    virtual BOOL OnSaveDocument(const wchar_t* path);
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}
    // Asked before any route replaces the text (a file from the command line, the shell, a
    // drop, the recent-file menu, New and Open of the framework). TRUE to go on.
    virtual BOOL SaveModified();
    virtual void OnCloseDocument();

    void SetTitle(const wchar_t* title);
    const CString& GetTitle() const { return title_; }
    void SetPathName(const wchar_t* path, BOOL addToRecentFiles = TRUE);
    const CString& GetPathName() const { return path_; }
    BOOL IsModified() const { return modified_; }
    void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }
    void UpdateAllViews(CView* sender);

    CView* view() const { return view_; }
    CDocTemplate* GetDocTemplate() const { return template_; }

private:
    friend class CSingleDocTemplate;
    friend class CView;
    CString title_;
    CString path_;
    BOOL modified_ = FALSE;
    CView* view_ = nullptr;
    CDocTemplate* template_ = nullptr;
};

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    // One field of the template's string (resource string of its id, fields split at "\n").
    BOOL GetDocString(CString& value, DocStringIndex index) const;
    UINT resourceId() const { return resourceId_; }

    // Empty path: a new document. Creates document, frame and view the first time.
    virtual CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* document() const = 0;

protected:
    explicit CDocTemplate(UINT resourceId) : resourceId_(resourceId) {}
    UINT resourceId_;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const wchar_t* path, BOOL makeVisible = TRUE) override;
    CDocument* document() const override { return document_; }
    CFrameWnd* frame() const { return frame_; }

private:
    bool createFrame();
    const CRuntimeClass* documentClass_;
    const CRuntimeClass* frameClass_;
    const CRuntimeClass* viewClass_;
    CDocument* document_ = nullptr;
    CFrameWnd* frame_ = nullptr;
};
