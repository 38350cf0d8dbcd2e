// The framework's message box: the program's title as caption, the buttons of the type.

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/resources.h"
#include "platform/qt/application.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"

namespace {
struct ButtonOf {
    int id;
    QMessageBox::StandardButton button;
};
constexpr ButtonOf buttonIds[] = {
    {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},         {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
};

// The buttons of each type, in the order the type's default-button bits count them.
struct ButtonsOfType {
    UINT type;
    QMessageBox::StandardButton buttons[3];
};
constexpr ButtonsOfType buttonRows[] = {
    {MB_OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel}},
    {0x2, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {MB_YESNOCANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {MB_YESNO, {QMessageBox::Yes, QMessageBox::No}},
    {0x5, {QMessageBox::Retry, QMessageBox::Cancel}},
};
constexpr ButtonsOfType okOnly = {MB_OK, {QMessageBox::Ok}};

const ButtonsOfType& rowOf(UINT type) {
    for (const ButtonsOfType& row : buttonRows)
        if (row.type == (type & 0xF)) return row;
    return okOnly;
}

QMessageBox::StandardButtons buttonsOf(UINT type) {
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton button : rowOf(type).buttons)
        if (button != QMessageBox::NoButton) buttons |= button;
    return buttons;
}

// The button Enter presses: the one the type's default-button bits name, else the first.
QMessageBox::StandardButton defaultOf(UINT type) {
    const ButtonsOfType& row = rowOf(type);
    const std::size_t nth = (type >> 8) & 0xF;
    return nth < std::size(row.buttons) && row.buttons[nth] != QMessageBox::NoButton
               ? row.buttons[nth]
               : row.buttons[0];
}

// What closing the box without a choice gives: Cancel where there is one, else OK, else No.
int closeResult(UINT type) {
    switch (type & 0xF) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case 0x2:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

QMessageBox::Icon iconOf(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int idOf(QMessageBox::StandardButton button, UINT type) {
    for (const ButtonOf& row : buttonIds)
        if (row.button == button) return row.id;
    return closeResult(type);
}

// Qt sizes a message box to its text alone: a short text gives a box too narrow for its own
// caption, which the window manager then cuts. Room for the caption beside the title bar's
// buttons, and for a detail line that names a file, within a sensible limit.
void keepWideEnough(QMessageBox& box) {
    constexpr int titleBarButtons = 160;
    constexpr int narrowest = 360;
    constexpr int widest = 640;
    const QFontMetrics metrics(box.font());
    int width = std::max(narrowest, metrics.horizontalAdvance(box.windowTitle()) + titleBarButtons);
    for (const QString& line : box.informativeText().split('\n'))
        width = std::max(width, metrics.horizontalAdvance(line) + 2 * metrics.height());
    width = std::min(width, widest);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

CString captionOf() {
    CWinApp* app = AfxGetApp();
    return app ? app->appName() : AfxLoadString(AFX_IDS_APP_TITLE);
}
} // namespace

int AfxMessageBox(const wchar_t* text, UINT type, UINT, const wchar_t* detail) {
    afx::ShownDialog shown;
    shown.kind = afx::ShownDialog::MessageBox;
    shown.caption = captionOf();
    shown.text = text ? text : L"";
    shown.type = type;
    shown.detail = detail ? detail : L"";
    // Without a display, or in a run that only prints, nobody could answer: the message goes
    // to the standard error.
    const CWinApp* app = AfxGetApp();
    if ((app && app->unattended) ||
        (!testMode() && QGuiApplication::platformName() == QLatin1String("offscreen"))) {
        std::fprintf(stderr, "%s: %s\n", toFileSystemPath(shown.caption).c_str(),
                     toFileSystemPath(shown.text).c_str());
        if (!shown.detail.empty())
            std::fprintf(stderr, "%s\n", toFileSystemPath(shown.detail).c_str());
        return closeResult(type);
    }
    QMessageBox box(iconOf(type), afx::qstr(shown.caption), afx::qstr(shown.text), buttonsOf(type),
                    afx::dialogOwner());
    box.setTextFormat(Qt::PlainText);
    if (!shown.detail.empty()) box.setInformativeText(afx::qstr(shown.detail));
    keepWideEnough(box);
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    for (QMessageBox::StandardButton candidate :
         {QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::No, QMessageBox::Abort})
        if (box.button(candidate)) {
            escape = candidate;
            break;
        }
    if (escape != QMessageBox::NoButton) box.setEscapeButton(escape);
    box.setDefaultButton(defaultOf(type));
    auto press = [&box](QMessageBox::StandardButton button) {
        if (QAbstractButton* b = box.button(button)) b->click();
    };
    const int index = int(afx::shownDialogs().size());
    afx::shownDialogs().push_back(shown);
    const int code = afx::runModal(
        box, afx::shownDialogs()[std::size_t(index)],
        [&](const afx::DialogAnswer& answer) {
            if (answer.kind == afx::DialogAnswer::Press) {
                for (const ButtonOf& row : buttonIds)
                    if (row.id == answer.button && box.button(row.button)) {
                        press(row.button);
                        return;
                    }
                std::fprintf(stderr, "message box has no button %d\n", answer.button);
            }
            press(escape);
        },
        [&] { press(escape); });
    QAbstractButton* clicked = box.clickedButton();
    const int result = clicked ? idOf(box.standardButton(clicked), type) : closeResult(type);
    (void)code;
    afx::shownDialogs()[std::size_t(index)].result = result;
    return result;
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    return AfxMessageBox(AfxLoadString(stringId).c_str(), type, helpId);
}
