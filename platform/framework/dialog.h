#pragma once
// Modal dialogs made from a dialog template; button clicks arrive as commands of their ids.

#include <cstdint>

#include "platform/framework/ids.h"
#include "platform/windows/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; returns the code given to EndDialog (OK 1; Cancel, Escape and
    // the close box 2).
    virtual std::intptr_t DoModal();
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    // The button's command: the program's map first, then IDOK and IDCANCEL.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    UINT templateId() const { return templateId_; }

protected:
    // The close box is the Cancel command, as Escape is.
    void OnClose() override;

private:
    UINT templateId_;
    CWnd* parent_;
    std::intptr_t result_ = IDCANCEL;
    bool ended_ = false;
};
