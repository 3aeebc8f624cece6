#include "tools/hotkeys_win32.h"

#include <string>

#include "platform/forms/forms.h"

namespace tools {

MainWindowHotkeys::MainWindowHotkeys(HWND main) : main_(main) {
    Reregister();
    filter_ = std::make_unique<forms::MessageFilterScope>([this](HWND h, UINT msg, WPARAM w, LPARAM l) {
        if (h == main_ && msg == WM_HOTKEY) Answer(w, l);
        return false;  // the window's own handling goes on
    });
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

void MainWindowHotkeys::Answer(WPARAM id, LPARAM keys) const {
    // Only our own hotkeys; any other WM_HOTKEY is left as it was.
    if (!IsRegisteredId(id)) return;
    for (HotkeyKind k : MatchHotkeys(static_cast<std::uint32_t>(keys))) {
        const std::function<void()>& action = k == HotkeyKind::Speech       ? gHotkeyActions.speech
                                              : k == HotkeyKind::Screenshot ? gHotkeyActions.screenshot
                                                                            : gHotkeyActions.editBox;
        if (!action) continue;
        // Inside a window procedure: what escapes the action ends here.
        if (const forms::Form* f = forms::FormFromHwnd(main_))
            forms::RunGuarded(*f, "MainWindowProc", "Hotkey", action);
        else
            action();
    }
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
