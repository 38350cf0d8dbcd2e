#pragma once
// The framework's file dialog in open or save mode, driven by its OPENFILENAME settings.

#include "platform/base/cstring.h"
#include "platform/framework/dialog.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    CWnd* hwndOwner = nullptr;
    // Pairs of description and pattern, each ended by a NUL, the list by one more NUL.
    const wchar_t* lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;       // 1-based; 0: the first
    wchar_t* lpstrFile = nullptr; // in: initial name; out: the chosen path
    DWORD nMaxFile = 0;
    const wchar_t* lpstrInitialDir = nullptr;
    const wchar_t* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const wchar_t* lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr,
                const wchar_t* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const wchar_t* filter = nullptr, CWnd* parent = nullptr, DWORD size = 0,
                BOOL vistaStyle = TRUE);

    OPENFILENAME& GetOFN() { return ofn_; }
    const OPENFILENAME& GetOFN() const { return ofn_; }
    // 1 (IDOK) when a name was chosen, 2 when cancelled.
    std::intptr_t DoModal() override;
    CString GetPathName() const { return path_; }
    bool isOpenDialog() const { return open_; }

private:
    OPENFILENAME ofn_;
    BOOL open_;
    wchar_t ownFile_[1024] = {};
    CString filter_; // the constructor's "description|pattern|...||" as NUL-separated pairs
    CString path_;
};
