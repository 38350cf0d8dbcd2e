#pragma once
// CSaveQueryDlg asks whether to save changed text: Yes (1), No (1000) or Cancel (2). Escape
// and the close box cancel too.

#include "platform/framework/dialog.h"

struct DialogResource;

class CSaveQueryDlg : public CDialog {
public:
    static constexpr UINT IDD = 130;
    static constexpr int IDNOSAVE = 1000; // the No button and its result

    CSaveQueryDlg() : CDialog(IDD, nullptr) {}

    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;

    void OnNo() { EndDialog(IDNOSAVE); }
};

// Its dialog template, for the program's resources (save_query_template.cpp).
extern const DialogResource saveQueryTemplate;
