// Shared set-up of the authoring windows' tests: the main window's harness
// (doubles for every service, a fresh program folder), the authoring hooks,
// ANSI file and folder helpers, and user input sent to the real controls.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "authoring/hooks.h"
#include "common/formtest.h"
#include "mainwindow/harness.h"

namespace authtest {

using formtest::Pump;

// ANSI names, as the program sees them (accents in code page 1252).
inline void MakeFolder(const std::string& path, DWORD attributes = 0) {
    CreateDirectoryA(path.c_str(), nullptr);
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
}
inline void MakeFile(const std::string& path, const std::string& bytes, DWORD attributes = 0) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    if (attributes) SetFileAttributesA(path.c_str(), attributes);
}
inline std::string ReadBytes(const std::string& path) {
    std::string out;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) out.append(buf, n);
    CloseHandle(h);
    return out;
}
inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// While it lives: the first pop-up menu that opens has its texts recorded
// and its first item chosen, from inside the menu's own loop.
class PopupChooser {
public:
    PopupChooser() {
        texts().clear();
        id_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~PopupChooser() { KillTimer(nullptr, id_); }
    PopupChooser(const PopupChooser&) = delete;
    PopupChooser& operator=(const PopupChooser&) = delete;
    // Separators read as "".
    static std::vector<std::string>& texts() {
        static std::vector<std::string> t;
        return t;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND w = FindWindowA("#32768", nullptr);
        if (!w || !IsWindowVisible(w) || !texts().empty()) return;
        auto menu = reinterpret_cast<HMENU>(SendMessageA(w, MN_GETHMENU, 0, 0));
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            char buf[128] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            texts().push_back(buf);
        }
        // The menu's loop takes these: the first item, chosen.
        HWND owner = GetForegroundWindow();
        PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
    }
    UINT_PTR id_ = 0;
};

// Presses a mouse button on a point of a control: the press, and the release
// already waiting for the control's own drag check.
inline void Press(HWND w, int x, int y, bool right = false, bool dbl = false) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(w, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    SendMessageA(w, right ? WM_RBUTTONDOWN : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN), right ? MK_RBUTTON : MK_LBUTTON,
                 at);
    Pump();
}

class AuthoringTest : public mwtest::MainWindowTest {
protected:
    void SetUp() override {
        mwtest::MainWindowTest::SetUp();
        authoring::InstallHooks();
    }
};

}  // namespace authtest
