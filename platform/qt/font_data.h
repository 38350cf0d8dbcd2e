#pragma once
// What a font handle holds: the resolved Qt font, its metrics, and which characters it draws in
// one cell of its own (the rest are drawn as a box, so no character ever leaves the grid).

#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"

struct FontInfo {
    explicit FontInfo(const QFont& f);

    // True when the font draws this character with an advance of its own.
    bool drawsOwnCell(char32_t c) const;
    // The width of a run, as QFontMetrics gives it. Runs of a fixed-pitch face in scripts that
    // shaping leaves alone are summed from cached advances: measuring every row of a paint
    // must not cost a text layout each.
    int width(const QString& text) const;

    QFont font;
    QFontMetrics metrics;

private:
    bool fixedPitch_;
    mutable std::vector<unsigned char> known_; // per BMP character: 0 unknown, 1 yes, 2 no
    mutable std::vector<short> advances_;      // per BMP character: -1 unknown
};

struct FontData {
    std::shared_ptr<const FontInfo> info;
};

// The font of a device context that has none selected.
std::shared_ptr<const FontInfo> defaultFontInfo();
// The handle behind every context's own default font object; never deleted.
HFONT defaultFontHandle();

// The pixel size at which the font's cell (ascent + descent) is cellHeight pixels high.
int pixelSizeForCellHeight(QFont font, int cellHeight);
