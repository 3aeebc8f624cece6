#include "common/standin.h"

#include "common/pattern.h"

namespace standin {

GameWindow::GameWindow(std::string className, int width, int height) : class_(std::move(className)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = class_.c_str();
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, class_.c_str(), "Emberfell stand-in", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width,
                            height, nullptr, nullptr, wc.hInstance, this);
    Pump();
}

GameWindow::~GameWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    Pump();
    UnregisterClassA(class_.c_str(), GetModuleHandleA(nullptr));
}

void GameWindow::Pump(unsigned ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (GetTickCount() - start >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

LRESULT CALLBACK GameWindow::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    switch (msg) {
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (self) self->received.push_back({msg, wp, lp});
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintPatternWindow(w); return 0;
    case WM_NCDESTROY:
        if (self) self->hwnd_ = nullptr;
        break;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

std::string GameWindow::Chars() const {
    std::string s;
    for (const auto& r : received)
        if (r.msg == WM_CHAR) s += static_cast<char>(r.wParam);
    return s;
}

std::vector<std::pair<unsigned, LPARAM>> GameWindow::CharMessages() const {
    std::vector<std::pair<unsigned, LPARAM>> v;
    for (const auto& r : received)
        if (r.msg == WM_CHAR) v.emplace_back(static_cast<unsigned>(r.wParam), r.lParam);
    return v;
}

std::vector<unsigned> GameWindow::KeyDowns() const {
    std::vector<unsigned> v;
    for (const auto& r : received)
        if (r.msg == WM_KEYDOWN || r.msg == WM_SYSKEYDOWN) v.push_back(static_cast<unsigned>(r.wParam));
    return v;
}

}  // namespace standin
