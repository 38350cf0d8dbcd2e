#include "platform/qt/windows/window_impl.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVariant>

#include <cstring>
#include <optional>

#include "platform/base/keystate.h"
#include "platform/qt/application.h"
#include "platform/qt/drawing/dc_state.h"
#include "platform/qt/drawing/geometry.h"
#include "platform/qt/windows/surface_widget.h"
#include "platform/windows/message_context.h"

namespace {

const char* const windowProperty = "platform.cwnd";

LPARAM sizeParam(QSize size) {
    return LPARAM(WORD(std::min(size.width(), 0xFFFF))) |
           (LPARAM(WORD(std::min(size.height(), 0xFFFF))) << 16);
}

// Resizes, closes and left clicks of an adopted widget become the window's messages.
class AdoptedWidgetFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(object);
        CWnd* wnd = windowOf(widget);
        WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
        if (impl == nullptr || impl->widget != widget) return false;
        switch (event->type()) {
        case QEvent::Resize:
            impl->widgetResized();
            return false;
        case QEvent::Close:
            // Every close event is the user's request, spontaneous or not: Wayland's plugin
            // delivers the compositor's close through QWindow::close(), which Qt then sends as a
            // plain event. The program itself never closes a widget; it destroys the window.
            if (!impl->widgetClosing()) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            return !impl->widgetLeftButtonPressed(mouse);
        }
        default:
            return false;
        }
    }
};

AdoptedWidgetFilter& adoptedFilter() {
    static auto* filter = new AdoptedWidgetFilter;
    return *filter;
}

void releaseWidget(CWnd* wnd) {
    WindowImpl* impl = wnd->impl();
    if (impl == nullptr || !impl->widget) return;
    QWidget* widget = impl->widget;
    bool owns = impl->ownsWidget;
    WindowImpl::detach(wnd);
    if (owns) {
        widget->hide();
        widget->deleteLater();
    }
}

// Kept for tests only, and never without bound.
void record(std::vector<PaintLogEntry>& log, const PaintLogEntry& entry) {
    constexpr std::size_t limit = 100000;
    if (testMode() && log.size() < limit) log.push_back(entry);
}

} // namespace

WindowImpl::WindowImpl(CWnd* w, QWidget* wgt, Kind k) : wnd(w), widget(wgt), kind(k) {
    widget->setProperty(windowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(wnd)));
}

WindowImpl::~WindowImpl() {
    delete painter;
}

WindowImpl& WindowImpl::createSurface(CWnd* wnd, QWidget* parent) {
    releaseWidget(wnd);
    auto* widget = new SurfaceWidget(parent);
    wnd->impl_ = std::make_unique<WindowImpl>(wnd, widget, Kind::Surface);
    widget->impl = wnd->impl_.get();
    return *wnd->impl_;
}

WindowImpl& WindowImpl::adopt(CWnd* wnd, QWidget* widget) {
    releaseWidget(wnd);
    wnd->impl_ = std::make_unique<WindowImpl>(wnd, widget, Kind::Adopted);
    widget->installEventFilter(&adoptedFilter());
    return *wnd->impl_;
}

void WindowImpl::detach(CWnd* wnd) {
    WindowImpl* impl = wnd->impl();
    if (impl == nullptr || !impl->widget) return;
    QWidget* widget = impl->widget;
    widget->setProperty(windowProperty, QVariant());
    if (auto* surface = dynamic_cast<SurfaceWidget*>(widget); surface && surface->impl == impl)
        surface->impl = nullptr;
    widget->removeEventFilter(&adoptedFilter());
    impl->widget = nullptr;
}

QRect WindowImpl::clientRect() const {
    return widget ? widget->rect() : QRect();
}

qreal WindowImpl::devicePixelRatio() const {
    return widget ? widget->devicePixelRatioF() : 1.0;
}

namespace {
// Whether the backing store is one image that stays put between paints and holds exactly the
// window's device pixels: X11's and the offscreen store, without high-DPI scaling. Only there
// may the surface live in it. With any scaling Qt hands out the store's image only inside its
// own paint (asking outside it crashes), and Wayland's store swaps buffers from frame to frame.
bool storeIsPersistentImage(const QWidget& widget) {
    static const bool persistent = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen"))
            return false;
        const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
        return (factor.isEmpty() || factor == "1") &&
               qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS");
    }();
    if (!persistent || widget.devicePixelRatioF() != 1.0) return false;
    // Qt scales every window as soon as one screen is scaled.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() != 1.0) return false;
    return true;
}

