// The empty document.

#include "keymonitor/moth_doc.h"

const CRuntimeClass* CMothDoc::runtimeClass() {
    return CRuntimeClass::of<CMothDoc>("CMothDoc");
}

BOOL CMothDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

// There is nothing to read or write: an opened file is left unread, a saved one is empty.
void CMothDoc::Serialize(CArchive&) {}
