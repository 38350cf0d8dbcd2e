#pragma once
// The widget of a frame window: a QMainWindow whose menu bar, toolbars, status bar and central
// view belong to the CFrameWnd it backs. It only forwards: activation changes, status prompts
// of menus and toolbars, and dropped files go to the frame.

#include <QMainWindow>

class CFrameWnd;

class AfxFrameWidget : public QMainWindow {
public:
    AfxFrameWidget();

    // The frame this widget backs, or null once the frame let go of it.
    CFrameWnd* frame() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
