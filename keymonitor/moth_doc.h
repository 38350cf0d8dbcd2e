#pragma once
// CMothDoc is Moth's document: it holds nothing, so the framework's file commands only change
// its title and write empty files.

#include "platform/framework/document.h"

class CMothDoc : public CDocument {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }

    BOOL OnNewDocument() override;
    void Serialize(CArchive& archive) override;
};