// The image behind a backing store, when the surface can live in it: 32 bits per pixel, opaque,
// and one image for the window's life at a size.
const QImage* storeImage(QBackingStore* store, const QWidget& widget) {
    if (store == nullptr || !storeIsPersistentImage(widget)) return nullptr;
    QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}
} // namespace

std::optional<WindowImpl::Binding> WindowImpl::wantedBinding(QSize size) const {
    if (!widget->isVisible()) return std::nullopt;
    QBackingStore* store = widget->backingStore();
    if (store == nullptr) return std::nullopt;
    // Anywhere else the surface keeps an image of its own, made at once.
    if (!storeIsPersistentImage(*widget)) return Binding{};
    if (store->paintDevice() == nullptr) return std::nullopt;
    const QImage* image = storeImage(store, *widget);
    if (image == nullptr) return Binding{};
    const qreal ratio = devicePixelRatio();
    // A store of another size than its window is about to be replaced.
    QWidget* window = widget->window();
    if (image->size() != (QSizeF(window->size()) * ratio).toSize()) return std::nullopt;
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    const QRect area(QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio)), size);
    if (size.isEmpty() || !image->rect().contains(area)) return Binding{};
    return Binding{store, image->constBits(), image->size(), area};
}

bool WindowImpl::bindingAlive() const {
    if (binding.store == nullptr) return true;
    if (!widget || widget->backingStore() != binding.store) return false;
    const QImage* image = storeImage(binding.store, *widget);
    return image != nullptr && image->constBits() == binding.bits &&
           image->size() == binding.storeSize;
}

QImage& WindowImpl::surfaceImage() {
    if (!widget || kind != Kind::Surface) return surface;
    // Qt frees a backing store's memory when the window changes size: a surface in it is then
    // gone, even under an open painter.
    const bool alive = bindingAlive();
    if (painter != nullptr && alive) return surface;
    const qreal ratio = devicePixelRatio();
    const QSize size = (QSizeF(widget->size()) * ratio).toSize();
    const std::optional<Binding> place = wantedBinding(size);
    if (!place) {
        // Hidden, or the store not ready: an image of its own is kept, nothing new is made (it
        // would only be copied into the store a moment later), and a part of the store is let
        // go of, since the toolkit paints what lies below a hidden window.
        if (alive && surface.size() == size && (binding.store == nullptr || widget->isVisible()))
            return surface;
        if (painter != nullptr) painter->painter.end();
        surface = QImage();
        binding = Binding{};
        updateRegion = QRegion(clientRect());
        eraseNeeded = !updateRegion.isEmpty();
        return surface;
    }
    const Binding& wanted = *place;
    if (alive && wanted == binding && surface.size() == size) return surface;

    if (painter != nullptr) painter->painter.end();
    QImage next;
    if (wanted.store != nullptr) {
        const QImage* image = storeImage(wanted.store, *widget);
        const qsizetype stride = image->bytesPerLine();
        auto* bits = const_cast<uchar*>(wanted.bits) + wanted.area.top() * stride +
                     qsizetype(wanted.area.left()) * 4;
        next = QImage(bits, size.width(), size.height(), stride, image->format());
    } else if (!size.isEmpty()) {
        next = QImage(size, QImage::Format_RGB32);
    }
    // Shown for the first time, the pixels drawn so far move into the backing store. Anything
    // else leaves nothing to trust: the store's memory under a hidden or moved window is the
    // toolkit's.
    const bool keep = alive && binding.store == nullptr && wanted.store != nullptr &&
                      !surface.isNull() && surface.size() == size;
    if (keep) {
        const qsizetype bytes = qsizetype(size.width()) * 4;
        for (int row = 0; row < size.height(); ++row)
            std::memcpy(next.scanLine(row), surface.constScanLine(row), bytes);
    } else if (!next.isNull()) {
        next.fill(Qt::white);
    }
    if (!next.isNull()) next.setDevicePixelRatio(ratio);
    // Moved, never shared: a painter begun on a shared image would detach it from the store.
    surface = std::move(next);
    binding = wanted;
    if (!keep) {
        updateRegion = QRegion(clientRect());
        eraseNeeded = !updateRegion.isEmpty();
        if (eraseNeeded) requestPaint();
        blankInStore = wanted.store != nullptr;
    }
    if (wanted.store != nullptr) widget->update(); // the toolkit shows what is there now
    if (painter != nullptr && !surface.isNull()) {
        painter->painter.begin(&surface);
        painter->painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter->applied = nullptr;
    }
    return surface;
}

