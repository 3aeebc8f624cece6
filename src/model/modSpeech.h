// Typing into the game client. Every sender (spoken lines, book writer, edit
// box, button bar, gesture bar) goes through SendLine: one window lookup, one
// checked post per character, one guard so two senders never interleave.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/seam.h"

namespace modSpeech {

// Set by the book writer's Stop; a send given &gStopTyping as its stop flag
// ends at the next stop test.
inline bool gStopTyping = false;

inline constexpr unsigned kCharEnter = 13;
inline constexpr unsigned kCharBackspace = 8;

// Without a successful post for this long, a line stops as stalled.
inline constexpr std::uint32_t kStallMs = 2000;
// Senders that do not process messages themselves still do at least this often.
inline constexpr std::uint32_t kPumpMs = 20;

// What holds the typing session. A spoken line (the whole speech road: line,
// learning, walk) and the other senders all type into the game, so each shuts
// out the rest; an import and a capture each run once at a time beside them.
enum class Work { Speech, Typing, Import, Capture };

// The program's one typing session: what is running (a sender, an import, a
// capture), the stop request (gStopTyping) and the close request. Every loop
// that processes messages pumps through it and goes on only while it says so.
class TypingSession {
public:
    static bool Holds(Work w) { return held_[Index(w)]; }
    static bool AnyWork();
    // The program is to close: running work ends at its next character or
    // line, and once the last of it has ended gCloseWhenDone runs.
    static void RequestClose();
    static bool Closing() { return closing_ || quit_; }
    // Processes pending messages; false once the program is closing (a close
    // asked for meanwhile, or the message loop's quit seen).
    static bool Pump();
    // Carries out a close that had to wait for running work (the main window
    // posts itself its close again).
    static inline std::function<void()> gCloseWhenDone;

private:
    friend class TypingGuard;
    static std::size_t Index(Work w) { return static_cast<std::size_t>(w); }
    static void Released();
    static inline std::array<bool, 4> held_{};
    static inline bool closing_ = false;
    static inline bool quit_ = false;
};

// Holds the session for one piece of work (one send, a run of them as the
// book writer's write, an import, a capture): while one object holds it, no
// other of a conflicting kind can.
class TypingGuard {
public:
    explicit TypingGuard(Work w = Work::Typing);
    ~TypingGuard();
    TypingGuard(const TypingGuard&) = delete;
    TypingGuard& operator=(const TypingGuard&) = delete;

    // False when conflicting work is running: the caller does nothing.
    bool Acquired() const { return acquired_; }
    // A spoken line or another sender is typing into the game.
    static bool Busy() { return TypingSession::Holds(Work::Speech) || TypingSession::Holds(Work::Typing); }

private:
    Work work_;
    bool acquired_;
};

struct SendOptions {
    bool only3D = false;        // the 3D client's class alone (gesture bar)
    bool leadingEnter = false;  // Enter first, then the lead-in wait
    unsigned leadInMs = 0;
    bool leadInProcessesMessages = false;  // the main window's wait; the tools' waits process nothing
    bool keystrokes = false;    // synthesized keystrokes instead of posts, only into the game window in front
    unsigned charPauseMs = 0;   // plain wait after each character
    unsigned batch = 1;         // characters between stop tests
    bool processEachBatch = false;  // process messages after each batch; otherwise every kPumpMs at most
    bool foregroundEachBatch = false;  // bring the window forward after each batch instead of before the text
    const bool* stop = nullptr;     // the send ends at a stop test that finds it set (&gStopTyping)
    bool finalEnter = true;
    const TypingGuard* guard = nullptr;  // one the caller holds already
};

struct SendResult {
    enum Status { Typed, NoGameWindow, NotInFront, Busy, Stopped, Stalled };
    Status status = Typed;
    std::size_t sent = 0;       // characters of the text that went out, Enters not counted
    std::size_t length = 0;     // characters of the text
    std::uint32_t started = 0;  // tick count once the window was brought forward
    bool typed() const { return status == Typed; }
};

// What the window that sent a stalled line tells the user.
std::string StalledMessage(const SendResult& r);

// The 2D client ("Emberfell") first, then the 3D client ("Emberfell
// Duskmere"); only3D tries the 3D class alone. 0 when none runs.
platform::WindowHandle FindGameWindow(bool only3D = false);

// Returns once ms have passed, processing pending messages meanwhile.
void Pause(std::uint32_t ms);

// One WM_CHAR per character (its ANSI code, lParam 1), then Enter. A refused
// post is retried while messages are processed; after kStallMs without
// progress the line ends as Stalled (StalledMessage says how much went out).
// Busy (after a beep) while another sender holds the guard. A close of the
// program asked while the characters go out ends the send at the next stop
// test (Stopped); asked before them (in the lead-in wait), it lets the line
// finish, so the close waits for an ordinary line.
SendResult SendLine(std::string_view text, const SendOptions& options);

// The book writer's typing: 15 ms a character, processing messages after
// each, stopped by gStopTyping (then without Enter). `held`: the guard of a
// write that spans several calls.
SendResult TypeInGame(std::string_view text, const TypingGuard* held = nullptr);

// Up to 200 rounds of 20 backspaces 5 ms apart; stops after a round when
// gStopTyping is set. No Enter.
SendResult EraseInGame(const TypingGuard* held = nullptr);

}  // namespace modSpeech
