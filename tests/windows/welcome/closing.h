// The ways a user closes one of the welcome dialogs: they must all act alike.
#pragma once

#include <windows.h>

#include "common/formtest.h"
#include "platform/forms/forms.h"

namespace welcometest {

enum class CloseBy { OK, Esc, Enter, CloseBox };
inline const char* Name(CloseBy c) {
    switch (c) {
        case CloseBy::OK: return "OK";
        case CloseBy::Esc: return "Esc";
        case CloseBy::Enter: return "Enter";
        case CloseBy::CloseBox: return "close box";
    }
    return "";
}

// Keys go to a control that is not a button, so Enter means the default button.
inline void CloseWith(forms::Form& f, forms::CommandButton& ok, forms::Control& keyTarget, CloseBy how) {
    switch (how) {
        case CloseBy::OK: formtest::Click(ok); break;
        case CloseBy::Esc:
        case CloseBy::Enter: {
            const WPARAM vk = how == CloseBy::Esc ? VK_ESCAPE : VK_RETURN;
            keyTarget.SetFocus();
            formtest::PostKey(keyTarget.Hwnd(), vk);
            formtest::Pump();
            break;
        }
        case CloseBy::CloseBox:
            PostMessageA(f.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            formtest::Pump();
            break;
    }
}

}  // namespace welcometest
