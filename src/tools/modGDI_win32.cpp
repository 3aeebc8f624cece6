#include "tools/modGDI.h"

#include <vector>

#include "mainwindow/globals.h"
#include "model/modSpeech.h"
#include "platform/fs.h"
#include "platform/seam.h"
#include "platform/win32/gdi.h"
#include "tools/shots.h"

namespace modGDI {

namespace {

// A top label of a whole-window capture starts below the title bar.
constexpr int kTitleBarOffset = 20;
constexpr WORD kBmpBits = 24;
// The system palette, only on a display that works with one of 256 colours.
gdi::Palette SystemPalette(HDC source) {
    if (!(GetDeviceCaps(source, RASTERCAPS) & RC_PALETTE) || GetDeviceCaps(source, SIZEPALETTE) != 256) return {};
    std::vector<unsigned char> buf(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    GetSystemPaletteEntries(source, 0, 256, lp->palPalEntry);
    return gdi::Palette(CreatePalette(lp));
}

// Measured in the source's font, drawn in the memory DC's: no font is chosen.
// No prefix processing: "&" in a name shows as itself.
void DrawLabel(HDC source, HDC mem, int cx, int cy, int offset, const Label& label) {
    SIZE extent{};
    GetTextExtentPoint32A(source, label.text.data(), static_cast<int>(label.text.size()), &extent);
    const shots::LabelBox b = shots::LabelPlace(label.corner, cx, cy, extent.cy, offset);
    RECT r{b.left, b.top, b.right, b.bottom};
    const int oldMode = SetMapMode(mem, MM_TEXT);
    SetTextColor(mem, label.colour);
    SetBkMode(mem, TRANSPARENT);
    DrawTextA(mem, label.text.data(), static_cast<int>(label.text.size()), &r, b.align | DT_NOPREFIX);
    SetMapMode(mem, oldMode);
}

// 24-bit rows, bottom-up, padded to four bytes: the pixels of a BMP file
// as they are, so saving needs no second conversion.
HBITMAP BmpShapedBitmap(HDC dc, int cx, int cy) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, cy, 1, kBmpBits, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

ShotPicture PictureFromBitmap(HBITMAP bitmap, HPALETTE palette) {
    ShotPicture p;
    if (palette) p.palette = std::make_shared<const gdi::Palette>(palette);
    if (bitmap) p.image = forms::Picture::FromBitmap(bitmap, true);
    return p;
}

ShotPicture CopyWindowToPicture(HWND w, bool clientOnly, int x, int y, int cx, int cy, const Label& label) {
    gdi::WindowDC source(w, clientOnly ? gdi::WindowDC::Client : gdi::WindowDC::Whole);
    if (!source || cx <= 0 || cy <= 0) return {};
    const int offset = clientOnly ? 0 : kTitleBarOffset;
    gdi::MemoryDC mem(source);
    gdi::Bitmap bitmap(BmpShapedBitmap(source, cx, cy));
    if (!mem || !bitmap) return {};
    gdi::Palette palette = SystemPalette(source);
    {
        // Both go back into the memory DC before it and the objects go.
        gdi::Selection keepBitmap(mem, bitmap.get());
        gdi::PaletteSelection keepPalette(mem, palette.get());
        if (palette) RealizePalette(mem);
        if (!BitBlt(mem, 0, 0, cx, cy, source, x, y, SRCCOPY)) return {};
        if (label.on) DrawLabel(source, mem, cx, cy, offset, label);
    }
    HPALETTE pal = palette.release();
    return PictureFromBitmap(bitmap.release(), pal);
}

ShotPicture CaptureWindowShot(HWND game, HWND main, bool clientOnly, const Label& label,
                              const std::function<void(const ShotPicture&)>& preview) {
    auto& clock = platform::Clock();
    ShowWindow(game, SW_RESTORE);
    clock.Sleep(100);
    // The program is closing: no capture.
    if (!modSpeech::TypingSession::Pump()) return {};
    RECT r{};
    if (clientOnly)
        GetClientRect(game, &r);
    else
        GetWindowRect(game, &r);
    const int cx = r.right - r.left, cy = r.bottom - r.top;

    // The window order changes, nothing is activated: an activation would take
    // the keyboard from the game after each shot (and costs a round of focus
    // messages each time).
    forms::TopMost(main, false, false);
    forms::TopMost(game, true, false);
    modSpeech::TypingSession::Pump();
    clock.Sleep(300);  // the game window repaints on top
    ShotPicture shot = CopyWindowToPicture(game, clientOnly, 0, 0, cx, cy, label);
    forms::TopMost(game, false, false);

    if (!shot.Empty() && preview) preview(shot);
    forms::TopMost(main, MainOnTop(), false);
    return shot;
}

bool SaveBmp(const ShotPicture& p, const std::string& path) {
    HBITMAP bitmap = p.image.Bitmap();
    DIBSECTION dib{};
    if (!bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib) return false;
    const BITMAPINFOHEADER& h = dib.dsBmih;
    if (!dib.dsBm.bmBits || h.biBitCount != kBmpBits || h.biHeight <= 0 || h.biWidth <= 0 || h.biCompression != BI_RGB)
        return false;
    GdiFlush();  // drawing into the section is done
    std::string data = shots::BmpHeaders(h.biWidth, h.biHeight, kBmpBits);
    data.append(static_cast<const char*>(dib.dsBm.bmBits),
                shots::BmpRowBytes(h.biWidth, kBmpBits) * static_cast<std::size_t>(h.biHeight));
    return fsx::WriteFileAtomic(path, data);
}

}  // namespace modGDI
