/*
 * Carries out drawing and measuring for device contexts, on a window's surface image or on a
 * painter handed in. The factories set the target, bounds and clip; fill and drawText then go
 * through begin, which returns a painter holding this context's clip, or null when there is
 * nothing to draw on. Contexts on one window share a single painter, which counts its users and
 * remembers whose clip it holds, so begin can reapply clip and font after a switch. What is drawn
 * gathers in one rectangle until present shows it.
 */
#include "platform/qt/drawing/dc_state.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/drawing/geometry.h"
#include "platform/qt/windows/window_impl.h"

namespace {

bool isHigh(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Falls back to 96 while there is no screen, so useScreenUnits has a value to divide by.
int screenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// A box stands in a space of the font: a fixed-pitch face's space is one cell; a proportional
// face's is too narrow for a box that reads as one, so there it takes a figure space (as wide
// as a digit) where the face has one.
void addBox(CellText& cells, const FontInfo& font) {
    constexpr char16_t figureSpace = 0x2007;
    // Taken before the append, so it is the index of the space about to be added. It counts UTF-16
    // units: a box after one surrogate pair has index 2.
    cells.boxes.push_back(int(cells.text.size()));
    const bool wide = !font.fixedPitch() && font.metrics.inFont(QChar(figureSpace));
    cells.text.append(wide ? QChar(figureSpace) : QChar(u' '));
}

} // namespace

CellText cellTextOf(const wchar_t* text, int count, const FontInfo& font) {
    CellText cells;
    if (text == nullptr || count <= 0) return cells;
    cells.text.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto unit = static_cast<std::uint32_t>(text[i]);
        char32_t c = unit;
        // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
        // half without its partner stays as it is, and drawsOwnCell then turns it down.
        if (isHigh(unit) && i + 1 < count && isLow(std::uint32_t(text[i + 1]))) {
            c = 0x10000 + ((unit - 0xD800) << 10) + (std::uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        // Tested before the font is asked: the soft hyphen is a format character, which
        // drawsOwnCell would send to a box.
        if (c == 0x00AD) {
            cells.text.append(QLatin1Char('-'));
        } else if (c > 0x10FFFF || !font.drawsOwnCell(c)) {
            addBox(cells, font);
        } else if (c > 0xFFFF) {
            char16_t pair[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
            cells.text.append(QString(reinterpret_cast<const QChar*>(pair), 2));
        } else {
            cells.text.append(QChar(char16_t(c)));
        }
    }
    return cells;
}

// A window without a widget or surface still gets a state: it can measure, but begin returns null.
// A paint context made while the window is not painting gets an empty clip.
std::unique_ptr<DCState> DCState::forWindow(CWnd* wnd, Kind kind) {
    auto state = std::make_unique<DCState>();
    state->kind = kind;
    state->wnd = wnd;
    // The handle is shared by the contexts and only lent to this CFont; the destructor detaches it
    // again.
    state->defaultFont.Attach(defaultFontHandle());
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    if (impl != nullptr && impl->widget && impl->kind == WindowImpl::Kind::Surface) {
        state->window = impl;
        // The raw window pointer may be followed only while this has not expired.
        state->windowAlive = impl->alive;
        state->bounds = impl->clientRect();
        if (kind == Kind::Paint)
            state->clip = impl->painting ? impl->paintRegion : QRegion();
        else
            state->clip = QRegion(state->bounds);
    }
    return state;
}

std::unique_ptr<DCState> DCState::forPainter(QPainter& painter, const QRect& bounds,
                                             bool printing) {
    auto state = std::make_unique<DCState>();
    // Left at 0 when not printing, which makes dotsPerInch report the screen's value and
    // useScreenUnits do nothing.
    if (printing && painter.device() != nullptr) state->deviceDpi = painter.device()->logicalDpiY();
    state->kind = Kind::Painter;
    state->external = &painter;
    state->bounds = bounds;
    state->clip = QRegion(bounds);
    state->printing = printing;
    state->defaultFont.Attach(defaultFontHandle());
    return state;
}

DCState::~DCState() {
    defaultFont.Detach();
    if (!usesSurfacePainter || windowAlive.expired() || window->painter == nullptr) return;
    SurfacePainter* shared = window->painter;
    // A later state could be allocated at this same address and be taken for the one already
    // applied, so the mark must go.
    if (shared->applied == this) shared->applied = nullptr;
    if (--shared->users == 0) {
        // The last user closes the painter, and the next context to draw opens a new one.
        shared->painter.end();
        delete shared;
        window->painter = nullptr;
    }
}

QPainter* DCState::begin(bool withFont) {
    QPainter* p = external;
    if (p != nullptr) {
        // Set once for a painter handed in; useScreenUnits asks for it again after changing the
        // scale.
        if (!externalApplied) {
            p->setClipRegion(clip);
            externalApplied = true;
        }
    } else {
        if (window == nullptr || windowAlive.expired() || !window->widget) return nullptr;
        // Asked every time: the surface may have moved (or gone) under an open painter, which
        // then follows it.
        QImage& image = window->surfaceImage();
        if (!usesSurfacePainter) {
            if (image.isNull()) return nullptr;
            if (window->painter == nullptr) {
                window->painter = new SurfacePainter;
                window->painter->painter.begin(&image);
                window->painter->painter.setRenderHint(QPainter::TextAntialiasing, false);
            }
            // Counted once per context, at its first drawing; the destructor gives the count back.
            ++window->painter->users;
            usesSurfacePainter = true;
        }
        SurfacePainter* shared = window->painter;
        p = &shared->painter;
        if (!p->isActive()) return nullptr;
        if (shared->applied != this) {
            // Another context may have drawn since: its clip and font are on the painter.
            p->setClipRegion(clip);
            shared->applied = this;
            fontDirty = true;
        }
    }
    // Fills never need the font, and the default one is only made when text needs it.
    if (withFont && fontDirty) {
        p->setFont(fontInfo().font);
        fontDirty = false;
    }
    return p;
}

// Until useScreenUnits, text on a painter handed in is measured for that painter's device, not
// with the font's cached screen metrics.
QFontMetrics DCState::metrics() const {
    if (external != nullptr && !screenUnits && external->device() != nullptr)
        return QFontMetrics(fontInfo().font, external->device());
    return fontInfo().metrics;
}

int DCState::textWidth(const QString& text) const {
    if (external != nullptr && !screenUnits) return metrics().horizontalAdvance(text);
    return fontInfo().width(text);
}

int DCState::dotsPerInch() const {
    if (external != nullptr && deviceDpi > 0 && !screenUnits) return deviceDpi;
    return screenDotsPerInch();
}

// At 600 dots per inch against a screen's 96 the scale is 6.25, so a page of 4800 by 6600 becomes
// 768 by 1056 units. The screenUnits check keeps a second call from scaling twice.
void DCState::useScreenUnits() {
    if (external == nullptr || deviceDpi <= 0 || screenUnits) return;
    const qreal scale = qreal(deviceDpi) / screenDotsPerInch();
    external->scale(scale, scale);
    bounds = QRect(0, 0, int(bounds.width() / scale), int(bounds.height() / scale));
    clip = QRegion(bounds);
    // The clip is now in the new units, so begin must set it on the painter again.
    externalApplied = false;
    screenUnits = true;
}

void DCState::noteDrawn(const QRect& rect) {
    // Kept as one rectangle around the drawings, so gaps between them are presented too.
    drawn |= rect & bounds;
}

void DCState::present() {
    if (window != nullptr && !windowAlive.expired() && !drawn.isEmpty()) window->present(drawn);
    drawn = QRect();
}

// Returns the font selected before, or the current one when the new font is refused. The context's
// own default is returned as a pointer into this state, valid only while the state lives.
CFont* DCState::selectFont(CFont* newFont) {
    CFont* old = selected != nullptr ? selected : &defaultFont;
    if (newFont == nullptr || newFont->handle() == nullptr) return old;
    // Handing back the default font returns to the unselected state. Its info may still be null,
    // and fontInfo then makes it on demand.
    selected = newFont == &defaultFont ? nullptr : newFont;
    font = newFont->handle()->info;
    fontDirty = true;
    return old;
}

void DCState::fill(const QRect& rect, COLORREF color) {
    if (rect.isEmpty()) return;
    QPainter* p = begin(false);
    if (p == nullptr) return;
    p->fillRect(rect, toQColor(color));
    noteDrawn(rect);
}

void DCState::drawText(int x, int y, const CellText& cells, const QRect* clipTo) {
    QPainter* p = begin();
    if (p == nullptr) return;
    QFontMetrics fm = metrics();
    QRect extent(x, y, textWidth(cells.text), fm.height());
    QRect area = clipTo != nullptr ? extent & *clipTo : extent;
    // Text wholly outside the clip is not even laid out: a paint of a strip visits every row.
    if (area.isEmpty() || !clip.intersects(area)) return;
    // The painter is taken to hold the context's clip between calls, so the narrower one must be
    // undone after drawing.
    if (clipTo != nullptr) {
        p->save();
        p->setClipRect(*clipTo, Qt::IntersectClip);
    }
    // The background covers the text's cells within the clip, not the whole rectangle given to
    // DrawText.
    if (bkMode == OPAQUE) p->fillRect(area, toQColor(bkColor));
    QColor color = toQColor(textColor);
    p->setPen(color);
    // Qt places text by its baseline, so the ascent is added to the top edge.
    p->drawText(QPoint(x, y + fm.ascent()), cells.text);
    for (int index : cells.boxes) {
        // A hollow box inside the character's cell, from a quarter of the ascent to the baseline.
        int left = x + textWidth(cells.text.left(index));
        int width = textWidth(QString(cells.text.at(index)));
        // A cell 8 wide at 10 gets a box over columns 11 to 15, leaving gaps to its neighbours.
        // With an ascent of 12 it starts 3 rows down and is 9 high.
        QRect box(left + 1, y + fm.ascent() / 4, std::max(1, width - 3),
                  std::max(1, fm.ascent() - fm.ascent() / 4));
        p->fillRect(QRect(box.left(), box.top(), box.width(), 1), color);
        // QRect's bottom and right are the last row and column inside it, so these edges stay
        // within the box.
        p->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), color);
        p->fillRect(QRect(box.left(), box.top(), 1, box.height()), color);
        p->fillRect(QRect(box.right(), box.top(), 1, box.height()), color);
    }
    if (clipTo != nullptr) p->restore();
    noteDrawn(clipTo != nullptr ? area : extent);
}

// The state keeps the painter's address, so the painter must outlive this context. Its clip, font
// and scale are not put back when the context ends.
PainterDC::PainterDC(QPainter& painter, const QRect& page, bool printing)
    : CDC(DCState::forPainter(painter, page, printing)) {}
