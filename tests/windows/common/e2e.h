// Driving a program from outside, as a user would: start processes, find their
// windows and controls, click, read and write texts and list boxes, prepare the
// settings store, and read what the game-client stand-in received.
//
//   e2e::StandIn game;                                  // emberfell_standin.exe, class "Emberfell"
//   ASSERT_TRUE(game.Ready());
//   e2e::WriteSetting("Options", "Last Script", path);
//   auto app = e2e::Process::Start(e2e::Quote(e2e::BinPath("Vowlark.exe")));
//   HWND main = e2e::WaitForWindow("", "Vowlark", 10000, app.pid());
//   e2e::Click(e2e::FindChild(main, "Button", "&Speak"));
//   ASSERT_TRUE(game.WaitForChars(4, 5000));
//   EXPECT_EQ(game.Typed(), "abc\r");
//
// Every wait pumps this thread's messages, so windows of the test process keep
// answering the messages other processes send them.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The folder of the running test executable: Vowlark.exe, the tools and the
// installation data are there.
std::string BinDir();
std::string BinPath(const std::string& name);
// A fresh path in the temporary folder (nothing is created).
std::string TempPath(const std::string& name);
// Puts a command-line argument in double quotes.
std::string Quote(const std::string& arg);

// Timing.
class Stopwatch {
public:
    Stopwatch() : start_(GetTickCount()) {}
    DWORD ms() const { return GetTickCount() - start_; }
    void restart() { start_ = GetTickCount(); }

private:
    DWORD start_;
};
// The performance counter in milliseconds, for benchmarks.
double NowMs();
// Processes this thread's messages for `ms` milliseconds.
void PumpFor(unsigned ms);
// Polls `cond` every `stepMs` (pumping meanwhile) until it holds or the time is
// up; returns its last value.
bool WaitUntil(const std::function<bool()>& cond, unsigned timeoutMs, unsigned stepMs = 10);

// A started process; killed when the object goes while it still runs.
class Process {
public:
    Process() = default;
    // CreateProcess with the command line and working folder; an empty object
    // (false) when it cannot start.
    static Process Start(const std::string& commandLine, const std::string& workDir = BinDir());
    ~Process();
    Process(Process&& o) noexcept;
    Process& operator=(Process&& o) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE handle() const { return handle_; }
    DWORD pid() const { return pid_; }
    bool Running() const;
    bool Wait(unsigned timeoutMs);       // true once it has ended
    bool WaitIdle(unsigned timeoutMs);   // WaitForInputIdle
    std::optional<DWORD> ExitCode() const;  // nullopt while running
    void Kill();

private:
    HANDLE handle_ = nullptr;
    DWORD pid_ = 0;
};

// Lines of a text file that another process may still be writing; a last line
// without its line end is not returned yet.
std::vector<std::string> ReadLines(const std::string& path);

// The game client stand-in, emberfell_standin.exe, started with its own log
// in the temporary folder; the constructor waits for its window.
class StandIn {
public:
    explicit StandIn(const std::string& className = "Emberfell", unsigned timeoutMs = 15000);
    ~StandIn();  // closes it (kills it if it will not close) and deletes the log
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool Ready() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    const Process& process() const { return process_; }
    const std::string& logPath() const { return log_; }

    // Log lines after READY (and after the last Forget): "CHAR 97 1", "KEYDOWN 65", ...
    std::vector<std::string> Events() const;
    // Only the CHAR lines.
    std::vector<std::string> CharLines() const;
    // The CHAR codes as text (13 shows as '\r').
    std::string Typed() const;
    bool WaitForEvents(size_t count, unsigned timeoutMs) const;
    bool WaitForChars(size_t count, unsigned timeoutMs) const;
    // Later calls see only what arrives from now on.
    void Forget();
    // WM_CLOSE, then waits for the process to end.
    bool Close(unsigned timeoutMs = 5000);

private:
    std::vector<std::string> AllEvents() const;
    Process process_;
    std::string log_;
    HWND window_ = nullptr;
    size_t skip_ = 0;
};

// Top-level windows a user can see (hidden ones are left out unless asked
// for). An empty class or caption matches any; pid 0 matches any process.
std::string ClassOf(HWND w);
std::string CaptionOf(HWND w);  // GetWindowText: no message sent
HWND FindTopLevel(const std::string& cls, const std::string& caption = "", DWORD pid = 0,
                  bool hiddenToo = false);
std::vector<HWND> TopLevels(const std::string& cls, const std::string& caption = "", DWORD pid = 0,
                            bool hiddenToo = false);
HWND WaitForWindow(const std::string& cls, const std::string& caption, unsigned timeoutMs, DWORD pid = 0,
                   bool hiddenToo = false);
bool WaitGone(HWND w, unsigned timeoutMs);
// A child at any depth, hidden or not; the class compares without regard to
// case, the caption exactly.
HWND FindChild(HWND parent, const std::string& cls, const std::string& caption = "");
std::vector<HWND> Children(HWND parent, const std::string& cls = "");
HWND WaitForChild(HWND parent, const std::string& cls, const std::string& caption, unsigned timeoutMs);
// The text of a message box (its static text control).
std::string MessageBoxText(HWND box);

// BM_CLICK sent and handled; false when the handler has not returned within
// the time (a modal window it opened keeps it busy: use ClickAsync there).
bool Click(HWND button, unsigned timeoutMs = 5000);
void ClickAsync(HWND button);  // BM_CLICK posted
std::string GetText(HWND w);   // WM_GETTEXT
bool SetText(HWND w, const std::string& text);  // WM_SETTEXT
void Close(HWND w);            // WM_CLOSE posted
void PostCommand(HWND w, WORD id);  // WM_COMMAND as from a menu item
void PostHotkey(HWND w, int id, UINT modifiers, UINT vk);  // WM_HOTKEY
// Key presses as the keyboard makes them (SendInput): the modifiers down, the
// key down and up, the modifiers up.
void PressKeys(std::initializer_list<WORD> modifiers, WORD key);

// List boxes, through the W calls (the only ones that read another process's
// list lines under Wine), answered in the ANSI code page.
int ListCount(HWND list);
std::vector<std::string> ListLines(HWND list);
bool ListSelected(HWND list, int index);  // LB_GETSEL
int ListCurSel(HWND list);                // LB_GETCURSEL, -1 for none

// The settings store, HKCU\Software\VB and VBA Program Settings\<app>\<section>,
// written and read directly so the program under test sees the same values.
inline constexpr const char* kApp = "Vowlark";
void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& app = kApp);
std::optional<std::string> ReadSetting(const std::string& section, const std::string& key,
                                       const std::string& app = kApp);
void DeleteSetting(const std::string& section, const std::string& key, const std::string& app = kApp);
void DeleteSection(const std::string& section, const std::string& app = kApp);
void DeleteSettings(const std::string& app = kApp);  // everything of the application

}  // namespace e2e
