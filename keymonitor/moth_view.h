#pragma once
// CMothView is Moth's one view: it records the last character, key-down and system-character
// messages it receives, and the application records the last key-down seen before dispatch
// into it; every such message repaints the four lines that show them.

#include "keymonitor/monitor_text.h"
#include "platform/base/cstring.h"
#include "platform/framework/view.h"

// The four lines of the monitor, top to bottom.
enum class MonitorLine { onChar, onKeyDown, onSysChar, preTranslate };

class CMothView : public CView {
public:
    // Left edge of every line and top of the first, in pixels.
    static constexpr int margin = 4;
    // Blank pixels between the bottom of a line and the top of the next.
    static constexpr int lineGap = 4;
    // Characters the formatting buffer holds, its terminating NUL included.
    static constexpr int lineBufferSize = 256;

    CMothView();
    ~CMothView() override;

    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;

    void OnDraw(CDC* dc) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // The text of one line as drawn: formatted, then cut at its first NUL.
    CString lineText(MonitorLine line) const;
    // Whether the line is drawn: the character line once a character came, the pre-translation
    // line once a key-down was captured, the other two always.
    bool lineShown(MonitorLine line) const;

    // A message was recorded: the lines are painted again and read anew.
    void linesChanged();
    afx::AccessibleText* accessibleText() override { return &accessible_; }

    // The last WM_CHAR.
    UINT charCode = 0;
    UINT charRepeat = 0; // the low half of the message's lParam; stored, never shown
    UINT charFlags = 0;  // the high half of the message's lParam
    // The last WM_KEYDOWN the view received.
    UINT keyCode = 0; // virtual-key code
    UINT keyRepeat = 0;
    UINT keyFlags = 0;
    // The last WM_SYSCHAR.
    UINT sysCode = 0;
    UINT sysRepeat = 0;
    UINT sysFlags = 0;
    // The last key-down seen before dispatch, and the modifiers down at that moment (1 or 0).
    UINT preMessage = 0; // WM_KEYDOWN once one was captured
    UINT preWParam = 0;
    UINT preLParam = 0;
    UINT preShift = 0;
    UINT preControl = 0;
    UINT preAlt = 0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Paints without the framework's device-context preparation.
    void OnPaint() override;

private:
    MonitorText accessible_{*this};
};