void WindowImpl::invalidate(const RECT* rect, bool erase) {
    QRect client = clientRect();
    PaintLogEntry entry;
    entry.kind = PaintLogEntry::Invalidate;
    entry.whole = rect == nullptr;
    entry.rect = rect != nullptr ? CRect(*rect) : toCRect(client);
    entry.erase = erase;
    record(paintLog, entry);

    if (!widget) return;
    QRect area = rect != nullptr ? toQRect(*rect) & client : client;
    if (area.isEmpty()) return;
    if (kind == Kind::Adopted) {
        widget->update(area);
        return;
    }
    surfaceImage();
    // At a fractional scale the pixels along a rectangle's edge are shared with its neighbour:
    // they are drawn again too, or a change could leave a stale column behind.
    const qreal ratio = devicePixelRatio();
    if (ratio != qRound(ratio)) area = area.adjusted(-1, -1, 1, 1) & client;
    updateRegion += area;
    if (erase) eraseNeeded = true;
    requestPaint();
}

void WindowImpl::validate(const RECT* rect) {
    PaintLogEntry entry;
    entry.kind = PaintLogEntry::Validate;
    entry.whole = rect == nullptr;
    entry.rect = rect != nullptr ? CRect(*rect) : toCRect(clientRect());
    record(paintLog, entry);
    if (rect == nullptr)
        updateRegion = QRegion();
    else
        updateRegion -= toQRect(*rect);
    if (updateRegion.isEmpty()) eraseNeeded = false;
}

void WindowImpl::scroll(int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    QRect client = clientRect();
    PaintLogEntry entry;
    entry.kind = PaintLogEntry::Scroll;
    entry.dx = dx;
    entry.dy = dy;
    entry.scrollRect = scrollRect != nullptr ? CRect(*scrollRect) : toCRect(client);
    entry.clipRect = clipRect != nullptr ? CRect(*clipRect) : toCRect(client);
    record(paintLog, entry);
    if (!widget) return;
    if (kind == Kind::Adopted) {
        widget->update();
        return;
    }
    QImage& image = surfaceImage();
    if (image.isNull()) return;

    dx = clampCoordinate(dx);
    dy = clampCoordinate(dy);
    QRect source = (scrollRect != nullptr ? toQRect(*scrollRect) : client) & client;
    QRect clip = (clipRect != nullptr ? toQRect(*clipRect) : client) & client;
    QRect target = source.translated(dx, dy) & clip;
    const qreal ratio = image.devicePixelRatio();

    if (!movesWholeDevicePixels(ratio, dx, dy, source, clip, client)) {
        // At a fractional scale a cell's edge can fall inside a device pixel: moving pixels
        // would smear half a pixel, so the area is drawn anew instead, which shows the same.
        updateRegion += source & clip;
        eraseNeeded = true;
        requestPaint();
        return;
    }

    if (!target.isEmpty()) {
        // Rows move in the direction that never reads a row already overwritten.
        QRect to(QPoint(qRound(target.left() * ratio), qRound(target.top() * ratio)),
                 QPoint(qRound((target.right() + 1) * ratio) - 1,
                        qRound((target.bottom() + 1) * ratio) - 1));
        to &= image.rect();
        int ddx = qRound(dx * ratio), ddy = qRound(dy * ratio);
        QRect from = to.translated(-ddx, -ddy) & image.rect();
        to = from.translated(ddx, ddy);
        const qsizetype stride = image.bytesPerLine();
        const int bytes = from.width() * 4;
        uchar* bits = image.bits();
        if (ddy > 0) {
            for (int row = from.height() - 1; row >= 0; --row)
                std::memmove(bits + (to.top() + row) * stride + to.left() * 4,
                             bits + (from.top() + row) * stride + from.left() * 4, bytes);
        } else {
            for (int row = 0; row < from.height(); ++row)
                std::memmove(bits + (to.top() + row) * stride + to.left() * 4,
                             bits + (from.top() + row) * stride + from.left() * 4, bytes);
        }
    }

    // What waited for repaint moves with its pixels; its old place keeps waiting too, since the
    // pixels that moved in may be as stale as the ones that moved out.
    QRegion moved = (updateRegion & source).translated(dx, dy) & clip;
    updateRegion += moved;
    QRegion uncovered = QRegion(source & clip) - QRegion(target);
    if (!uncovered.isEmpty()) {
        updateRegion += uncovered;
        eraseNeeded = true;
    }
    if (!updateRegion.isEmpty()) requestPaint();
    // An image of its own: Qt moves what it already shows by itself (and repaints only what that
    // uncovers from the surface), which spares blitting the whole moved area again. A surface in
    // the backing store has moved already and only needs showing.
    if (!target.isEmpty() && source == clip && widget->isVisible() && !surfaceInBackingStore())
        widget->scroll(dx, dy, source);
    else
        present(target | (QRegion(source & clip) - QRegion(target)).boundingRect());
}

