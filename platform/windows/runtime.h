#pragma once
// Run-time class records: what a document template needs to create a document, a frame and a
// view by class. `CRuntimeClass::of<CQuillView>("CQuillView")` makes the record of a class.

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

    template <class T> static const CRuntimeClass* of(const char* name) {
        static const CRuntimeClass record{name, [] { return static_cast<CObject*>(new T); }};
        return &record;
    }
};

// The root of the classes that are created by class (document, frame, view).
class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return nullptr; }
};
