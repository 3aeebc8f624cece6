// The other process the end-to-end helpers are tried against: a window with a
// list box (two of three lines selected), a button that adds "clicked" to the
// list, and an edit box. Captioned "Harness Peer" once its controls exist;
// ends on WM_CLOSE.
#include <windows.h>

#include <initializer_list>

namespace {

constexpr int kButton = 10;

LRESULT CALLBACK PeerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == kButton && HIWORD(wp) == BN_CLICKED) {
        HWND list = FindWindowExA(w, nullptr, "ListBox", nullptr);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("clicked"));
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.hInstance = inst;
    wc.lpszClassName = "VowlarkHarnessPeer";
    if (!RegisterClassA(&wc)) return 4;
    // Captioned once its controls exist, so the caption says it is ready.
    HWND w = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, inst, nullptr);
    if (!w) return 5;
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, 0, 0, 200, 200, w,
                                nullptr, inst, nullptr);
    for (const char* line : {"first", "caf\xe9", "third"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    CreateWindowExA(0, "Button", "&Speak", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 210, 0, 80, 24, w,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton)), inst, nullptr);
    CreateWindowExA(0, "Edit", "hello", WS_CHILD | WS_VISIBLE | WS_BORDER, 210, 40, 120, 24, w, nullptr, inst,
                    nullptr);
    SetWindowTextA(w, "Harness Peer");
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