bool WindowImpl::movesWholeDevicePixels(qreal ratio, int dx, int dy, const QRect& source,
                                        const QRect& clip, const QRect& client) {
    if (ratio == qRound(ratio)) return true;
    auto whole = [ratio](int v) {
        const qreal device = v * ratio;
        return qAbs(device - qRound(device)) < 1e-9;
    };
    // The window's own edges are the image's edges, whatever their logical position.
    auto edgeWhole = [&](int v, int clientEdge) { return v == clientEdge || whole(v); };
    for (const QRect& r : {source, clip})
        if (!edgeWhole(r.left(), client.left()) || !edgeWhole(r.top(), client.top()) ||
            !edgeWhole(r.right() + 1, client.right() + 1) ||
            !edgeWhole(r.bottom() + 1, client.bottom() + 1))
            return false;
    return whole(dx) && whole(dy);
}

void WindowImpl::requestPaint() {
    if (paintPosted || !widget || kind != Kind::Surface) return;
    paintPosted = true;
    QCoreApplication::postEvent(widget, new QEvent(SurfaceWidget::paintRequestType()),
                                Qt::LowEventPriority);
}

void WindowImpl::paintRequested() {
    paintPosted = false;
    paintNow();
}

void WindowImpl::paintNow() {
    if (painting || !widget || kind != Kind::Surface) return;
    // Hidden, or with nowhere to paint yet, the region waits: the widget's next paint event
    // asks again.
    if (!widget->isVisible() || surfaceImage().isNull()) return;
    QRegion region = updateRegion & clientRect();
    bool erase = eraseNeeded;
    // Taken before the program paints: what it invalidates while painting stays pending.
    updateRegion = QRegion();
    eraseNeeded = false;
    if (region.isEmpty()) return;

    painting = true;
    blankInStore = false;
    paintRegion = region;
    paintErasePending = erase;
    ++paintCount;
    std::weak_ptr<int> token = alive;
    sendWindowMessage(wnd, WM_PAINT, 0, 0);
    if (token.expired()) return;
    painting = false;
    paintRegion = QRegion();
    paintErasePending = false;
    if (widget) widget->update(region);
    if (!updateRegion.isEmpty()) requestPaint();
}

void WindowImpl::present(const QRect& rect) {
    if (widget && !rect.isEmpty()) widget->update(rect);
}

void WindowImpl::widgetResized() {
    if (!widget) return;
    surfaceImage();
    QSize size = widget->size();
    if (size == lastSizeSent) return;
    lastSizeSent = size;
    WPARAM type = widget->isMinimized()   ? SIZE_MINIMIZED
                  : widget->isMaximized() ? SIZE_MAXIMIZED
                                          : SIZE_RESTORED;
    sendWindowMessage(wnd, WM_SIZE, type, sizeParam(size));
}

