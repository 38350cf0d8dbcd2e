// CStatusBar on a QStatusBar: the message pane that takes the free width, then one fixed pane
// per indicator, each as wide as its string's text, with texts from the update handlers.

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"
#include "platform/qt/afx_strings.h"
#include "platform/qt/window_impl.h"

namespace {
// One pane: its id, its text and whether it is enabled (a disabled pane shows no text).
class PaneLabel : public QLabel {
public:
    // Plain text keeps Qt from reading a message that happens to contain tags as rich text.
    PaneLabel(UINT paneId, QWidget* parent) : QLabel(parent), id(paneId) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The text is stored even while the pane is disabled, so enabling the pane later brings back
    // the latest text and not the one from before.
    void setPaneText(const QString& value) {
        text_ = value;
        show();
    }
    void setPaneEnabled(bool on) {
        enabled_ = on;
        show();
    }
    const QString& paneText() const { return text_; }
    bool paneEnabled() const { return enabled_; }

    const UINT id;

private:
    // Hides QWidget::show: inside this class the name means refreshing the label, not making it
    // visible. The comparison leaves the label alone when an update pass sets the state it already
    // has.
    void show() {
        const QString shown = enabled_ ? text_ : QString();
        if (text() != shown) setText(shown);
    }
    QString text_;
    bool enabled_ = true;
};

// Room around a pane's text, as the window system's status bar leaves it.
constexpr int paneMargin = 6;

QStatusBar* statusBarOf(const CStatusBar* bar) {
    return dynamic_cast<QStatusBar*>(widgetOf(bar));
}

std::vector<PaneLabel*> panesOf(const CStatusBar* bar) {
    std::vector<PaneLabel*> panes;
    if (QStatusBar* widget = statusBarOf(bar))
        for (QObject* child : widget->children())
            if (auto* pane = dynamic_cast<PaneLabel*>(child)) panes.push_back(pane);
    std::stable_sort(panes.begin(), panes.end(), [](PaneLabel* a, PaneLabel* b) {
        return a->property("afx.index").toInt() < b->property("afx.index").toInt();
    });
    return panes;
}

// With three panes, 0 to 2 are valid; -1 and 3 give null, which the callers turn into their own
// "no such pane" result.
PaneLabel* paneAt(const CStatusBar* bar, int index) {
    const std::vector<PaneLabel*> panes = panesOf(bar);
    return index >= 0 && index < int(panes.size()) ? panes[std::size_t(index)] : nullptr;
}

// Lets an update handler act on a pane as if it were a menu item. Disabling blanks the pane but
// keeps its text, which is how an indicator goes off and on again.
class PaneCmdUI : public CCmdUI {
public:
    explicit PaneCmdUI(PaneLabel* pane) : pane_(pane) { m_nID = pane->id; }
    void Enable(BOOL on) override { pane_->setPaneEnabled(on != FALSE); }
    void SetText(const wchar_t* text) override { pane_->setPaneText(afx::qstr(text)); }

private:
    PaneLabel* pane_;
};
} // namespace

// The parent must already have a QMainWindow as its widget; otherwise this fails before anything
// is created.
BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<QMainWindow*>(widgetOf(parent));
    if (!frame) return FALSE;
    auto* widget = new QStatusBar(frame);
    widget->setSizeGripEnabled(true);
    WindowImpl& impl = WindowImpl::adopt(this, widget);
    impl.controlId = id;
    style_ = style;
    // The main window owns the status bar from here on and deletes one that was set before.
    frame->setStatusBar(widget);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

// Replaces all panes. A count of 0 clears the bar, and ids may then be null. FALSE can also mean
// that a string was missing, in which case the panes have been built all the same.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    QStatusBar* widget = statusBarOf(this);
    if (!widget || (!ids && count > 0)) return FALSE;
    // removeWidget only takes the pane out of the layout; the delete also removes it from the
    // children that panesOf searches. The loop runs over a copied list, so deleting does not
    // disturb it.
    for (PaneLabel* pane : panesOf(this)) {
        widget->removeWidget(pane);
        delete pane;
    }
    BOOL allFound = TRUE;
    for (int i = 0; i < count; ++i) {
        auto* pane = new PaneLabel(ids[i], widget);
        pane->setProperty("afx.index", i);
        if (ids[i] == ID_SEPARATOR) {
            pane->setPaneText(afx::qstr(AfxLoadString(AFX_IDS_IDLEMESSAGE)));
            // Long messages are cut, never widen the frame.
            pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            pane->setMinimumWidth(1);
            // Stretch 1 against the indicators' 0 gives this pane the free width.
            widget->addWidget(pane, 1);
            continue;
        }
        const wchar_t* text = AfxFindString(ids[i]);
        if (!text) allFound = FALSE; // as the framework: every indicator needs its string
        pane->setPaneText(afx::qstr(text));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The frame style must be set first, since frameWidth depends on it. A text 30 pixels wide
        // with a frame of 1 gives 30 + 12 + 2 = 44. The width is then fixed: a later SetPaneText
        // does not change it.
        const int width = pane->fontMetrics().horizontalAdvance(pane->paneText()) + 2 * paneMargin +
                          2 * pane->frameWidth();
        pane->setFixedWidth(width);
        widget->addWidget(pane, 0);
    }
    return allFound;
}

BOOL CStatusBar::SetPaneText(int index, const wchar_t* text) {
    PaneLabel* pane = paneAt(this, index);
    if (!pane) return FALSE;
    pane->setPaneText(afx::qstr(text));
    return TRUE;
}

// Gives the stored text, also for a disabled pane that shows nothing.
CString CStatusBar::GetPaneText(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane ? afx::wstr(pane->paneText()) : CString();
}

bool CStatusBar::isPaneEnabled(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane && pane->paneEnabled();
}

// When an id occurs twice, the pane with the lower index is found.
int CStatusBar::CommandToIndex(UINT id) const {
    const std::vector<PaneLabel*> panes = panesOf(this);
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i]->id == id) return int(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane ? pane->id : 0;
}

int CStatusBar::paneCount() const {
    return int(panesOf(this).size());
}

int CStatusBar::paneWidth(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane ? pane->width() : 0;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
    if (!target) return;
    // Panes without a handler keep what they show.
    for (PaneLabel* pane : panesOf(this)) {
        // The message pane belongs to no command; its text changes through SetPaneText.
        if (pane->id == ID_SEPARATOR) continue;
        PaneCmdUI ui(pane);
        AfxUpdateCmdUI(*target, ui, false);
    }
}
