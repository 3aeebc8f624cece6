// The screenshot's capture: a window's pixels copied into a bitmap with the
// caption label drawn on it, the z-order around the copy, and the BMP file.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"

namespace modGDI {

// A captured picture; on a 256-colour display it carries the system palette
// it was taken with. Copies share the handles, freed with the last one.
struct ShotPicture {
    forms::Picture image;
    std::shared_ptr<const gdi::Palette> palette;
    bool Empty() const { return image.Empty(); }
};

struct Label {
    bool on = false;
    std::string text;
    int corner = 0;  // 0 top left .. 3 bottom right; any other value draws nothing visible
    COLORREF colour = RGB(255, 255, 0);
};

// Takes ownership of both handles (palette may be null).
ShotPicture PictureFromBitmap(HBITMAP bitmap, HPALETTE palette);

// The window's pixels from (x, y), cx by cy: its client area, or the whole
// window with frame and title bar; then the label. Empty when it fails.
ShotPicture CopyWindowToPicture(HWND w, bool clientOnly, int x, int y, int cx, int cy, const Label& label);

// Restores the game window, makes it topmost (the main window not) while it
// is copied, then gives both their order back. `preview` runs after the copy,
// before the main window's order comes back.
ShotPicture CaptureWindowShot(HWND game, HWND main, bool clientOnly, const Label& label,
                              const std::function<void(const ShotPicture&)>& preview);

// A picture of CopyWindowToPicture as a 24-bit BMP, written through the
// atomic writer. False for any other bitmap.
bool SaveBmp(const ShotPicture& p, const std::string& path);

}  // namespace modGDI
