#pragma once
// Documents and the single-document template that creates document, frame and view by class.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/file_stamp.h"
#include "platform/framework/archive.h"
#include "platform/framework/file_watch.h"
#include "platform/windows/cmdtarget.h"
#include "platform/windows/runtime.h"

class CView;
class CFrameWnd;
class CDocTemplate;

class CDocument : public CCmdTarget {
public:
    ~CDocument() override;

    // Starts a new, empty document: DeleteContents, clears the modified flag and the path.
    virtual BOOL OnNewDocument();
    // Opens path with a CFile and a loading CArchive and calls Serialize (an empty file too).
    // A CFileException (or another failure) shows the framework's message and returns FALSE.
    virtual BOOL OnOpenDocument(const wchar_t* path);
    // Writes through a storing CArchive and Serialize, replacing the file safely: written beside
    // it, synced, then renamed over it with its permissions kept. FALSE (after the framework's
    // message) leaves the file on disk as it was.
    virtual BOOL OnSaveDocument(const wchar_t* path);
    virtual void Serialize(CArchive& archive);
    virtual void DeleteContents() {}
    // Asked before any route replaces the text (a file from the command line, the shell, a
    // drop, the recent-file menu, New and Open of the framework). TRUE to go on. The default
    // asks "Save changes to TITLE?" only when IsModified().
    virtual BOOL SaveModified();
    // Asked before the frame closes; the default asks as SaveModified does, only when
    // IsModified() (so a program that never sets the modified flag is never asked twice).
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Destroys the frame and the view, empties the document and deletes it.
    virtual void OnCloseDocument();

    void SetTitle(const wchar_t* title);
    const CString& GetTitle() const { return title_; }
    // Records the full path, titles the document with the file's name and, when asked, adds it
    // to the recent-file list. (After an open through the framework, a document that titled
    // itself while loading keeps that title.)
    void SetPathName(const wchar_t* path, BOOL addToRecentFiles = TRUE);
    const CString& GetPathName() const { return path_; }
    BOOL IsModified() const { return modified_; }
    void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }
    void UpdateAllViews(CView* sender);

    CView* view() const { return view_; }
    CDocTemplate* GetDocTemplate() const { return template_; }

    // The framework's Save and Save As (for programs that do not handle them).
    void OnFileSave();
    void OnFileSaveAs();
    // Saves to path, or asks for a name first when path is null or empty; replace records the
    // new path. FALSE when cancelled or failed.
    BOOL DoSave(const wchar_t* path, BOOL replace = TRUE);
    // Save: to the recorded path, or with a name asked for when there is none.
    BOOL DoFileSave();

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // -- The file on disk as the document last read or wrote it, so that a save notices what
    // another program did to it meanwhile, and so does the watch on it (below).
    // Records the file of stamp (empty: none) as the one at path; raises nothing.
    void rememberFileOnDisk(const afx::FileStamp& stamp, const CString& path);
    void forgetFileOnDisk();
    const afx::FileStamp& fileOnDisk() const { return fileOnDisk_; }
    // Before a save to path: when the remembered file there was changed, replaced or removed
    // since, asks whether to write this document over it (No, the default, writes nothing).
    // TRUE to go on with the save.
    BOOL confirmSaveOverChanges(const wchar_t* path);
    // While a file is remembered it is watched: when another program changed, replaced or
    // removed it, OnFileChangedOnDisk is told so once for each new state of the file (the
    // document's own saves, which remember what they wrote, never count). checkFileOnDisk looks
    // now, for the times the watch may have missed (a network folder sends no events): when the
    // window is activated, say.
    void checkFileOnDisk();
    virtual void OnFileChangedOnDisk(afx::DiskChange /*change*/) {}

private:
    afx::FileStamp fileOnDisk_;
    // The file as it stood when a change was last told, so that it is told once.
    afx::FileStamp toldOnDisk_;
    // Made with the document: the toolkit's side of it does not survive running out of memory
    // while it is made, as it might in a load.
    std::unique_ptr<afx::FileWatch> watch_ =
        std::make_unique<afx::FileWatch>([this] { checkFileOnDisk(); });
    void watchFileOnDisk();
    friend class CSingleDocTemplate;
    friend class CView;
    friend class CFrameWnd;
    void recordPath(const wchar_t* path, bool addToRecentFiles, bool retitle);
    CString title_;
    unsigned titleChanges_ = 0; // how often SetTitle ran: did loading title the document?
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
    // Titles a new document: the template's document name, else "Untitled".
    virtual void SetDefaultTitle(CDocument* document);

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

    // The frame or the document is going away: the template forgets it.
    void frameGone(CFrameWnd* frame);
    void documentGone(CDocument* document);

private:
    bool createFrame(bool makeVisible);
    void initialUpdateFrame(bool makeVisible);
    const CRuntimeClass* documentClass_;
    const CRuntimeClass* frameClass_;
    const CRuntimeClass* viewClass_;
    CDocument* document_ = nullptr;
    CFrameWnd* frame_ = nullptr;
};
