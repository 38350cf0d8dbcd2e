#pragma once
// CAboutDlg is the About box on dialog template 100; its OK button ends it.

#include "platform/framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
