// The About box has nothing of its own beyond its template.

#include "keymonitor/about_dlg.h"

#include "keymonitor/resource_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
