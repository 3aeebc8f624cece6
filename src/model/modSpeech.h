// Typing into the game client. Every sender (spoken lines, book writer, edit
// box, button bar, gesture bar) goes through SendLine: one window lookup, one
// checked post per character, one guard so two senders never interleave.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Held for the lifetime of one send (or of a run of them, as the book
// writer's write): while one object holds it, no other can.
class TypingGuard {
public:
    TypingGuard() : acquired_(!sBusy) { sBusy = true; }
    ~TypingGuard() {
        if (acquired_) sBusy = false;
    }
    TypingGuard(const TypingGuard&) = delete;
    TypingGuard& operator=(const TypingGuard&) = delete;

    // False when another sender is typing: the caller types nothing.
    bool Acquired() const { return acquired_; }
    static bool Busy() { return sBusy; }

private:
    bool acquired_;
    static inline bool sBusy = false;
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
    // A close of the program: set while the characters go out, it ends the
    // send at the next stop test; set before (in the lead-in wait) it lets the
    // line finish, so the close waits for an ordinary line.
    const bool* closing = nullptr;
    bool finalEnter = true;
    const TypingGuard* guard = nullptr;  // one the caller holds already
};

struct SendResult {
    enum Status { Typed, NoGameWindow, NotInFront, Busy, Stopped, Stalled };
    Status status = Typed;
    std::size_t sent = 0;       // characters of the text that went out, Enters not counted
    std::uint32_t started = 0;  // tick count once the window was brought forward
    bool typed() const { return status == Typed; }
};

// The 2D client ("Emberfell") first, then the 3D client ("Emberfell
// Duskmere"); only3D tries the 3D class alone. 0 when none runs.
platform::WindowHandle FindGameWindow(bool only3D = false);

// Returns once ms have passed, processing pending messages meanwhile.
void Pause(std::uint32_t ms);

// One WM_CHAR per character (its ANSI code, lParam 1), then Enter. A refused
// post is retried while messages are processed; after kStallMs without
// progress the line ends as Stalled, with a message saying how much went out.
// Busy (after a beep) while another sender holds the guard.
SendResult SendLine(std::string_view text, const SendOptions& options);

// The book writer's typing: 15 ms a character, processing messages after
// each, stopped by gStopTyping (then without Enter). `held`: the guard of a
// write that spans several calls.
SendResult TypeInGame(std::string_view text, const TypingGuard* held = nullptr);

// Up to 200 rounds of 20 backspaces 5 ms apart; stops after a round when
// gStopTyping is set. No Enter.
SendResult EraseInGame(const TypingGuard* held = nullptr);

}  // namespace modSpeech
