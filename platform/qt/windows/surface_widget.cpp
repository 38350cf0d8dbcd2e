/*
 * Passes paint, size, mouse and close events on to the WindowImpl behind the widget. A posted
 * paint request makes the window draw into its surface, and the update that follows comes back as
 * a paint event that shows the pixels. Detaching clears impl while the widget may still await
 * deletion, so handlers test it first.
 */
#include "platform/qt/windows/surface_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/qt/windows/window_impl.h"

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent) {
    // Qt must not clear the background before a paint: the surface may live in the backing store
    // and would be wiped.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Keeps Qt from merging queued key events into one.
    setAttribute(Qt::WA_KeyCompression, false);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

SurfaceWidget::~SurfaceWidget() = default;

QEvent::Type SurfaceWidget::paintRequestType() {
    // Each registration yields a new number, so it is done once and kept.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool SurfaceWidget::event(QEvent* event) {
    if (event->type() == paintRequestType()) {
        if (impl != nullptr) impl->paintRequested();
        return true;
    }
    return QWidget::event(event);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    if (impl == nullptr) return;
    // Where this paint goes: the window's backing store, or a grab's pixmap.
    QPaintDevice* device = redirected(nullptr);
    // The device may still be null; widgetPainted then draws through a painter.
    if (device == nullptr && sharedPainter() != nullptr) device = sharedPainter()->device();
    impl->widgetPainted(this, event->region(), device);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    if (impl != nullptr) impl->widgetResized();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (impl != nullptr && event->button() == Qt::LeftButton) impl->widgetLeftButtonPressed(event);
    // Accepted for other buttons too, or the press would go on to the parent.
    event->accept();
}

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    if (impl != nullptr) impl->widgetWheeled(event);
    event->accept();
}

// The window's default processing of a key does nothing: keys stop here.
void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    event->accept();
}
void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void SurfaceWidget::closeEvent(QCloseEvent* event) {
    // widgetClosing sends WM_CLOSE and returns false, so the widget stays open unless the program
    // destroys the window.
    if (impl != nullptr && !impl->widgetClosing()) event->ignore();
}

bool SurfaceWidget::focusNextPrevChild(bool) {
    // With false, Qt hands Tab on to keyPressEvent.
    return false;
}
