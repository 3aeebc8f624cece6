// The game client in the test's own process: a top-level window of a given
// class, painted with the test pattern (common/pattern.h), that records every
// keyboard message it receives.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct Received {
    UINT msg;  // WM_CHAR, WM_KEYDOWN, WM_KEYUP, WM_SYS...
    WPARAM wParam;
    LPARAM lParam;
};

class GameWindow {
public:
    // Outer size in pixels.
    explicit GameWindow(std::string className = "Emberfell", int width = 320, int height = 200);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(hwnd_); }

    // Processes this thread's pending messages, for at least `ms` milliseconds.
    static void Pump(unsigned ms = 0);

    std::vector<Received> received;
    // WM_CHAR codes in order, as text (13 shows as '\r').
    std::string Chars() const;
    // WM_CHAR (code, lParam) pairs.
    std::vector<std::pair<unsigned, LPARAM>> CharMessages() const;
    // The virtual keys of WM_KEYDOWN / WM_SYSKEYDOWN, in order.
    std::vector<unsigned> KeyDowns() const;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    std::string class_;
    HWND hwnd_ = nullptr;
};

}  // namespace standin
