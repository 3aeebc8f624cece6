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

inline void PaintPattern(HDC dc, const RECT& client) {
    for (int y = 0; y < client.bottom; y += kCell)
        for (int x = 0; x < client.right; x += kCell) {
            HBRUSH b = CreateSolidBrush(PatternAt(x, y));
            RECT cell{x, y, x + kCell, y + kCell};
            FillRect(dc, &cell, b);
            DeleteObject(b);
        }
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
