// A BMP file read back by the system's own reader (LoadImage), its pixels
// open to GetPixel.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

namespace bmpfile {

class LoadedBmp {
public:
    explicit LoadedBmp(const std::string& path)
        : bmp_(static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))),
          dc_(CreateCompatibleDC(nullptr)) {
        if (bmp_) {
            GetObjectA(bmp_, sizeof bm_, &bm_);
            old_ = SelectObject(dc_, bmp_);
        }
    }
    ~LoadedBmp() {
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
        if (bmp_) DeleteObject(bmp_);
    }
    bool ok() const { return bmp_ != nullptr; }
    int width() const { return bm_.bmWidth; }
    int height() const { return bm_.bmHeight; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // The smallest rectangle holding every pixel of colour c; empty when none.
    RECT Bounds(COLORREF c) const {
        RECT r{width(), height(), -1, -1};
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (at(x, y) == c) r = {std::min(r.left, static_cast<LONG>(x)), std::min(r.top, static_cast<LONG>(y)),
                                        std::max(r.right, static_cast<LONG>(x)), std::max(r.bottom, static_cast<LONG>(y))};
        return r;
    }

private:
    HBITMAP bmp_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
    BITMAP bm_{};
};

}  // namespace bmpfile
