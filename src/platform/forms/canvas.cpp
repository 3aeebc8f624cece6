// The drawing surface of forms and picture boxes.
#include <algorithm>
#include <utility>

#include "platform/forms/forms_internal.h"
#include "platform/win32/gdi.h"

namespace forms {

namespace {

RECT ClientOf(HWND h) {
    RECT r{0, 0, 0, 0};
    if (h) GetClientRect(h, &r);
    return r;
}

}  // namespace

// The retained bitmap in a DC of its own. Its pens are made once and the one
// in use stays selected, as does the hollow brush: under Wine, making and
// selecting a pen for every shape costs several times the shape itself.
struct Canvas::Retained {
    Retained(HDC screen, int cx, int cy)
        : bitmap(CreateCompatibleBitmap(screen, cx, cy)), dc(screen), selected(dc, bitmap.get()), w(cx), h(cy) {}

    void UsePen(COLORREF c, int width) {
        if (pen && penColour == c && penWidth == width) return;
        auto it = std::find_if(pens.begin(), pens.end(), [&](const PenEntry& e) { return e.colour == c && e.width == width; });
        if (it == pens.end()) {
            gdi::Pen made(CreatePen(PS_SOLID, width, c));
            if (!made) return;
            // A surface drawn in ever new colours keeps only the pen in use.
            constexpr std::size_t kMostPens = 16;
            if (pens.size() >= kMostPens)
                std::erase_if(pens, [&](const PenEntry& e) { return e.pen.get() != pen; });
            pens.push_back({c, width, std::move(made)});
            it = pens.end() - 1;
        }
        if (!penRestore)
            penRestore.emplace(dc, it->pen.get());
        else
            SelectObject(dc, it->pen.get());
        pen = it->pen.get();
        penColour = c;
        penWidth = width;
    }
    void UseHollowBrush() {
        if (!hollowRestore) hollowRestore.emplace(dc, GetStockObject(NULL_BRUSH));
    }

    gdi::Bitmap bitmap;
    gdi::MemoryDC dc;
    gdi::Selection selected;
    int w, h;
    struct PenEntry {
        COLORREF colour;
        int width;
        gdi::Pen pen;
    };
    std::vector<PenEntry> pens;
    // Declared after the pens: the DC's own pen and brush go back before the
    // pens are deleted.
    std::optional<gdi::Selection> penRestore, hollowRestore;
    HPEN pen = nullptr;
    COLORREF penColour = 0;
    int penWidth = 0;
};

// A DC to draw on: the retained bitmap with AutoRedraw, the window's otherwise.
// Shapes bring their own pen and brush; only text and pictures need the
// surface's font and colours, set up and restored around the call. Under Wine
// that setup costs more than the shape itself.
struct Canvas::Dc {
    enum Use { Shapes, Text };
    Dc(Canvas& c, Use use = Text) : canvas(c) {
        c.CanvasEnsureLoaded();
        hwnd = c.CanvasHwnd();
        if (!hwnd) return;
        if (c.cv_.autoRedraw) {
            c.EnsureBitmap();
            if (c.retained_) dc = c.retained_->dc;
        } else {
            window.emplace(hwnd);
            dc = *window;
        }
        if (!dc || use == Shapes) return;
        saved = SaveDC(dc);
        SelectObject(dc, FontHandle(c.canvasFont_));
        SetTextColor(dc, ToColorRef(c.cv_.foreColor));
        SetBkColor(dc, ToColorRef(c.cv_.backColor));
        SetBkMode(dc, c.fontTransparent_ ? TRANSPARENT : OPAQUE);
    }
    ~Dc() {
        if (!dc) return;
        if (saved) RestoreDC(dc, saved);
        if (window) return;
        if (canvas.frameDepth_ > 0) {
            canvas.AddDrawn(whole ? ClientOf(hwnd) : drawn);
            return;
        }
        // Shows at the next paint.
        if (!canvas.repaintPending_) canvas.repaintPending_ = InvalidateRect(hwnd, nullptr, FALSE) != FALSE;
    }
    // The pen and brush of a shape: kept by the retained bitmap, made for this
    // call on the window's DC. Fill style 0 fills with the colour, any other
    // leaves the shape hollow.
    void Pen(COLORREF c, int width) {
        if (!window)
            canvas.retained_->UsePen(c, width);
        else
            ownPen.emplace(gdi::Pen(CreatePen(PS_SOLID, width, c)), dc);
    }
    void Fill(int style, Colour c) {
        if (style == 0) {
            ownBrush.emplace(gdi::SolidBrush(ToColorRef(c)), dc);
        } else if (!window) {
            canvas.retained_->UseHollowBrush();
        } else {
            ownHollow.emplace(dc, GetStockObject(NULL_BRUSH));
        }
    }
    // The pixels the call may have touched; the whole client area unless told.
    void Drew(int left, int top, int right, int bottom) {
        drawn = {left, top, right, bottom};
        whole = false;
    }
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
    explicit operator bool() const { return dc != nullptr; }

