// The yardstick for start-up timing: the least a Win32 program does before
// its window shows. One empty top-level window, captioned by the command line
// ("Minimal Window" when none); ends on WM_CLOSE.
#include <windows.h>

#include <cstdlib>

namespace {

LRESULT CALLBACK WndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE: DestroyWindow(w); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    const char* caption = __argc >= 2 ? __argv[1] : "Minimal Window";
    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "VowlarkMinimalWindow";
    if (!RegisterClassA(&wc)) return 4;
    HWND w = CreateWindowExA(0, wc.lpszClassName, caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480,
                             320, nullptr, nullptr, inst, nullptr);
    if (!w) return 5;
    ShowWindow(w, show);
    UpdateWindow(w);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
