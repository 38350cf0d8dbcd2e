// CToolBar on a QToolBar of the frame: buttons from the toolbar resource, commands through the
// frame, enabled states from the update handlers at idle time.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"
#include "platform/qt/framework/icons.h"
#include "platform/qt/framework/menu.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
// Dynamic property that holds a button's command id on its QAction. LoadToolBar writes it;
// separators do not get it, so the readers test for a separator first.
const char* const idProperty = "afx.id";

QToolBar* toolBarOf(const CToolBar* bar) {
    return dynamic_cast<QToolBar*>(widgetOf(bar));
}

// Indices count separators too, in step with GetCount. A missing widget or an index out of range
// gives null, so the callers need one test for both.
QAction* actionAt(const CToolBar* bar, int index) {
    QToolBar* widget = toolBarOf(bar);
    if (!widget || index < 0 || index >= widget->actions().size()) return nullptr;
    return widget->actions().at(index);
}

// A button as the update handlers see it; a toolbar button has no text to set.
class ButtonCmdUI : public CCmdUI {
public:
    explicit ButtonCmdUI(QAction* action) : action_(action) {
        m_nID = action->property(idProperty).toUInt();
    }
    void Enable(BOOL on) override { action_->setEnabled(on != FALSE); }
    void SetText(const wchar_t*) override {}
    void SetCheck(int check) override {
        // A button turns checkable the first time a handler sets its check and stays so; this must
        // come first, as a checked state shows only on a checkable action.
        if (!action_->isCheckable()) action_->setCheckable(true);
        // Any nonzero check counts as checked, so 2 looks the same as 1. setChecked emits toggled
        // but not triggered, so an update does not run the button's command.
        if (action_->isChecked() != (check != 0)) action_->setChecked(check != 0);
    }

private:
    QAction* action_;
};

// The tests run in order, so with several bits set the first match wins: top and left together
// give the top area. No alignment bit also gives the top.
Qt::ToolBarArea areaOf(DWORD style) {
    if (style & CBRS_ALIGN_TOP) return Qt::TopToolBarArea;
    if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
    if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
    if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}
} // namespace

