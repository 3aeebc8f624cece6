// The drawing surface of forms and picture boxes.
#include <algorithm>

#include "platform/forms/forms_internal.h"

namespace forms {

namespace {

RECT ClientOf(HWND h) {
    RECT r{0, 0, 0, 0};
    if (h) GetClientRect(h, &r);
    return r;
}

class Pen {
public:
    Pen(HDC dc, COLORREF c, int width) : dc_(dc), pen_(CreatePen(PS_SOLID, width, c)) { old_ = SelectObject(dc, pen_); }
    ~Pen() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ old_;
};

class SolidBrush {
public:
    explicit SolidBrush(COLORREF c) : b_(CreateSolidBrush(c)) {}
    ~SolidBrush() { DeleteObject(b_); }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    operator HBRUSH() const { return b_; }

private:
    HBRUSH b_;
};

}  // namespace

// A DC to draw on: the retained bitmap with AutoRedraw, the window's otherwise.
struct Canvas::Dc {
    Dc(Canvas& c) : canvas(c) {
        c.CanvasEnsureLoaded();
        hwnd = c.CanvasHwnd();
        if (!hwnd) return;
        if (c.cv_.autoRedraw) {
            c.EnsureBitmap();
            dc = c.bitmapDc_;
        } else {
            dc = GetDC(hwnd);
            release = true;
        }
        if (!dc) return;
        saved = SaveDC(dc);
        SelectObject(dc, FontHandle(c.canvasFont_));
        SetTextColor(dc, ToColorRef(c.cv_.foreColor));
        SetBkColor(dc, ToColorRef(c.cv_.backColor));
        SetBkMode(dc, c.fontTransparent_ ? TRANSPARENT : OPAQUE);
    }
    ~Dc() {
        if (!dc) return;
        RestoreDC(dc, saved);
        if (release) ReleaseDC(hwnd, dc);
        else if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);  // shows at the next paint
    }
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
    explicit operator bool() const { return dc != nullptr; }

    Canvas& canvas;
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    bool release = false;
    int saved = 0;
};

