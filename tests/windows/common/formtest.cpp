#include "common/formtest.h"

#include <gtest/gtest.h>

#include "mainwindow/form_services.h"

namespace formtest {

namespace {
// Every test process routes help as the program does, and a failure that
// escapes an event handler fails the test that caused it.
const bool kInstalled = [] {
    mainwindow::InstallFormServices();
    forms::SetErrorReporter([](const std::string& handler, const std::string& what) {
        ADD_FAILURE() << forms::UnexpectedErrorText(handler, what);
    });
    return true;
}();
}  // namespace

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        forms::DoEvents();
        Sleep(5);
    }
}

bool PumpUntil(const std::function<bool()>& done, unsigned ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        forms::DoEvents();
        if (GetTickCount() - start > ms) return done();
        Sleep(2);
    }
    return true;
}

void PumpFor(unsigned ms) {
    PumpUntil([] { return false; }, ms);
}

void Click(forms::Control& c) {
    SendMessageA(c.Hwnd(), BM_CLICK, 0, 0);
    Pump();
}

void Key(HWND target, UINT msg, WPARAM key, LPARAM l) {
    MSG m{};
    m.hwnd = target;
    m.message = msg;
    m.wParam = key;
    m.lParam = l;
    if (!forms::PreTranslate(m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    forms::DoEvents();
}

void PostKey(HWND target, UINT vk) {
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

}  // namespace formtest
