#include "tools/hotkeys_win32.h"

#include <string>

#include "platform/forms/forms.h"

namespace tools {

namespace {
MainWindowHotkeys* gHooked = nullptr;  // the set whose hook is in place
}

WindowProcHook::WindowProcHook(HWND w, WNDPROC proc)
    : w_(w),
      proc_(proc),
      previous_(reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)))) {}

WindowProcHook::~WindowProcHook() {
    if (previous_ && IsWindow(w_) && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w_, GWLP_WNDPROC)) == proc_)
        SetWindowLongPtrA(w_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
}

MainWindowHotkeys::MainWindowHotkeys(HWND main) : main_(main) {
    Reregister();
    gHooked = this;
    hook_ = std::make_unique<WindowProcHook>(main, &MainWindowProc);
}

MainWindowHotkeys::~MainWindowHotkeys() {
    hook_.reset();
    gHooked = nullptr;
}

std::vector<HotkeyKind> MainWindowHotkeys::Reregister() {
    for (auto& r : registrations_) r.reset();
    refused_.clear();
    for (HotkeyKind k : kHotkeyKinds) {
        const Hotkey& h = HotkeyOf(k);
        if (!h.on) continue;
        auto& r = registrations_[static_cast<int>(k)];
        r.emplace(main_, Id(k), h);
        if (!r->Ok()) refused_.push_back(k);
    }
    return refused_;
}

bool MainWindowHotkeys::IsRegisteredId(WPARAM id) const {
    for (HotkeyKind k : kHotkeyKinds) {
        const auto& r = registrations_[static_cast<int>(k)];
        // The id is a 16-bit atom: compare its 16 bits, however the system widened it.
        if (r && r->Ok() && static_cast<std::uint16_t>(id) == static_cast<std::uint16_t>(Id(k))) return true;
    }
    return false;
}

LRESULT CALLBACK MainWindowHotkeys::MainWindowProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    MainWindowHotkeys* self = gHooked;
    if (!self || !self->hook_) return DefWindowProcA(h, msg, w, l);
    // The window's own handling comes first, and its result is what we return.
    const LRESULT result = CallWindowProcA(self->hook_->Previous(), h, msg, w, l);
    // Only our own hotkeys; any other WM_HOTKEY is left as it was.
    if (msg != WM_HOTKEY || !self->IsRegisteredId(w)) return result;
    for (HotkeyKind k : MatchHotkeys(static_cast<std::uint32_t>(l))) {
        const std::function<void()>& action = k == HotkeyKind::Speech       ? gHotkeyActions.speech
                                              : k == HotkeyKind::Screenshot ? gHotkeyActions.screenshot
                                                                            : gHotkeyActions.editBox;
        if (!action) continue;
        // Inside a window procedure: what escapes the action ends here.
        if (const forms::Form* f = forms::FormFromHwnd(h))
            forms::RunGuarded(*f, "MainWindowProc", "Hotkey", action);
        else
            action();
    }
    return result;
}

std::string RefusedMessage(const std::vector<HotkeyKind>& refused) {
    std::string names;
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i) names += i + 1 == refused.size() ? " and the " : ", the ";
        names += std::string(HotkeyName(refused[i])) + " hotkey (" + Describe(HotkeyOf(refused[i])) + ")";
    }
    const bool one = refused.size() == 1;
    return "The " + names + " could not be registered: another program (or another of the hotkeys) already uses " +
           (one ? "that key combination" : "those key combinations") +
           ". Please choose another one under Options > Hotkeys And Screenshots.";
}

}  // namespace tools