Canvas::~Canvas() {
    if (bitmapDc_) {
        SelectObject(bitmapDc_, oldBitmap_);
        DeleteDC(bitmapDc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

void Canvas::CanvasReset() {
    if (bitmapDc_) {
        SelectObject(bitmapDc_, oldBitmap_);
        DeleteDC(bitmapDc_);
        bitmapDc_ = nullptr;
    }
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bmW_ = bmH_ = 0;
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
    if (bitmap_ && w <= bmW_ && ht <= bmH_) return;
    int nw = std::max(w, bmW_), nh = std::max(ht, bmH_);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, nw, nh);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, nw, nh};
    SolidBrush back(ToColorRef(cv_.backColor));
    FillRect(dc, &all, back);
    if (bitmap_) {
        BitBlt(dc, 0, 0, bmW_, bmH_, bitmapDc_, 0, 0, SRCCOPY);
        SelectObject(bitmapDc_, oldBitmap_);
        DeleteDC(bitmapDc_);
        DeleteObject(bitmap_);
    } else {
        picture_.Draw(dc, 0, 0);
    }
    bitmap_ = bmp;
    bitmapDc_ = dc;
    oldBitmap_ = old;
    bmW_ = nw;
    bmH_ = nh;
}

void Canvas::CanvasResized() {
    if (cv_.autoRedraw && bitmap_) EnsureBitmap();
}

void Canvas::CanvasErase(HDC dc, const RECT& client) {
    SolidBrush back(ToColorRef(cv_.backColor));
    FillRect(dc, &client, back);
    picture_.Draw(dc, 0, 0);
}

void Canvas::CanvasPaint(HDC dc, const RECT& client) {
    if (cv_.autoRedraw) {
        EnsureBitmap();
        if (bitmapDc_) {
            BitBlt(dc, 0, 0, client.right, client.bottom, bitmapDc_, 0, 0, SRCCOPY);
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
    } else if (bitmap_) {
        SelectObject(bitmapDc_, oldBitmap_);
        DeleteDC(bitmapDc_);
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
        bitmapDc_ = nullptr;
        bmW_ = bmH_ = 0;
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
        RECT all{0, 0, bmW_, bmH_};
        CanvasErase(bitmapDc_, all);
        InvalidateRect(h, nullptr, FALSE);
    } else {
        HDC dc = GetDC(h);
        RECT rc = ClientOf(h);
        CanvasErase(dc, rc);
        ReleaseDC(h, dc);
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
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(canvasFont_));
    SIZE sz{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &sz);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return PixelToScaleX(sz.cx) - PixelToScaleX(0);
}

double Canvas::TextHeight(const std::string&) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(canvasFont_));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return PixelToScaleY(tm.tmHeight) - PixelToScaleY(0);
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<Colour> colour, LineKind kind) {
    Dc d(*this);
    if (!d) return;
    COLORREF c = ToColorRef(colour.value_or(cv_.foreColor));
    int px1 = detail::Round(ScaleToPixelX(x1)), py1 = detail::Round(ScaleToPixelY(y1));
    int px2 = detail::Round(ScaleToPixelX(x2)), py2 = detail::Round(ScaleToPixelY(y2));
    if (kind == LineKind::FilledBox) {
        RECT r{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1, std::max(py1, py2) + 1};
        SolidBrush b(c);
        FillRect(d.dc, &r, b);
    } else if (kind == LineKind::Box) {
        Pen pen(d.dc, c, drawWidth_);
        HGDIOBJ oldBrush;
        SolidBrush fill(ToColorRef(fillColor_));
        oldBrush = SelectObject(d.dc, fillStyle_ == 0 ? static_cast<HGDIOBJ>(static_cast<HBRUSH>(fill))
                                                      : GetStockObject(NULL_BRUSH));
        Rectangle(d.dc, std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1, std::max(py1, py2) + 1);
        SelectObject(d.dc, oldBrush);
    } else {
        Pen pen(d.dc, c, drawWidth_);
        MoveToEx(d.dc, px1, py1, nullptr);
        LineTo(d.dc, px2, py2);
        SetPixel(d.dc, px2, py2, c);  // the end point belongs to the line
    }
    curX_ = x2;
    curY_ = y2;
}

void Canvas::Circle(double x, double y, double radius, std::optional<Colour> colour) {
    Dc d(*this);
    if (!d) return;
    COLORREF c = ToColorRef(colour.value_or(cv_.foreColor));
    int cx = detail::Round(ScaleToPixelX(x)), cy = detail::Round(ScaleToPixelY(y));
    int r = detail::Round(ScaleToPixelX(x + radius) - ScaleToPixelX(x));
    if (r < 0) r = -r;
    Pen pen(d.dc, c, drawWidth_);
    SolidBrush fill(ToColorRef(fillColor_));
    HGDIOBJ oldBrush = SelectObject(d.dc, fillStyle_ == 0 ? static_cast<HGDIOBJ>(static_cast<HBRUSH>(fill))
                                                          : GetStockObject(NULL_BRUSH));
    Ellipse(d.dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    SelectObject(d.dc, oldBrush);
    curX_ = x;
    curY_ = y;
}

void Canvas::PSet(double x, double y, std::optional<Colour> colour) {
    Dc d(*this);
    if (!d) return;
    SetPixel(d.dc, detail::Round(ScaleToPixelX(x)), detail::Round(ScaleToPixelY(y)),
             ToColorRef(colour.value_or(cv_.foreColor)));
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
    if (cv_.autoRedraw && bitmap_) {
        RECT all{0, 0, bmW_, bmH_};
        CanvasErase(bitmapDc_, all);
    }
    InvalidateRect(h, nullptr, FALSE);
}

forms::Picture Canvas::RetainedImage() const {
    if (!bitmap_) return {};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    RECT rc = ClientOf(CanvasHwnd());
    int w = std::min<int>(std::max<int>(rc.right, 1), bmW_), h = std::min<int>(std::max<int>(rc.bottom, 1), bmH_);
    HBITMAP copy = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, w, h, bitmapDc_, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    return forms::Picture::FromBitmap(copy, true);
}

void Canvas::Refresh() {
    HWND h = CanvasHwnd();
    if (!h) return;
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

}  // namespace forms