void WindowImpl::widgetPainted(QWidget* target, const QRegion& region, QPaintDevice* device) {
    QImage& image = surfaceImage();
    // Painting into the backing store the surface lives in: the pixels are there already, unless
    // the window has just come to a new store (shown, resized) and nothing is in it yet. That
    // is painted now, so the toolkit never puts a blank window on the screen first.
    if (surfaceInBackingStore() && device != nullptr && device == binding.store->paintDevice()) {
        if (blankInStore && !painting) paintNow();
        if (!updateRegion.isEmpty()) requestPaint();
        return;
    }
    if (!updateRegion.isEmpty()) requestPaint();
    QPainter p(target);
    qreal ratio = image.isNull() ? 1.0 : image.devicePixelRatio();
    QRect imageArea =
        image.isNull() ? QRect() : QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    for (const QRect& r : region) {
        QRect shown = r & imageArea;
        // Copied pixel for pixel: whole device pixels on both sides, never resampled.
        const QRect pixels =
            QRectF(QRectF(shown).topLeft() * ratio, QSizeF(shown.size()) * ratio).toAlignedRect() &
            image.rect();
        if (!shown.isEmpty() && !pixels.isEmpty())
            p.drawImage(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio),
                        image, QRectF(pixels));
        for (const QRect& rest : QRegion(r) - QRegion(shown))
            p.fillRect(rest, Qt::white);
    }
}

bool WindowImpl::widgetClosing() {
    sendWindowMessage(wnd, WM_CLOSE, 0, 0);
    return false;
}

bool WindowImpl::widgetLeftButtonPressed(QMouseEvent* event) {
    Qt::KeyboardModifiers modifiers = event->modifiers();
    keystate::setDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
    keystate::setDown(VK_CONTROL, modifiers & Qt::ControlModifier);
    keystate::setDown(VK_MENU, modifiers & Qt::AltModifier);
    WPARAM flags = MK_LBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    QPoint pos = event->position().toPoint();
    LPARAM lParam = LPARAM(WORD(std::int16_t(std::clamp(pos.x(), -32768, 32767)))) |
                    (LPARAM(WORD(std::int16_t(std::clamp(pos.y(), -32768, 32767)))) << 16);
    bool wantsDefault = false;
    sendWindowMessage(wnd, WM_LBUTTONDOWN, flags, lParam, [&wantsDefault] { wantsDefault = true; });
    return wantsDefault;
}

void WindowImpl::widgetWheeled(QWheelEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    keystate::setDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
    keystate::setDown(VK_CONTROL, modifiers & Qt::ControlModifier);
    keystate::setDown(VK_MENU, modifiers & Qt::AltModifier);
    WPARAM flags = 0;
    if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    // The angle comes in eighths of a degree, 120 a notch as the window system counts; a device
    // that gives only pixels has its pixels taken as those units.
    QPoint delta = event->angleDelta();
    if (delta.isNull()) delta = event->pixelDelta();
    const QPoint pos = event->globalPosition().toPoint();
    const LPARAM lParam = LPARAM(WORD(std::int16_t(std::clamp(pos.x(), -32768, 32767)))) |
                          (LPARAM(WORD(std::int16_t(std::clamp(pos.y(), -32768, 32767)))) << 16);
    CWnd* target = wnd;
    auto send = [target, flags, lParam](UINT message, int amount) {
        if (amount == 0) return;
        const auto word = WORD(std::int16_t(std::clamp(amount, -32768, 32767)));
        sendWindowMessage(target, message, flags | (WPARAM(word) << 16), lParam);
    };
    // Qt counts a turn to the left as positive; the window system a turn to the right.
    std::weak_ptr<int> token = alive;
    send(WM_MOUSEWHEEL, delta.y());
    if (!token.expired()) send(WM_MOUSEHWHEEL, -delta.x());
}

QWidget* widgetOf(const CWnd* wnd) {
    return wnd != nullptr && wnd->impl() != nullptr ? wnd->impl()->widget.data() : nullptr;
}

CWnd* windowOf(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    QVariant value = widget->property(windowProperty);
    return value.isValid() ? reinterpret_cast<CWnd*>(value.value<quintptr>()) : nullptr;
}

CWnd* windowFor(QObject* object) {
    for (QObject* o = object; o != nullptr; o = o->parent())
        if (o->isWidgetType())
            if (CWnd* wnd = windowOf(static_cast<QWidget*>(o))) return wnd;
    return nullptr;
}
