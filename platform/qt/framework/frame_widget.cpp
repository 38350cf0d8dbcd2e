#include "platform/qt/framework/frame_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QUrl>

#include "platform/framework/frame.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
// The first local file of a drop that is a regular file: folders and the rest are passed over.
QString firstRegularFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

bool offersLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return true;
    return false;
}
} // namespace

AfxFrameWidget::AfxFrameWidget() {
    // The framework's frames have no context menu of their own over the bars.
    setContextMenuPolicy(Qt::NoContextMenu);
}

CFrameWnd* AfxFrameWidget::frame() const {
    return dynamic_cast<CFrameWnd*>(windowOf(this));
}

bool AfxFrameWidget::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Prompts go to the message pane, never to QStatusBar's own temporary message.
        if (CFrameWnd* f = frame())
            f->onStatusTip(afx::wstr(static_cast<QStatusTipEvent*>(event)->tip()).c_str());
        return true;
    }
    return QMainWindow::event(event);
}

void AfxFrameWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        if (CFrameWnd* f = frame()) f->onActivationChanged(isActiveWindow());
}

void AfxFrameWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptDrops() && offersLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void AfxFrameWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptDrops() && offersLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void AfxFrameWidget::dropEvent(QDropEvent* event) {
    if (!acceptDrops()) return;
    const QString path = firstRegularFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    if (CFrameWnd* f = frame()) f->onFileDropped(afx::wstr(path).c_str());
}
