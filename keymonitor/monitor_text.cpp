#include "keymonitor/monitor_text.h"

#include <algorithm>

#include "keymonitor/moth_view.h"
#include "platform/framework/document.h"

CString MonitorText::name() {
    CDocument* doc = view.GetDocument();
    return doc ? doc->GetTitle() : CString();
}

CString MonitorText::rowText(int row) {
    if (row < 0 || row >= rows || !view.lineShown(MonitorLine(row))) return CString();
    return view.lineText(MonitorLine(row));
}

int MonitorText::rowStart(int row) {
    int start = 0;
    for (int r = 0; r < std::min(row, rows); ++r)
        start += int(rowText(r).size()) + 1;
    return std::min(start, characterCount());
}

int MonitorText::rowAt(int offset) {
    int start = 0;
    for (int r = 0; r < rows - 1; ++r) {
        start += int(rowText(r).size()) + 1;
        if (offset < start) return r;
    }
    return rows - 1;
}

int MonitorText::characterCount() {
    return int(wholeText().size());
}

CString MonitorText::attributes() {
    return L"color:rgb(0,0,0);background-color:rgb(255,255,255);";
}

CString MonitorText::wholeText() {
    CString text;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) text += L'\n';
        text += rowText(r);
    }
    return text;
}

void MonitorText::linesChanged() {
    if (!afx::accessibilityActive()) {
        announcedOnce = false;
        return;
    }
    std::array<CString, rows> now;
    for (int r = 0; r < rows; ++r)
        now[r] = rowText(r);
    if (!announcedOnce) {
        CString whole = now[0];
        for (int r = 1; r < rows; ++r)
            whole += L'\n' + now[r];
        afx::announceTextReplaced(&view, CString(), whole);
    } else {
        // Row by row from the top: the offsets are those of the text as the rows above have
        // become.
        int offset = 0;
        for (int r = 0; r < rows; ++r) {
            if (now[r] != announced[r]) {
                if (!announced[r].empty()) afx::announceTextRemoved(&view, offset, announced[r]);
                if (!now[r].empty()) afx::announceTextInserted(&view, offset, now[r]);
            }
            offset += int(now[r].size()) + 1;
        }
    }
    announced.swap(now);
    announcedOnce = true;
}
