#pragma once
// What a font handle holds: the resolved Qt font, its metrics, and which characters it draws in
// one cell of its own (the rest are drawn as a box, so no character ever leaves the grid).

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <memory>

#include "platform/drawing/gdi.h"

// What is known of each BMP character, filled in on demand in blocks of 256 characters: a text
// meets few blocks, and a font should not cost a table for all 65,536.
template <typename T, T unknown> class CharTable {
public:
    T& operator[](char16_t c) {
        auto& block = blocks_[c >> 8];
        if (!block) {
            block = std::make_unique<std::array<T, 256>>();
            block->fill(unknown);
        }
        return (*block)[c & 0xFF];
    }

private:
    std::array<std::unique_ptr<std::array<T, 256>>, 256> blocks_;
};

struct FontInfo {
    explicit FontInfo(const QFont& f);

    // True when the font draws this character with an advance of its own.
    bool drawsOwnCell(char32_t c) const;
    // The width of a run, as QFontMetrics gives it. Runs of a fixed-pitch face in scripts that
    // shaping leaves alone are summed from cached advances: measuring every row of a paint
    // must not cost a text layout each.
    int width(const QString& text) const;
    bool fixedPitch() const { return fixedPitch_; }

    QFont font;
    QFontMetrics metrics;

private:
    bool fixedPitch_;
    mutable CharTable<unsigned char, 0> known_; // 0 unknown, 1 draws its own cell, 2 not
    mutable CharTable<short, -1> advances_;     // of a fixed-pitch face; -1 unknown
};

struct FontData {
    std::shared_ptr<const FontInfo> info;
};

// The font of a device context that has none selected.
std::shared_ptr<const FontInfo> defaultFontInfo();
// The handle behind every context's own default font object; never deleted. Its info is null
// until defaultFontInfo made it.
HFONT defaultFontHandle();

// The pixel size at which the font's cell (ascent + descent) is cellHeight pixels high.
int pixelSizeForCellHeight(QFont font, int cellHeight);
