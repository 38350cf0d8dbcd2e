#pragma once
// CMothDoc is Moth's document: it holds nothing, so the framework's file commands only change
// its title and write empty files, and never over a file that holds something.

#include "platform/framework/document.h"

class CMothDoc : public CDocument {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }

    BOOL OnNewDocument() override;
    void Serialize(CArchive& archive) override;
    // Save and Save As write an empty file: a new one, or over one that is empty already. A
    // file that holds bytes is refused with a message and left as it is.
    BOOL OnSaveDocument(const wchar_t* path) override;
};