    // An object made for one call, selected while it lasts.
    template <class Object>
    struct Own {
        Own(Object o, HDC dc) : object(std::move(o)), selected(dc, object.get()) {}
        Object object;
        gdi::Selection selected;
    };

    Canvas& canvas;
    HWND hwnd = nullptr;
    std::optional<gdi::WindowDC> window;
    HDC dc = nullptr;
    int saved = 0;
    RECT drawn{0, 0, 0, 0};
    bool whole = true;
    // Declared after the window's DC: put back before it is released.
    std::optional<Own<gdi::Pen>> ownPen;
    std::optional<Own<gdi::Brush>> ownBrush;
    std::optional<gdi::Selection> ownHollow;
};

Canvas::Canvas(CanvasArgs a, forms::Font f) : cvDesign_(a), cv_(a), fontDesign_(f), canvasFont_(f) {}
Canvas::~Canvas() = default;

void Canvas::CanvasReset() {
    retained_.reset();
    repaintPending_ = false;
    drawn_.clear();
    cv_ = cvDesign_;
    canvasFont_ = fontDesign_;
    fillColor_ = vbBlack;
    fillStyle_ = 1;
    drawWidth_ = 1;
    fontTransparent_ = true;
    scaleLeft_ = scaleTop_ = scaleW_ = scaleH_ = 0;
    curX_ = curY_ = 0;
    picture_ = {};
}

void Canvas::EnsureBitmap() {
    HWND h = CanvasHwnd();
    if (!h) return;
    RECT rc = ClientOf(h);
    int w = std::max<int>(rc.right, 1), ht = std::max<int>(rc.bottom, 1);
    const int oldW = retained_ ? retained_->w : 0, oldH = retained_ ? retained_->h : 0;
    if (retained_ && w <= oldW && ht <= oldH) return;
    auto grown = std::make_unique<Retained>(gdi::ScreenDC(), std::max(w, oldW), std::max(ht, oldH));
    RECT all{0, 0, grown->w, grown->h};
    FillRect(grown->dc, &all, gdi::SolidBrush(ToColorRef(cv_.backColor)).get());
    if (retained_)
        BitBlt(grown->dc, 0, 0, oldW, oldH, retained_->dc, 0, 0, SRCCOPY);
    else
        picture_.Draw(grown->dc, 0, 0);
    retained_ = std::move(grown);
}

void Canvas::CanvasResized() {
    if (cv_.autoRedraw && retained_) EnsureBitmap();
}

void Canvas::CanvasErase(HDC dc, const RECT& client) {
    FillRect(dc, &client, gdi::SolidBrush(ToColorRef(cv_.backColor)).get());
    picture_.Draw(dc, 0, 0);
}

void Canvas::CanvasPaint(HDC dc, const RECT& client) {
    if (cv_.autoRedraw) {
        EnsureBitmap();
        repaintPending_ = false;
        if (retained_) {
            BitBlt(dc, 0, 0, client.right, client.bottom, retained_->dc, 0, 0, SRCCOPY);
            return;
        }
    }
    CanvasErase(dc, client);
}

void Canvas::AutoRedraw(bool on) {
    CanvasEnsureLoaded();
    if (on == cv_.autoRedraw) return;
    cv_.autoRedraw = on;
    if (on) {
        EnsureBitmap();
    } else {
        retained_.reset();
    }
}

void Canvas::BackColor(Colour c) {
    CanvasEnsureLoaded();
    cv_.backColor = c;
    Cls();
}

void Canvas::ForeColor(Colour c) {
    CanvasEnsureLoaded();
    cv_.foreColor = c;
}

void Canvas::FontName(const std::string& n) {
    CanvasEnsureLoaded();
    canvasFont_.name = n;
}
void Canvas::FontSize(double s) {
    CanvasEnsureLoaded();
    canvasFont_.size = s;
}
void Canvas::FontBold(bool b) {
    CanvasEnsureLoaded();
    canvasFont_.bold = b;
}
void Canvas::FontItalic(bool b) {
    CanvasEnsureLoaded();
    canvasFont_.italic = b;
}
void Canvas::SetFont(const forms::Font& f) {
    CanvasEnsureLoaded();
    canvasFont_ = f;
}

// --- Scale ------------------------------------------------------------------------------

void Canvas::ScaleMode(int mode) {
    CanvasEnsureLoaded();
    if (mode == vbUser) {
        // Keep the current extent as the user scale.
        double w = ScaleWidth(), h = ScaleHeight(), l = ScaleLeft(), t = ScaleTop();
        cv_.scaleMode = vbUser;
        scaleLeft_ = l;
        scaleTop_ = t;
        scaleW_ = w;
        scaleH_ = h;
        return;
    }
    cv_.scaleMode = mode;
    scaleLeft_ = scaleTop_ = 0;
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    CanvasEnsureLoaded();
    cv_.scaleMode = vbUser;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleW_ = x2 - x1;
    scaleH_ = y2 - y1;
    curX_ = x1;
    curY_ = y1;
}

void Canvas::Scale() { ScaleMode(vbTwips); }

double Canvas::ScaleLeft() const { return cv_.scaleMode == vbUser ? scaleLeft_ : 0; }
double Canvas::ScaleTop() const { return cv_.scaleMode == vbUser ? scaleTop_ : 0; }

double Canvas::ScaleWidth() const {
    RECT rc = ClientOf(CanvasHwnd());
    switch (cv_.scaleMode) {
    case vbUser: return scaleW_;
    case vbPixels: return rc.right;
    default: return rc.right * TwipsPerPixelX();
    }
}

double Canvas::ScaleHeight() const {
    RECT rc = ClientOf(CanvasHwnd());
    switch (cv_.scaleMode) {
    case vbUser: return scaleH_;
    case vbPixels: return rc.bottom;
    default: return rc.bottom * TwipsPerPixelY();
    }
}

void Canvas::ScaleWidth(double w) {
    ScaleMode(vbUser);
    scaleW_ = w;
}
void Canvas::ScaleHeight(double h) {
    ScaleMode(vbUser);
    scaleH_ = h;
}

double Canvas::ScaleToPixelX(double x) const {
    switch (cv_.scaleMode) {
    case vbUser: {
        RECT rc = ClientOf(CanvasHwnd());
        return scaleW_ == 0 ? 0 : (x - scaleLeft_) * rc.right / scaleW_;
    }
    case vbPixels: return x;
    default: return x / TwipsPerPixelX();
    }
}

double Canvas::ScaleToPixelY(double y) const {
    switch (cv_.scaleMode) {
    case vbUser: {
        RECT rc = ClientOf(CanvasHwnd());
        return scaleH_ == 0 ? 0 : (y - scaleTop_) * rc.bottom / scaleH_;
    }
    case vbPixels: return y;
    default: return y / TwipsPerPixelY();
    }
}

double Canvas::PixelToScaleX(double px) const {
    switch (cv_.scaleMode) {
    case vbUser: {
        RECT rc = ClientOf(CanvasHwnd());
        return rc.right == 0 ? scaleLeft_ : scaleLeft_ + px * scaleW_ / rc.right;
    }
    case vbPixels: return px;
    default: return px * TwipsPerPixelX();
    }
}

double Canvas::PixelToScaleY(double py) const {
    switch (cv_.scaleMode) {
    case vbUser: {
        RECT rc = ClientOf(CanvasHwnd());
        return rc.bottom == 0 ? scaleTop_ : scaleTop_ + py * scaleH_ / rc.bottom;
    }
    case vbPixels: return py;
    default: return py * TwipsPerPixelY();
    }
}

// --- Drawing ----------------------------------------------------------------------------

void Canvas::Cls() {
    CanvasEnsureLoaded();
    curX_ = ScaleLeft();
    curY_ = ScaleTop();
    HWND h = CanvasHwnd();
    if (!h) return;
    if (cv_.autoRedraw) {
        EnsureBitmap();
        if (!retained_) return;
        RECT all{0, 0, retained_->w, retained_->h};
        CanvasErase(retained_->dc, all);
        if (frameDepth_ > 0)
            AddDrawn(ClientOf(h));
        else
            repaintPending_ = InvalidateRect(h, nullptr, FALSE) != FALSE;
    } else {
        gdi::WindowDC dc(h);
        if (dc) CanvasErase(dc, ClientOf(h));
    }
}

void Canvas::Print(const std::string& text, bool newLine) {
    Dc d(*this);
    if (!d) return;
    int x = detail::Round(ScaleToPixelX(curX_)), y = detail::Round(ScaleToPixelY(curY_));
    TextOutA(d.dc, x, y, text.c_str(), static_cast<int>(text.size()));
    SIZE sz{};
    GetTextExtentPoint32A(d.dc, text.c_str(), static_cast<int>(text.size()), &sz);
    TEXTMETRICA tm{};
    GetTextMetricsA(d.dc, &tm);
    if (newLine) {
        curX_ = ScaleLeft();
        curY_ = PixelToScaleY(y + tm.tmHeight);
    } else {
        curX_ = PixelToScaleX(x + sz.cx);
    }
}

double Canvas::TextWidth(const std::string& text) {
    gdi::ScreenDC dc;
    gdi::Selection font(dc, FontHandle(canvasFont_));
    SIZE sz{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &sz);
    return PixelToScaleX(sz.cx) - PixelToScaleX(0);
}

double Canvas::TextHeight(const std::string&) {
    gdi::ScreenDC dc;
    gdi::Selection font(dc, FontHandle(canvasFont_));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return PixelToScaleY(tm.tmHeight) - PixelToScaleY(0);
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Colour> colour, LineKind kind) {
    Dc d(*this, Dc::Shapes);
    if (!d) return;
    COLORREF c = ToColorRef(colour.value_or(cv_.foreColor));
    int px1 = detail::Round(ScaleToPixelX(x1)), py1 = detail::Round(ScaleToPixelY(y1));
    int px2 = detail::Round(ScaleToPixelX(x2)), py2 = detail::Round(ScaleToPixelY(y2));
    const RECT r{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1, std::max(py1, py2) + 1};
    if (kind == LineKind::FilledBox) {
        FillRect(d.dc, &r, gdi::SolidBrush(c).get());
        d.Drew(r.left, r.top, r.right, r.bottom);
    } else {
        d.Pen(c, drawWidth_);
        if (kind == LineKind::Box) {
            d.Fill(fillStyle_, fillColor_);
            Rectangle(d.dc, r.left, r.top, r.right, r.bottom);
        } else {
            MoveToEx(d.dc, px1, py1, nullptr);
            LineTo(d.dc, px2, py2);
            SetPixel(d.dc, px2, py2, c);  // the end point belongs to the line
        }
        // A wide pen reaches out by half its width on every side.
        d.Drew(r.left - drawWidth_, r.top - drawWidth_, r.right + drawWidth_, r.bottom + drawWidth_);
    }
    curX_ = x2;
    curY_ = y2;
}

void Canvas::Circle(double x, double y, double radius, std::optional<Colour> colour) {
    Dc d(*this, Dc::Shapes);
    if (!d) return;
    COLORREF c = ToColorRef(colour.value_or(cv_.foreColor));
    int cx = detail::Round(ScaleToPixelX(x)), cy = detail::Round(ScaleToPixelY(y));
    int r = detail::Round(ScaleToPixelX(x + radius) - ScaleToPixelX(x));
    if (r < 0) r = -r;
    d.Pen(c, drawWidth_);
    d.Fill(fillStyle_, fillColor_);
    Ellipse(d.dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    d.Drew(cx - r - drawWidth_, cy - r - drawWidth_, cx + r + 1 + drawWidth_, cy + r + 1 + drawWidth_);
    curX_ = x;
    curY_ = y;
}

void Canvas::PSet(double x, double y, std::optional<Colour> colour) {
    Dc d(*this, Dc::Shapes);
    if (!d) return;
    const int px = detail::Round(ScaleToPixelX(x)), py = detail::Round(ScaleToPixelY(y));
    SetPixel(d.dc, px, py, ToColorRef(colour.value_or(cv_.foreColor)));
    d.Drew(px, py, px + 1, py + 1);
    curX_ = x;
    curY_ = y;
}

void Canvas::PaintPicture(const Picture& p, double x, double y) {
    Dc d(*this);
    if (!d) return;
    p.Draw(d.dc, detail::Round(ScaleToPixelX(x)), detail::Round(ScaleToPixelY(y)));
}

void Canvas::SetPicture(const forms::Picture& p) {
    CanvasEnsureLoaded();
    picture_ = p;
    HWND h = CanvasHwnd();
    if (!h) return;
    if (cv_.autoRedraw && retained_) {
        RECT all{0, 0, retained_->w, retained_->h};
        CanvasErase(retained_->dc, all);
    }
    InvalidateRect(h, nullptr, FALSE);
}

forms::Picture Canvas::RetainedImage() const {
    if (!retained_) return {};
    RECT rc = ClientOf(CanvasHwnd());
    const int w = std::min<int>(std::max<int>(rc.right, 1), retained_->w);
    const int h = std::min<int>(std::max<int>(rc.bottom, 1), retained_->h);
    gdi::Bitmap copy;
    {
        gdi::ScreenDC screen;
        copy.reset(CreateCompatibleBitmap(screen, w, h));
        gdi::MemoryDC dc(screen);
        gdi::Selection selected(dc, copy.get());
        BitBlt(dc, 0, 0, w, h, retained_->dc, 0, 0, SRCCOPY);
    }
    return forms::Picture::FromBitmap(copy.release(), true);
}

void Canvas::AddDrawn(const RECT& r) {
    // Beyond this many pieces one copy of their union is cheaper.
    constexpr std::size_t kMostPieces = 64;
    RECT grown = r;
    // A piece that meets the new one joins it, and the union may meet more.
    for (std::size_t i = 0; i < drawn_.size();) {
        RECT met;
        RECT a = drawn_[i], b = grown;
        InflateRect(&a, 1, 1);
        if (IntersectRect(&met, &a, &b)) {
            UnionRect(&grown, &grown, &drawn_[i]);
            drawn_.erase(drawn_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    drawn_.push_back(grown);
    if (drawn_.size() > kMostPieces) {
        RECT all = drawn_[0];
        for (const RECT& d : drawn_) UnionRect(&all, &all, &d);
        drawn_.assign(1, all);
    }
}

Canvas::AnimationFrame::~AnimationFrame() {
    if (--c_.frameDepth_ > 0) return;
    const std::vector<RECT> pieces = std::exchange(c_.drawn_, {});
    HWND h = c_.CanvasHwnd();
    if (!c_.retained_ || !h || pieces.empty() || !IsWindowVisible(h)) return;
    const RECT client = ClientOf(h);
    gdi::WindowDC dc(h);
    if (!dc) return;
    for (RECT r : pieces)
        if (IntersectRect(&r, &r, &client))
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, c_.retained_->dc, r.left, r.top, SRCCOPY);
}

void Canvas::Refresh() {
    HWND h = CanvasHwnd();
    if (!h) return;
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

}  // namespace forms
