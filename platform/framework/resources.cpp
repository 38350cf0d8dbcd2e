// The program's resources, installed once at start and looked up by id.

#include "platform/framework/resources.h"

#include "platform/framework/app.h"
#include "platform/framework/translation.h"

namespace {
// The set is built on the first call, so other files' static initialisers may already use it;
// until a program installs its own, lookups find nothing.
ResourceSet& installed() {
    static ResourceSet resources;
    return resources;
}

// Scans in table order, so the first of several rows with the same id wins. The result points into
// the program's own table.
template <class Row> const Row* findById(std::span<const Row> rows, UINT id) {
    for (const Row& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}
} // namespace

// Copies spans, not rows, so the tables must outlive every lookup. The set is stored before the
// title is looked up, because AfxFindString reads it.
void AfxSetResources(const ResourceSet& resources) {
    installed() = resources;
    // A program that installs its resources in InitInstance is named by them all the same.
    if (CWinApp* app = AfxGetApp(); app && app->appNameFromResources)
        if (const wchar_t* title = AfxFindString(AFX_IDS_APP_TITLE); title && *title)
            app->m_pszAppName = title;
}
const ResourceSet& AfxGetResources() {
    return installed();
}

// The row's text is translated at each lookup, so callers get the shown text.
const wchar_t* AfxFindString(UINT id) {
    const StringResource* row = findById(installed().strings, id);
    return row ? afx::tr("string", row->text) : nullptr;
}

CString AfxLoadString(UINT id) {
    const wchar_t* text = AfxFindString(id);
    return text ? CString(text) : CString();
}

const MenuResource* AfxFindMenu(UINT id) {
    return findById(installed().menus, id);
}
const AcceleratorResource* AfxFindAccelerators(UINT id) {
    return findById(installed().accelerators, id);
}
const ToolbarResource* AfxFindToolbar(UINT id) {
    return findById(installed().toolbars, id);
}
const DialogResource* AfxFindDialog(UINT id) {
    return findById(installed().dialogs, id);
}
const IconResource* AfxFindIcon(UINT id) {
    return findById(installed().icons, id);
}
