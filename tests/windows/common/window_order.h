// Looking at a window's place in the window order under Wine.
#pragma once

#include <windows.h>

#include <vector>

namespace windoworder {

// Wine never marks a window topmost while it owns other windows (the
// toolkit's tool tip window is one). While this lives, the main window's
// owned windows belong to nobody, so its window order can be looked at.
class OwnedWindowsLent {
public:
    explicit OwnedWindowsLent(HWND owner) : owner_(owner) {
        EnumWindows(&Collect, reinterpret_cast<LPARAM>(this));
        for (HWND w : owned_) SetWindowLongPtrA(w, GWLP_HWNDPARENT, 0);
    }
    ~OwnedWindowsLent() {
        for (HWND w : owned_)
            if (IsWindow(w)) SetWindowLongPtrA(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
    }

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM self) {
        auto* me = reinterpret_cast<OwnedWindowsLent*>(self);
        if (GetWindow(w, GW_OWNER) == me->owner_) me->owned_.push_back(w);
        return TRUE;
    }
    HWND owner_;
    std::vector<HWND> owned_;
};

}  // namespace windoworder
