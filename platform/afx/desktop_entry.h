#pragma once
// The desktop entry that registers a program for its document type: what RegisterShellFileTypes
// writes into the user's data directory and what an install puts into the system's.

#include <string>
#include <vector>

#include "platform/base/cstring.h"

struct DesktopEntryInfo {
    CString appName;                       // "Quill"
    CString typeId;                        // the template's file type id, "Quill.Document"
    CString typeName;                      // the template's file type name, "Text.Document"
    CString extension;                     // the template's filter extension, ".txt"
    std::vector<CString> mimeTypes;        // of that extension, "text/plain"
    CString exec;                          // the program's absolute path
    CString icon;                          // an icon name of the desktop's theme; empty: none
    CString shellSwitch = L"--shell-open"; // the switch of the shell's open request
};

// The entry's text (UTF-8), ending in a newline.
std::string AfxDesktopEntryText(const DesktopEntryInfo& info);
// The entry's file name for a file type id: "Quill.Document" gives "quill-document.desktop".
CString AfxDesktopEntryFileName(const CString& typeId);
// Writes now what RegisterShellFileTypes left for once the program is up, if it is not written.
void AfxFinishShellRegistration();
