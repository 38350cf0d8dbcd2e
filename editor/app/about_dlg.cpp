// The About box has nothing of its own beyond its template.

#include "editor/app/about_dlg.h"

#include "editor/app/resource_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
