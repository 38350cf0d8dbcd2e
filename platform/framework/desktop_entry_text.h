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
    CString windowClass;                   // the class of the program's windows (WM_CLASS)
    CString shellSwitch = L"--shell-open"; // the switch of the shell's open request
};

// The entry's text (UTF-8), ending in a newline.
std::string AfxDesktopEntryText(const DesktopEntryInfo& info);
// The program's desktop file id for its application name: "Quill" gives "quill". The entry
// is "quill.desktop", and the windows name it to the desktop (Wayland's app_id).
CString AfxDesktopFileId(const CString& appName);
// The key that marks an entry the program wrote into the user's data folder itself, as opposed
// to one an install or a package put there: "X-Quill-Registered".
CString AfxRegisteredKey(const CString& appName);
// Writes now what RegisterShellFileTypes left for once the program is up, if it is not written.
void AfxFinishShellRegistration();
