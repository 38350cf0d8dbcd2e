#pragma once
// The modeless Find and Replace dialog: a field for the text to find (and one for its
// replacement), Match case, and buttons. It stays open beside the window it searches, and tells
// its owner of every request with WM_FINDREPLACE (lParam: the dialog, read through the questions
// below). Enter asks for the next match, Shift+Enter for the previous one, Escape and Close close
// it: the owner's last message then says IsTerminating, and the dialog deletes itself after it.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/windows/wnd.h"

// The message a find dialog sends its owner (in the range of registered messages).
inline constexpr UINT WM_FINDREPLACE = 0xC100;

// The request's flags, as the window system's find dialogs give them.
inline constexpr DWORD FR_DOWN = 0x00000001;
inline constexpr DWORD FR_MATCHCASE = 0x00000004;
inline constexpr DWORD FR_FINDNEXT = 0x00000008;
inline constexpr DWORD FR_REPLACE = 0x00000010;
inline constexpr DWORD FR_REPLACEALL = 0x00000020;
inline constexpr DWORD FR_DIALOGTERM = 0x00000040;

class CFindReplaceDialog {
public:
    CFindReplaceDialog();
    ~CFindReplaceDialog();
    CFindReplaceDialog(const CFindReplaceDialog&) = delete;
    CFindReplaceDialog& operator=(const CFindReplaceDialog&) = delete;

    // Shows the dialog over the owner's window, find only or with the replace field, with
    // findWhat in the find field, selected, and the field focused. flags: FR_MATCHCASE checks
    // Match case. The dialog belongs to itself from now on.
    BOOL Create(BOOL findDialogOnly, const wchar_t* findWhat, const wchar_t* replaceWith,
                DWORD flags, CWnd* owner);
    static CFindReplaceDialog* GetNotifier(LPARAM lParam) {
        return reinterpret_cast<CFindReplaceDialog*>(lParam);
    }

    // The request being told.
    CString GetFindString() const;
    CString GetReplaceString() const;
    BOOL SearchDown() const { return (flags_ & FR_DOWN) != 0; }
    BOOL MatchCase() const { return (flags_ & FR_MATCHCASE) != 0; }
    BOOL FindNext() const { return (flags_ & FR_FINDNEXT) != 0; }
    BOOL ReplaceCurrent() const { return (flags_ & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (flags_ & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (flags_ & FR_DIALOGTERM) != 0; }
    bool findOnly() const { return findOnly_; }

    // Brings the dialog to the front again, the find field focused and its text selected.
    void SetActiveWindow();
    // Closes it as its Close button does.
    void close();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    DWORD flags_ = FR_DOWN;
    bool findOnly_ = true;
    CWnd* owner_ = nullptr;
    friend struct Impl;
};
