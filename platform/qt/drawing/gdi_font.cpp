#include "platform/qt/drawing/gdi_font.h"

#include <QFontInfo>
#include <QString>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// No character cell is larger than this; keeps absurd heights from reaching the font engine.
constexpr int largestCell = 2000;

int cellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

bool isCellBreaker(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

// Latin, Greek, Cyrillic, punctuation, symbols and box drawing: one glyph per character.
bool isUnshaped(char16_t c) {
    return (c >= 0x20 && c < 0x0590) || (c >= 0x1E00 && c < 0x2C00) || c == 0x25A1;
}

FontInfo::FontInfo(const QFont& f) : font(f), metrics(f), fixedPitch_(QFontInfo(f).fixedPitch()) {}

int FontInfo::width(const QString& text) const {
    if (!fixedPitch_) return metrics.horizontalAdvance(text);
    int sum = 0;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (!isUnshaped(u)) return metrics.horizontalAdvance(text);
        short& advance = advances_[u];
        if (advance < 0) advance = short(std::clamp(metrics.horizontalAdvance(c), 0, 0x7FFF));
        sum += advance;
    }
    return sum;
}

bool FontInfo::drawsOwnCell(char32_t c) const {
    if (c > 0xFFFF) return c <= 0x10FFFF && !isCellBreaker(c) && metrics.inFontUcs4(uint(c));
    unsigned char& known = known_[char16_t(c)];
    if (known == 0) known = !isCellBreaker(c) && metrics.inFontUcs4(uint(c)) ? 1 : 2;
    return known == 1;
}

int pixelSizeForCellHeight(QFont font, int cellHeight) {
    cellHeight = std::clamp(cellHeight, 1, largestCell);
    using Key = std::tuple<QString, int, bool, int>;
    static std::map<Key, int> cache;
    Key key{font.family(), int(font.weight()), font.italic(), cellHeight};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    int measured = std::max(1, cellHeightAt(font, cellHeight));
    int size = std::max(1, cellHeight * cellHeight / measured);
    for (int step = 0; step < 64 && size > 1 && cellHeightAt(font, size) > cellHeight; ++step)
        --size;
    for (int step = 0; step < 64 && cellHeightAt(font, size + 1) <= cellHeight; ++step)
        ++size;
    cache.emplace(key, size);
    return size;
}

HFONT CreateFontW(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                  BYTE italic, BYTE underline, BYTE strikeOut, BYTE /*charSet*/,
                  BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE quality, BYTE pitchAndFamily,
                  const wchar_t* faceName) {
    QString family = faceName != nullptr ? QString::fromWCharArray(faceName) : QString();
    QFont font(family.isEmpty() ? QStringLiteral("Microsoft Sans Serif") : family);
    switch (pitchAndFamily & 0xF0) {
    case 0x10: // FF_ROMAN
        font.setStyleHint(QFont::Serif);
        break;
    case FF_SWISS:
        font.setStyleHint(QFont::SansSerif);
        break;
    case FF_MODERN:
        font.setStyleHint(QFont::TypeWriter);
        break;
    default:
        break;
    }
    if ((pitchAndFamily & 0x03) == FIXED_PITCH) font.setFixedPitch(true);
    font.setWeight(QFont::Weight(std::clamp(weight == FW_DONTCARE ? FW_NORMAL : weight, 100, 900)));
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    font.setKerning(false);
    // Whole-pixel advances and no fringes: a character drawn alone in its cell gives exactly the
    // pixels it has inside its row.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    // Asked for smooth edges (a printer's font, whose preview is scaled): no cell grid to keep.
    if (quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY) {
        font.setHintingPreference(QFont::PreferDefaultHinting);
        font.setStyleStrategy(QFont::PreferAntialias);
    }

    // A positive height is the cell (ascent + descent), a negative one the character (em) height.
    if (height > 0)
        font.setPixelSize(pixelSizeForCellHeight(font, height));
    else if (height < 0)
        font.setPixelSize(height < -largestCell ? largestCell : -height);
    else
        font.setPixelSize(pixelSizeForCellHeight(font, 16));

    if (width > 0) {
        int natural = std::max(1, QFontMetrics(font).averageCharWidth());
        font.setStretch(std::clamp(width * 100 / natural, 1, 4000));
    }
    return new FontData{std::make_shared<const FontInfo>(font)};
}

void DeleteFont(HFONT font) {
    if (font != defaultFontHandle()) delete font;
}

std::shared_ptr<const FontInfo> defaultFontInfo() {
    FontData* data = defaultFontHandle();
    if (!data->info) {
        HFONT made =
            CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Microsoft Sans Serif");
        data->info = made->info;
        delete made;
    }
    return data->info;
}

HFONT defaultFontHandle() {
    // Its face is made on first use: most windows never draw with it.
    static FontData font;
    return &font;
}
