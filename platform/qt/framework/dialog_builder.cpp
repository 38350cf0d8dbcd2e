/*
 * Turns a dialog template into child widgets of a QDialog. The font is set first, because the base
 * units are measured from it and the client size and every control rectangle are converted with
 * those units. Each widget carries its control id as a property, by which dialogControl finds it
 * later, and a push button passes the same id to the caller's callback. The static texts are
 * gathered in template order along the way and returned to the caller.
 */
#include "platform/qt/framework/dialog_builder.h"

#include <QLabel>
#include <QPushButton>

#include <cstdlib>

#include "platform/framework/translation.h"
#include "platform/qt/framework/icons.h"
#include "platform/qt/wide_strings.h"

namespace afx {
namespace {
const char* const idProperty = "afx.controlId";

// A static text without the no-prefix style treats "&" as a mnemonic mark: not shown, and
// "&&" shows one ampersand.
QString withoutPrefixes(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and copies the character after it unseen, so the second "&" of a pair
        // survives: "&Yes" gives "Yes" and "A&&B" gives "A&B". A lone "&" at the end is dropped.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}
} // namespace

// The product is taken in 64 bits, so it cannot overflow before the division. A zero divisor gives
// -1.
int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long product = (long long)a * b;
    const long long half = std::llabs((long long)c) / 2;
    // Moves the product half a divisor away from zero, since the division then truncates towards
    // it. For -7 * 1 / 2 the product -7 becomes -8 and the result is -4; 7 * 1 / 2 gives 4.
    const long long rounded = (product >= 0) == (c > 0) ? product + (c > 0 ? half : -half)
                                                        : product - (c > 0 ? half : -half);
    return int(rounded / c);
}

QFont dialogFont(const DialogResource& resource) {
    QFont font(resource.fontFace ? qstr(resource.fontFace) : QStringLiteral("MS Shell Dlg"));
    font.setPointSize(resource.pointSize > 0 ? resource.pointSize : 8);
    // A weight of 0 or less keeps the font's own; others are held to the range 100 to 900.
    if (resource.weight > 0) font.setWeight(QFont::Weight(std::clamp(resource.weight, 100, 900)));
    return font;
}

QSize dialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // 52 letters over 26 is twice the average width, and adding 1 before halving rounds it: 390
    // pixels give 15, then 8.
    return QSize((width / 26 + 1) / 2, metrics.height());
}

// Width and height come from the converted edges, so controls that touch in the template touch in
// pixels. With a base width of 7, x = 3 and cx = 3 give edges 5 and 11, a width of 6, where cx
// alone would give 5.
QRect dialogUnitsToPixels(int x, int y, int cx, int cy, QSize base) {
    const int left = mulDiv(x, base.width(), 4);
    const int top = mulDiv(y, base.height(), 8);
    const int right = mulDiv(x + cx, base.width(), 4);
    const int bottom = mulDiv(y + cy, base.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

QString buildDialog(QDialog& dialog, const DialogResource& resource,
                    const std::function<void(int)>& clicked) {
    dialog.setWindowTitle(qstr(tr("dialog", resource.caption)));
    const QFont font = dialogFont(resource);
    dialog.setFont(font);
    const QSize base = dialogBaseUnits(font);
    const QRect client = dialogUnitsToPixels(0, 0, resource.cx, resource.cy, base);
    dialog.setFixedSize(client.size());
    QStringList texts;
    QWidget* firstFocus = nullptr;
    for (const DialogControlResource& control : resource.controls) {
        const QRect rect = dialogUnitsToPixels(control.x, control.y, control.cx, control.cy, base);
        const QString text = qstr(tr("dialog", control.text));
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::DefPushButton:
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setAutoDefault(true);
            button->setDefault(control.kind == ControlKind::DefPushButton);
            const int id = control.id;
            // The callback and id are captured by value, as the button outlives both this call and
            // the loop's variables.
            QObject::connect(button, &QPushButton::clicked, &dialog,
                             [clicked, id] { clicked(id); });
            widget = button;
            break;
        }
        case ControlKind::Static: {
            // Only labels are stripped; a QPushButton reads "&" as its mnemonic mark itself.
            const QString shown = (control.style & CS_NOPREFIX) ? text : withoutPrefixes(text);
            auto* label = new QLabel(shown, &dialog);
            // Keeps QLabel from taking text that looks like markup as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            texts << shown;
            widget = label;
            break;
        }
        case ControlKind::StaticIcon: {
            auto* label = new QLabel(&dialog);
            const QPixmap pixmap = iconPixmap(control.iconId, 32);
            label->setPixmap(pixmap);
            widget = label;
            break;
        }
        }
        // Each control kind must have set widget above, as it is used from here on without a test.
        widget->setProperty(idProperty, control.id);
        widget->setGeometry(rect);
        // An icon may outgrow its template rectangle but not shrink it: a pixmap of 32 by 32 in 30
        // by 40 gives 32 by 40. An empty pixmap leaves the rectangle alone.
        if (control.kind == ControlKind::StaticIcon && !widget->sizeHint().isEmpty())
            widget->resize(widget->sizeHint().expandedTo(rect.size()));
        const bool button =
            control.kind == ControlKind::DefPushButton || control.kind == ControlKind::PushButton;
        if (button)
            widget->setFocusPolicy((control.style & CS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        // The first tab-stop button in template order gets the initial focus, whether or not it is
        // the default button.
        if (button && (control.style & CS_TABSTOP) && !firstFocus) firstFocus = widget;
    }
    if (firstFocus) firstFocus->setFocus(Qt::OtherFocusReason);
    return texts.join('\n');
}

QWidget* dialogControl(QDialog& dialog, int id) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (child->property(idProperty).isValid() && child->property(idProperty).toInt() == id)
            return child;
    return nullptr;
}

} // namespace afx
