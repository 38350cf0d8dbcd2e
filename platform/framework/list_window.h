#pragma once
// A window of rows to read, each a name and what it stands for (a program's keys and what each
// does, say): a read-only list of two columns that assistive technology reads under the
// window's name. It is modal; Escape, Enter and its Close button close it.

#include <vector>

#include "platform/base/cstring.h"

struct ListWindowRow {
    CString name;
    CString meaning;
};

// Shows the rows under the two headings. In tests the window is recorded as a dialog whose text
// is the rows, one a line, name and meaning split by a tab.
void AfxShowListWindow(const CString& caption, const CString& nameHeading,
                       const CString& meaningHeading, const std::vector<ListWindowRow>& rows);
