#pragma once
// A dialog template made into widgets: the template's font, dialog units converted to pixels as
// the window system does (by the font's average character width and height), one widget per
// control, each knowing its control id.

#include <QDialog>
#include <QFont>

#include <functional>

#include "platform/framework/resources.h"

namespace afx {

// The template's font, with its weight.
QFont dialogFont(const DialogResource& resource);
// Base units of a font: x = (width of "A".."Z" "a".."z" / 26 + 1) / 2, y = the font's height.
QSize dialogBaseUnits(const QFont& font);
// A rectangle in dialog units as pixels: each edge converted on its own.
QRect dialogUnitsToPixels(int x, int y, int cx, int cy, QSize baseUnits);
// The window system's MulDiv: a * b / c, rounded half away from zero.
int mulDiv(int a, int b, int c);

// Fills dialog from the template (caption, font, client size, controls); every push button
// calls clicked(id). Returns the texts of the static controls, one per line.
QString buildDialog(QDialog& dialog, const DialogResource& resource,
                    const std::function<void(int)>& clicked);
// The widget of the control id, or null.
QWidget* dialogControl(QDialog& dialog, int id);

} // namespace afx
