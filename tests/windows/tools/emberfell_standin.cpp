// Stands in for the game client in end-to-end tests:
//   emberfell_standin.exe <logfile> [class [width height]]
// opens a visible top-level window of class "Emberfell" (or the one given),
// 320 x 200 pixels unless told otherwise, painted with the test pattern, and
// appends a line per keyboard message to the log, written through at once so
// a test can read it while this runs:
//   READY               the window exists
//   CHAR <code> <lParam>       WM_CHAR (SYSCHAR for WM_SYSCHAR)
//   KEYDOWN <vk> / KEYUP <vk>  (SYSKEYDOWN / SYSKEYUP for the system keys)
// It ends on WM_CLOSE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "windows/common/pattern.h"

namespace {

HANDLE gLog = INVALID_HANDLE_VALUE;

void Log(const std::string& line) {
    std::string s = line + "\r\n";
    DWORD written = 0;
    WriteFile(gLog, s.data(), static_cast<DWORD>(s.size()), &written, nullptr);
}

void LogMessage(const char* what, WPARAM wp, LPARAM lp, bool withParam) {
    char buf[96];
    if (withParam)
        std::snprintf(buf, sizeof buf, "%s %u %lld", what, static_cast<unsigned>(wp), static_cast<long long>(lp));
    else
        std::snprintf(buf, sizeof buf, "%s %u", what, static_cast<unsigned>(wp));
    Log(buf);
}

LRESULT CALLBACK WndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CHAR: LogMessage("CHAR", wp, lp, true); return 0;
    case WM_SYSCHAR: LogMessage("SYSCHAR", wp, lp, true); return 0;
    case WM_KEYDOWN: LogMessage("KEYDOWN", wp, lp, false); return 0;
    case WM_KEYUP: LogMessage("KEYUP", wp, lp, false); return 0;
    case WM_SYSKEYDOWN: LogMessage("SYSKEYDOWN", wp, lp, false); return 0;
    case WM_SYSKEYUP: LogMessage("SYSKEYUP", wp, lp, false); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: standin::PaintPatternWindow(w); return 0;
    case WM_CLOSE: DestroyWindow(w); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    const char* cls = __argc >= 3 ? __argv[2] : "Emberfell";
    const int width = __argc >= 5 ? std::atoi(__argv[3]) : 320;
    const int height = __argc >= 5 ? std::atoi(__argv[4]) : 200;
    gLog = CreateFileA(__argv[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (gLog == INVALID_HANDLE_VALUE) return 3;

    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc)) return 4;
    HWND w = CreateWindowExA(0, cls, "Emberfell stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                             nullptr, nullptr, inst, nullptr);
    if (!w) return 5;
    Log("READY");

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    CloseHandle(gLog);
    return 0;
}
