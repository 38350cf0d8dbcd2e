// CStatusBar on a QStatusBar: the message pane that takes the free width, then one fixed pane
// per indicator, each as wide as its string's text, with texts from the update handlers.

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>
#include <vector>

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
// One pane: its id, its text and whether it is enabled (a disabled pane shows no text).
class PaneLabel : public QLabel {
public:
    PaneLabel(UINT paneId, QWidget* parent) : QLabel(parent), id(paneId) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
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

    // A fixed pane is as wide as the widest of these texts in its font, whatever the font and
    // the scale come to be; a digit in them stands for every digit.
    void fitTo(const QString& widest) {
        fitTexts_.push_back(widest);
        fit();
    }
    // The width inside the pane's frame that its text has: all but the indent the toolkit
    // gives a framed label's text (half an "x").
    int room() const {
        const int indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        return contentsRect().width() - indent;
    }
    int textWidth() const { return fontMetrics().horizontalAdvance(text()); }

    const UINT id;

    // Room around a pane's text, as the window system's status bar leaves it.
    static constexpr int margin = 6;

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fit();
    }

private:
    void fit() {
        if (fitTexts_.empty()) return;
        const QFontMetrics metrics = fontMetrics();
        QChar widestDigit = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
                widestDigit = QChar(digit);
        int width = 0;
        for (QString text : fitTexts_) {
            for (QChar& c : text)
                if (c.isDigit()) c = widestDigit;
            width = std::max(width, metrics.horizontalAdvance(text));
        }
        setFixedWidth(width + 2 * margin + 2 * frameWidth());
    }

    void show() {
        const QString shown = enabled_ ? text_ : QString();
        if (text() != shown) setText(shown);
    }
    QString text_;
    bool enabled_ = true;
    std::vector<QString> fitTexts_;
};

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

PaneLabel* paneAt(const CStatusBar* bar, int index) {
    const std::vector<PaneLabel*> panes = panesOf(bar);
    return index >= 0 && index < int(panes.size()) ? panes[std::size_t(index)] : nullptr;
}

class PaneCmdUI : public CCmdUI {
public:
    explicit PaneCmdUI(PaneLabel* pane) : pane_(pane) { m_nID = pane->id; }
    void Enable(BOOL on) override { pane_->setPaneEnabled(on != FALSE); }
    void SetText(const wchar_t* text) override { pane_->setPaneText(afx::qstr(text)); }

private:
    PaneLabel* pane_;
};
} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    auto* frame = dynamic_cast<QMainWindow*>(widgetOf(parent));
    if (!frame) return FALSE;
    auto* widget = new QStatusBar(frame);
    widget->setSizeGripEnabled(true);
    WindowImpl& impl = WindowImpl::adopt(this, widget);
    impl.controlId = id;
    style_ = style;
    frame->setStatusBar(widget);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    QStatusBar* widget = statusBarOf(this);
    if (!widget || (!ids && count > 0)) return FALSE;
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
            widget->addWidget(pane, 1);
            continue;
        }
        const wchar_t* text = AfxFindString(ids[i]);
        if (!text) allFound = FALSE; // as the framework: every indicator needs its string
        pane->setPaneText(afx::qstr(text));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->fitTo(pane->paneText());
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

CString CStatusBar::GetPaneText(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane ? afx::wstr(pane->paneText()) : CString();
}

bool CStatusBar::isPaneEnabled(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane && pane->paneEnabled();
}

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

void CStatusBar::fitPaneTo(int index, const wchar_t* widest) {
    PaneLabel* pane = paneAt(this, index);
    if (pane && pane->id != ID_SEPARATOR && widest) pane->fitTo(afx::qstr(widest));
}

bool CStatusBar::paneTextFits(int index) const {
    PaneLabel* pane = paneAt(this, index);
    return pane && pane->textWidth() <= pane->room();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
    if (!target) return;
    // Panes without a handler keep what they show.
    for (PaneLabel* pane : panesOf(this)) {
        if (pane->id == ID_SEPARATOR) continue;
        PaneCmdUI ui(pane);
        AfxUpdateCmdUI(*target, ui, false);
    }
}
