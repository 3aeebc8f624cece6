// Owners for GDI handles: device contexts, selections and objects, released
// in the right order on every path (a selection goes back before its object is
// deleted, a DC is released by the call that matches how it was obtained).
#pragma once

#include <windows.h>

#include <utility>

#include "platform/win32/handles.h"

namespace gdi {

namespace detail {
template <class H>
BOOL DeleteGdiObject(H h) {
    return DeleteObject(h);
}
}  // namespace detail

// Objects made with Create*: deleted with DeleteObject.
template <class H>
using Object = platform::win32::Unique<H, detail::DeleteGdiObject<H>>;
using Bitmap = Object<HBITMAP>;
using Brush = Object<HBRUSH>;
using Font = Object<HFONT>;
using Pen = Object<HPEN>;
using Palette = Object<HPALETTE>;

inline Brush SolidBrush(COLORREF c) { return Brush(CreateSolidBrush(c)); }

// A DC from GetDC (a window's client area, or the screen with nullptr) or
// GetWindowDC (the whole window), given back with ReleaseDC.
class WindowDC {
public:
    enum Area { Client, Whole };
    explicit WindowDC(HWND w, Area area = Client) : w_(w), dc_(area == Whole ? GetWindowDC(w) : GetDC(w)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(w_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND w_;
    HDC dc_;
};

class ScreenDC : public WindowDC {
public:
    ScreenDC() : WindowDC(nullptr) {}
};

// CreateCompatibleDC, deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    MemoryDC(MemoryDC&& o) noexcept : dc_(std::exchange(o.dc_, nullptr)) {}
    MemoryDC& operator=(MemoryDC&& o) noexcept {
        if (this != &o) {
            if (dc_) DeleteDC(dc_);
            dc_ = std::exchange(o.dc_, nullptr);
        }
        return *this;
    }
    ~MemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// An object selected into a DC for the guard's lifetime; the previous one
// goes back first, before the owner of the object can delete it.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ obj) : dc_(dc), old_(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    Selection(Selection&& o) noexcept : dc_(o.dc_), old_(std::exchange(o.old_, nullptr)) {}
    Selection& operator=(Selection&& o) noexcept {
        if (this != &o) {
            restore();
            dc_ = o.dc_;
            old_ = std::exchange(o.old_, nullptr);
        }
        return *this;
    }
    ~Selection() { restore(); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    void restore() {
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
        old_ = nullptr;
    }
    HDC dc_;
    HGDIOBJ old_;
};

// A palette selected into a DC (SelectPalette, not background-only) for the
// guard's lifetime; the previous one goes back first.
class PaletteSelection {
public:
    PaletteSelection(HDC dc, HPALETTE p) : dc_(dc), old_(dc && p ? SelectPalette(dc, p, FALSE) : nullptr) {}
    ~PaletteSelection() {
        if (old_) SelectPalette(dc_, old_, FALSE);
    }
    PaletteSelection(const PaletteSelection&) = delete;
    PaletteSelection& operator=(const PaletteSelection&) = delete;

private:
    HDC dc_;
    HPALETTE old_;
};

}  // namespace gdi
