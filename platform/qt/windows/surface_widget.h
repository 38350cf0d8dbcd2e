#pragma once
// The widget of a painted window: it shows the window's backing surface and forwards its events
// to the window. Opaque (a paint event into the backing store finds the surface there already;
// one into anything else, a grab, blits it), no input method (dead keys arrive as key events),
// and Tab never moves the focus out of it.

#include <QEvent>
#include <QWidget>

struct WindowImpl;

class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(QWidget* parent);
    ~SurfaceWidget() override;

    WindowImpl* impl = nullptr; // null once the window let go of the widget

    // Posted (at low priority, like the window system's paint message) when the window's update
    // region gains something.
    static QEvent::Type paintRequestType();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
