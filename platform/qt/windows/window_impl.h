#pragma once
// The Qt side of a CWnd: the widget that backs it and, for a painted window, its backing surface,
// update region and paint cycle.
//
// Two kinds of widget back a window. A surface (createSurface) is our own painted widget, used
// by views: opaque paint events, a backing QImage in device pixels, no input method; the program
// paints it through the paint cycle (WM_ERASEBKGND when asked, WM_PAINT with a device context
// clipped to the update region) and through client device contexts. While the widget is shown,
// that image is the widget's part of the top-level window's backing store itself: the program
// draws straight into what Qt puts on the screen, so the pixels are held once and showing them
// costs no copy. Hidden, a window is not painted. An adopted widget (adopt)
// is the framework's own (a QMainWindow for a frame, a QDialog for a dialog) and Qt paints it;
// InvalidateRect on it only asks Qt for a repaint.
//
// Whatever backs it, a window receives WM_SIZE when the widget's size changes, WM_CLOSE when the
// user closes it (any close event: the program never closes a widget, it destroys the window),
// WM_LBUTTONDOWN for left clicks on the widget itself (Qt's own handling runs when the handler
// calls Default), a surface WM_MOUSEWHEEL and WM_MOUSEHWHEEL for its wheel, and its keys through
// the application (application.h).

#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "platform/windows/paint_log.h"
#include "platform/windows/wnd.h"

class SurfacePainter;

struct WindowImpl {
    enum class Kind { Surface, Adopted };

    // Backs wnd by a new surface widget, a child of parent (null: a top-level window). Any
    // widget wnd had is destroyed first. Sends no message: the caller sends WM_CREATE.
    static WindowImpl& createSurface(CWnd* wnd, QWidget* parent);
    // Backs wnd by the framework's widget, which the window owns from now on (DestroyWindow and
    // the window's destructor delete it; deleting it from Qt detaches the window). The widget's
    // next resize event (its first show, at the latest) sends WM_SIZE.
    static WindowImpl& adopt(CWnd* wnd, QWidget* widget);
    // Forgets the widget without deleting it.
    static void detach(CWnd* wnd);

    WindowImpl(CWnd* wnd, QWidget* widget, Kind kind);
    ~WindowImpl();
    WindowImpl(const WindowImpl&) = delete;
    WindowImpl& operator=(const WindowImpl&) = delete;

    QRect clientRect() const;
    void invalidate(const RECT* rect, bool erase);
    void validate(const RECT* rect);
    void scroll(int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
    // Runs the paint cycle now when the update region is not empty (not from inside a paint).
    void paintNow();
    // Asks Qt to show this part of the surface (after a client device context drew on it).
    void present(const QRect& rect);
    // The surface in device pixels, matching the widget's size: the widget's part of the
    // window's backing store; an image of its own where the store cannot hold it (another pixel
    // format); null while the widget is hidden or its store is not ready. When it moves, the
    // pixels come along from an image of its own; otherwise the whole window waits for repaint,
    // erasing. Never moved under an open painter unless the memory below it went away.
    QImage& surfaceImage();
    // Whether the surface is the backing store's memory itself (then painting shows it as is).
    bool surfaceInBackingStore() const { return binding.store != nullptr; }
    qreal devicePixelRatio() const;

    struct Binding;
    // Where the surface should live now: in the backing store, in an image of its own (a
    // store it cannot live in), or nowhere yet (hidden, or the store not ready).
    std::optional<Binding> wantedBinding(QSize size) const;
    bool bindingAlive() const;

    // From the widget's events.
    void widgetResized();
    // Shows the surface; device is where the paint goes (the backing store, or a grab's pixmap).
    void widgetPainted(QWidget* widget, const QRegion& region, QPaintDevice* device);
    bool widgetClosing();                             // true: Qt may close it
    bool widgetLeftButtonPressed(QMouseEvent* event); // true: the handler asked for
                                                      // Qt's own handling
    // Sends the wheel's turn as WM_MOUSEWHEEL and WM_MOUSEHWHEEL.
    void widgetWheeled(QWheelEvent* event);
    void paintRequested();
    // Whether a scroll by (dx, dy) moves whole device pixels between whole-pixel edges.
    static bool movesWholeDevicePixels(qreal ratio, int dx, int dy, const QRect& source,
                                       const QRect& clip, const QRect& client);
    void requestPaint();

    CWnd* wnd;
    QPointer<QWidget> widget;
    Kind kind;
    bool ownsWidget = true;
    UINT controlId = 0;

    // The paint cycle.
    QImage surface;
    // Where surface lives: in the backing store (its image's memory, size and our part of it, in
    // device pixels), or, with a null store, in memory of its own.
    struct Binding {
        QBackingStore* store = nullptr;
        const uchar* bits = nullptr;
        QSize storeSize;
        QRect area;
        bool operator==(const Binding&) const = default;
    } binding;
    QRegion updateRegion;     // waits for repaint
    bool eraseNeeded = false; // some invalidation asked to erase
    bool painting = false;
    bool paintPosted = false;
    bool blankInStore = false; // moved into a store and not painted there since
    QRegion paintRegion;       // while painting: the region being painted
    bool paintErasePending = false;
    int paintCount = 0;
    std::vector<PaintLogEntry> paintLog; // in test mode only
    QSize lastSizeSent{-1, -1};
    SurfacePainter* painter = nullptr; // the one QPainter open on the surface, shared by DCs
    // Expires with this object: code that sends a message checks it before touching this again.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The widget that backs wnd, or null.
QWidget* widgetOf(const CWnd* wnd);
// The window that widget backs, or null.
CWnd* windowOf(const QWidget* widget);
// The window of object or of its nearest ancestor widget that backs one, or null.
CWnd* windowFor(QObject* object);
