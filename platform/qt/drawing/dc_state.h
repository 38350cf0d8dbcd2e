#pragma once
// The state behind a device context: where it draws (a window's surface or a painter the
// framework opened), its clip, and its selected font, colours and background mode.

#include <QPainter>
#include <QRegion>

#include <memory>
#include <vector>

#include "platform/drawing/dc.h"
#include "platform/qt/drawing/gdi_font.h"

struct WindowImpl;
struct DCState;

// The one QPainter open on a window's surface, shared by the window's device contexts: Qt allows
// one painter per image, and a client context may be open while the window paints.
class SurfacePainter {
public:
    QPainter painter;
    int users = 0;
    const DCState* applied = nullptr; // whose clip and font the painter holds now
};

// A run of characters as it is drawn: characters the font cannot draw in a cell of their own
// (control characters, unpaired surrogates, marks, characters it lacks) become one box each,
// and the soft hyphen shows as a hyphen, so every character keeps exactly one cell.
struct CellText {
    QString text;           // what Qt draws: a space where a box goes
    std::vector<int> boxes; // indexes into text of the boxes
};
CellText cellTextOf(const wchar_t* text, int count, const FontInfo& font);

struct DCState {
    enum class Kind { Client, Paint, Painter };

    static std::unique_ptr<DCState> forWindow(CWnd* wnd, Kind kind);
    static std::unique_ptr<DCState> forPainter(QPainter& painter, const QRect& bounds,
                                               bool printing);
    ~DCState();

    // The painter with this context's clip (and, withFont, its font) applied, or null when
    // nothing can be drawn.
    QPainter* begin(bool withFont = true);
    QFontMetrics metrics() const;
    const FontInfo& fontInfo() const {
        if (!font) font = defaultFontInfo();
        return *font;
    }
    int textWidth(const QString& text) const;
    void noteDrawn(const QRect& rect);
    // Pixels per inch of what the context draws on, in its logical units.
    int dotsPerInch() const;
    // A printer's context measures and draws in the screen's pixels from here on.
    void useScreenUnits();
    // A client context shows what it drew.
    void present();

    CFont* selectFont(CFont* font);
    void fill(const QRect& rect, COLORREF color);
    // Draws at (x, y) as the top-left corner of the text's cells; clipTo further limits it.
    void drawText(int x, int y, const CellText& text, const QRect* clipTo);

    Kind kind = Kind::Client;
    CWnd* wnd = nullptr;
    WindowImpl* window = nullptr;
    std::weak_ptr<int> windowAlive;
    bool usesSurfacePainter = false;
    QPainter* external = nullptr;
    bool externalApplied = false;

    QRegion clip;
    QRect bounds; // the client area or the page
    // Null for the default font, which is only made when something is drawn or measured with it.
    mutable std::shared_ptr<const FontInfo> font;
    CFont* selected = nullptr; // null: the context's own default font
    CFont defaultFont;
    bool fontDirty = true; // the painter may not hold this context's font
    int bkMode = OPAQUE;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    bool printing = false;
    int deviceDpi = 0;        // a painter's device resolution; 0: the screen's
    bool screenUnits = false; // a painter's logical units are the screen's pixels
    QRect drawn;
};

// A device context over a painter the framework opened (a printer's page, a print preview).
class PainterDC : public CDC {
public:
    PainterDC(QPainter& painter, const QRect& page, bool printing);
};