// Call it after CreateEx: without a widget only dockStyle_ is kept, and CreateEx itself starts the
// bar with floating off. A style of 0 allows no area and no floating.
void CControlBar::EnableDocking(DWORD dockStyle) {
    dockStyle_ = dockStyle;
    if (auto* widget = dynamic_cast<QToolBar*>(widgetOf(this))) {
        Qt::ToolBarAreas areas;
        if (dockStyle & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
        if (dockStyle & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
        if (dockStyle & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
        if (dockStyle & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
        widget->setAllowedAreas(areas);
        widget->setFloatable(dockStyle != 0);
    }
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// The parent's widget must be a QMainWindow; otherwise it returns FALSE before anything is made.
// The new bar is a child of that window, which deletes it with itself.
BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id) {
    auto* frame = dynamic_cast<QMainWindow*>(widgetOf(parent));
    if (!frame) return FALSE;
    auto* widget = new QToolBar(frame);
    // The name tells the bars of one frame apart, as QMainWindow needs when it saves or restores
    // their layout; id 100 gives "toolbar100".
    widget->setObjectName(QStringLiteral("toolbar%1").arg(id));
    widget->setMovable((style & CBRS_GRIPPER) != 0);
    widget->setFloatable(false);
    WindowImpl& impl = WindowImpl::adopt(this, widget);
    impl.controlId = id;
    // LoadToolBar reads the tooltip and fly-by bits from here, so CreateEx has to run before it.
    style_ = style;
    frame->addToolBar(areaOf(style), widget);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    QToolBar* widget = toolBarOf(this);
    const ToolbarResource* resource = AfxFindToolbar(resourceId);
    // Tested before the clear below, so a failed load leaves the present buttons as they were.
    if (!widget || !resource) return FALSE;
    widget->clear();
    widget->setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    for (const ToolbarButtonResource& button : resource->buttons) {
        if (button.id == ID_SEPARATOR) {
            widget->addSeparator();
            continue;
        }
        // The theme's icon is preferred; when the button names none or the theme lacks it, the
        // icon is null and the resource's own image is used.
        QIcon icon =
            button.themeIcon ? QIcon::fromTheme(QString::fromLatin1(button.themeIcon)) : QIcon();
        if (icon.isNull()) {
            // Both sizes: the toolkit takes the larger one on a display scaled by 1.5 or more.
            icon = QIcon(afx::pixmapOf(button.image));
            if (const QPixmap large = afx::pixmapOf(button.image2x); !large.isNull())
                icon.addPixmap(large);
        }
        const UINT id = button.id;
        // The tip is also the action's text. Without CBRS_TOOLTIPS both are empty, which matters
        // because Qt makes a tooltip from the text when none is set.
        const QString tip = (style_ & CBRS_TOOLTIPS) ? afx::toolTipOf(id) : QString();
        QAction* action = widget->addAction(icon, tip);
        action->setProperty(idProperty, id);
        action->setToolTip(tip);
        if (style_ & CBRS_FLYBY) action->setStatusTip(afx::promptOf(id));
        // The frame is looked up at each click, not captured. With the widget as context the
        // connection ends with the bar, so the captured pointer is not used after its deletion. If
        // the parent is not a CFrameWnd, the click does nothing.
        QObject::connect(action, &QAction::triggered, widget, [widget, id] {
            if (auto* frame = dynamic_cast<CFrameWnd*>(windowFor(widget->parentWidget())))
                AfxRunCommand(*frame, id);
        });
    }
    return TRUE;
}

// Writes the handlers' answers straight to the actions through a short-lived ButtonCmdUI for each
// button. Separators carry no command id and are passed over.
void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    QToolBar* widget = toolBarOf(this);
    if (!widget || !target) return;
    for (QAction* action : widget->actions()) {
        if (action->isSeparator()) continue;
        ButtonCmdUI ui(action);
        AfxUpdateCmdUI(*target, ui, disableIfNoHandler != FALSE);
    }
}

int CToolBar::GetCount() const {
    QToolBar* widget = toolBarOf(this);
    return widget ? int(widget->actions().size()) : 0;
}

// A separator and an index out of range both give ID_SEPARATOR; compare the index with GetCount to
// tell them apart.
UINT CToolBar::GetItemID(int index) const {
    QAction* action = actionAt(this, index);
    return action && !action->isSeparator() ? action->property(idProperty).toUInt() : ID_SEPARATOR;
}

bool CToolBar::isButtonEnabled(int index) const {
    QAction* action = actionAt(this, index);
    return action && !action->isSeparator() && action->isEnabled();
}

bool CToolBar::isButtonChecked(int index) const {
    QAction* action = actionAt(this, index);
    return action && action->isChecked();
}

CString CToolBar::buttonToolTip(int index) const {
    QAction* action = actionAt(this, index);
    return action ? afx::wstr(action->toolTip()) : CString();
}

// Acts out the mouse entering or leaving a button without moving the real pointer. The event is
// sent, not posted, so the button has handled it when this returns.
void CToolBar::pointAtButton(int index, bool over) {
    QAction* action = actionAt(this, index);
    QToolBar* widget = toolBarOf(this);
    QWidget* button = action && widget ? widget->widgetForAction(action) : nullptr;
    if (!button) return;
    if (over) {
        // QRectF gives the true middle: for a button of 24 by 24 it is (12, 12), where QRect's
        // integer centre would be (11, 11).
        const QPointF centre = QRectF(button->rect()).center();
        QEnterEvent enter(centre, button->mapTo(button->window(), centre),
                          button->mapToGlobal(centre));
        QCoreApplication::sendEvent(button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
}

// Clicks the tool button itself, so the command takes the same path as a user's click, through the
// action's triggered signal. A separator's widget is no QToolButton, so nothing happens there.
void CToolBar::clickButton(int index) {
    QAction* action = actionAt(this, index);
    QToolBar* widget = toolBarOf(this);
    if (!action || !widget) return;
    // A disabled button does not click.
    if (auto* button = qobject_cast<QToolButton*>(widget->widgetForAction(action))) button->click();
}
