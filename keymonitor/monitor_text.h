#pragma once
// Moth's four lines as assistive technology reads them: read-only text of four rows joined by
// "\n", each exactly as painted (a line the view leaves undrawn is an empty row), shown as output
// that changes by itself. Each line that changes is announced on its own, the old line removed
// and the new one inserted, so that a screen reader speaks the line that changed.

#include <array>

#include "platform/framework/accessible_text.h"

class CMothView;

class MonitorText final : public afx::AccessibleText {
public:
    explicit MonitorText(CMothView& view) : view(view) {}

    bool editable() const override { return false; }
    bool showsOutput() const override { return true; }
    CString name() override;
    int rowCount() override { return rows; }
    CString rowText(int row) override;
    int rowStart(int row) override;
    int rowAt(int offset) override;
    int characterCount() override;
    // The caret stands at the start: the lines have none.
    int caretOffset() override { return 0; }
    void setCaretOffset(int) override {}
    CString attributes() override;

    // The view recorded a message: what the lines show may have changed.
    void linesChanged();

private:
    static constexpr int rows = 4;
    CMothView& view;
    std::array<CString, rows> announced; // the lines as the last announcement left them
    bool announcedOnce = false;

    CString wholeText();
};
