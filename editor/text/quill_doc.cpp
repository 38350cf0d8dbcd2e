#include "editor/text/quill_doc.h"

const CRuntimeClass* CQuillDoc::runtimeClass() {
    return CRuntimeClass::of<CQuillDoc>("CQuillDoc");
}

CQuillDoc::~CQuillDoc() = default;

BOOL CQuillDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    lines.clear();
    textChanged = false;
    hasFileName = false;
    textSaved = false;
    pathName.clear();
    folderName.clear();
    fileName.clear();
    SetTitle(L"Noname");
    return TRUE;
}

void CQuillDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        if (lines.save(archive.GetFile())) {
            textChanged = false;
            textSaved = true;
        }
        return;
    }
    // Read aside and take the text over only when the read succeeded: a read error (which
    // passes on to the framework) or exhausted memory leaves the old text and path in place.
    TextList loaded;
    if (loaded.load(archive.GetFile())) {
        lines.swap(loaded);
        textChanged = false;
        textSaved = false;
        splitPath(archive.m_strFileName.c_str());
        SetTitle(archive.m_strFileName.c_str());
    }
}

void CQuillDoc::splitPath(const wchar_t* path) {
    pathName = path ? path : L"";
    folderName.clear();
    fileName.clear();
    const auto separator = pathName.find_last_of(L"\\/");
    if (separator == CString::npos) {
        fileName = pathName;
    } else {
        folderName = pathName.substr(0, separator + 1);
        fileName = pathName.substr(separator + 1);
    }
    hasFileName = true;
}

// -- The file commands' block: the framework asks here before it replaces the text.
BOOL CQuillDoc::SaveModified() {
    if (!textChanged || !askBeforeReplacing) return TRUE;
    return askBeforeReplacing(*this) ? TRUE : FALSE;
}
