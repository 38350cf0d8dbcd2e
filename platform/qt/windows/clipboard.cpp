// The clipboard through QClipboard. Whether it holds text is kept from one change of the
// clipboard to the next: the idle updates ask at every turn, and on X11 each question would go
// to the clipboard's owner and back.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <optional>

#include "platform/qt/wide_strings.h"
#include "platform/windows/clipboard.h"

namespace afx {
namespace {

std::optional<bool> knownHasText;

QClipboard* clipboard() {
    static bool connected = false;
    QClipboard* board = QGuiApplication::clipboard();
    if (board != nullptr && !connected) {
        connected = true;
        QObject::connect(board, &QClipboard::dataChanged, [] { knownHasText.reset(); });
    }
    return board;
}

} // namespace

void setClipboardText(const CString& text) {
    if (QClipboard* board = clipboard()) {
        board->setText(qstr(text), QClipboard::Clipboard);
        knownHasText = !text.empty();
    }
}

bool clipboardHasText() {
    QClipboard* board = clipboard();
    if (board == nullptr) return false;
    if (!knownHasText) {
        const QMimeData* data = board->mimeData(QClipboard::Clipboard);
        knownHasText = data != nullptr && data->hasText();
    }
    return *knownHasText;
}

CString clipboardText() {
    QClipboard* board = clipboard();
    return board != nullptr ? wstr(board->text(QClipboard::Clipboard)) : CString();
}

bool withClipboardText(const std::function<void(std::u16string_view)>& use) {
    QClipboard* board = clipboard();
    if (board == nullptr) return false;
    const QMimeData* data = board->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) return false;
    const QString text = data->text();
    use(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                            std::size_t(text.size())));
    return true;
}

} // namespace afx
