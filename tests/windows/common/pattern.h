// The picture both game-client stand-ins paint in their client area, so a
// screenshot of them can be checked pixel by pixel: squares of kCell pixels
// in colours that survive any display depth, none of them the label's yellow.
#pragma once

#include <windows.h>

namespace standin {

inline constexpr int kCell = 16;
inline constexpr COLORREF kPatternColours[] = {RGB(255, 0, 0), RGB(0, 255, 0),   RGB(0, 0, 255),
                                               RGB(0, 0, 0),   RGB(255, 0, 255), RGB(0, 255, 255)};
inline constexpr int kPatternCount = sizeof kPatternColours / sizeof kPatternColours[0];

// The colour at (x, y) of the client area.
inline COLORREF PatternAt(int x, int y) { return kPatternColours[(x / kCell + 2 * (y / kCell)) % kPatternCount]; }

// Drawn from a picture made once per size: a stand-in as big as the screen
// repaints in a blink, as a game client would.
inline void PaintPattern(HDC dc, const RECT& client) {
    static struct {
        int w = 0, h = 0;
        HBITMAP bmp = nullptr;
    } cache;
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    if (!cache.bmp || cache.w != w || cache.h != h) {
        if (cache.bmp) DeleteObject(cache.bmp);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        cache = {w, h, CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)};
        if (!cache.bmp) return;
        auto* px = static_cast<DWORD*>(bits);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = PatternAt(x, y);
                px[y * w + x] = (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
            }
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, cache.bmp);
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// WM_PAINT of a stand-in window.
inline void PaintPatternWindow(HWND w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT client;
    GetClientRect(w, &client);
    PaintPattern(dc, client);
    EndPaint(w, &ps);
}

}  // namespace standin
