// The version block; `quill --version` prints from it.

#include "editor/app/resources.h"

extern constexpr VersionResource quillVersion{
    L"1.0.0.1", L"1.0.0.1", L"Quill", L"Quill", L"Quill.exe", L"Quill.exe",
};
