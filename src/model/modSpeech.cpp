#include "model/modSpeech.h"

#include <algorithm>
#include <optional>
#include <string>

namespace modSpeech {

// ---- The session.

namespace {

// A spoken line and the other senders shut each other out; the rest only
// themselves.
bool Conflicts(Work running, Work asked) {
    const auto typing = [](Work w) { return w == Work::Speech || w == Work::Typing; };
    return running == asked || (typing(running) && typing(asked));
}

}  // namespace

bool TypingSession::AnyWork() {
    for (bool h : held_)
        if (h) return true;
    return false;
}

void TypingSession::RequestClose() {
    if (AnyWork()) closing_ = true;
}

bool TypingSession::Pump() {
    if (!platform::Clock().DoEvents()) quit_ = true;
    return !Closing();
}

void TypingSession::Released() {
    if (AnyWork()) return;
    // A quit stays queued for the message loop, which ends the program; a
    // close request is carried out now.
    const bool deferred = closing_ && !quit_;
    closing_ = quit_ = false;
    if (deferred && gCloseWhenDone) gCloseWhenDone();
}

TypingGuard::TypingGuard(Work w) : work_(w), acquired_(true) {
    for (std::size_t i = 0; i < TypingSession::held_.size(); ++i)
        if (TypingSession::held_[i] && Conflicts(static_cast<Work>(i), w)) acquired_ = false;
    if (acquired_) TypingSession::held_[TypingSession::Index(w)] = true;
}

TypingGuard::~TypingGuard() {
    if (!acquired_) return;
    TypingSession::held_[TypingSession::Index(work_)] = false;
    TypingSession::Released();
}

std::string StalledMessage(const SendResult& r) {
    return "The game stopped taking characters: " + std::to_string(r.sent) + " of " + std::to_string(r.length) +
           " characters of the line were typed.";
}

// ---- Typing.

namespace {

constexpr std::intptr_t kRepeatOnce = 1;  // lParam: repeat count one, nothing else
constexpr unsigned kRetryMs = 5;          // wait between tries while the game's queue is full

// A close of the program ends a send once its text has started; one asked
// before (in the lead-in wait) lets the line finish, so the close waits for
// an ordinary line.
class CloseRule {
public:
    void TextStarts() { closingAtStart_ = TypingSession::Closing(); }
    bool EndsSend() const { return TypingSession::Closing() && !closingAtStart_; }

private:
    bool closingAtStart_ = false;
};

class Sender {
public:
    Sender(platform::WindowHandle w, const SendOptions& o)
        : w_(w), o_(o), game_(platform::Game()), clock_(platform::Clock()), pumped_(clock_.TickCount()) {}

    void TextStarts() { close_.TextStarts(); }

    // Posts one character; while the game refuses it, processes messages and
    // tries again, for kStallMs at most.
    bool Post(unsigned code) {
        if (game_.PostChar(w_, code, kRepeatOnce)) return true;
        const std::uint32_t since = clock_.TickCount();
        for (;;) {
            Process();
            if (StopAsked()) return false;
            clock_.Sleep(kRetryMs);
            if (game_.PostChar(w_, code, kRepeatOnce)) return true;
            if (clock_.TickCount() - since >= kStallMs) return false;
        }
    }

    // A long line must not keep the program from its messages.
    void KeepAnswering() {
        if (clock_.TickCount() - pumped_ >= kPumpMs) Process();
    }

    void Process() {
        TypingSession::Pump();
        Restart();
    }
    void Restart() { pumped_ = clock_.TickCount(); }

    bool StopAsked() const { return (o_.stop && *o_.stop) || close_.EndsSend(); }

private:
    platform::WindowHandle w_;
    const SendOptions& o_;
    platform::IGameInput& game_;
    platform::IClock& clock_;
    std::uint32_t pumped_;
    CloseRule close_;
};

SendResult Keystrokes(platform::WindowHandle w, std::string_view text, const SendOptions& o, SendResult r) {
    auto& game = platform::Game();
    // Keystrokes go to whatever window is in front: never to another program.
    auto inFront = [&] { return game.Foreground() == w; };
    const auto notInFront = [&] { return SendResult{SendResult::NotInFront, 0, text.size(), r.started}; };
    CloseRule close;
    const auto goOn = [&] { return !close.EndsSend(); };
    const auto cut = [&](std::size_t chars) {
        if (!inFront()) return notInFront();
        // A close between the slices is a stop; otherwise the system took
        // fewer keys than it was given: input is blocked.
        r.status = goOn() ? SendResult::Stalled : SendResult::Stopped;
        r.sent = std::min(chars, text.size());
        return r;
    };
    std::size_t chars = 0;
    if (o.leadingEnter) {
        if (!inFront()) return notInFront();
        if (!game.SendKeys("{ENTER}", chars, {})) return cut(0);
        if (o.leadInProcessesMessages)
            Pause(o.leadInMs);
        else
            platform::Clock().Sleep(o.leadInMs);
    }
    if (!inFront()) return notInFront();
    close.TextStarts();
    std::string keys(text);
    if (o.finalEnter) keys += "{ENTER}";
    if (!game.SendKeys(keys, chars, goOn)) return cut(chars);
    r.sent = text.size();
    return r;
}

}  // namespace

platform::WindowHandle FindGameWindow(bool only3D) {
    auto& game = platform::Game();
    if (!only3D)
        if (platform::WindowHandle w = game.FindTopLevel("Emberfell")) return w;
    return game.FindTopLevel("Emberfell Duskmere");
}

void Pause(std::uint32_t ms) {
    auto& clock = platform::Clock();
    const std::uint32_t start = clock.TickCount();
    while (clock.TickCount() - start < ms) {
        TypingSession::Pump();
        clock.Sleep(1);
    }
}

SendResult SendLine(std::string_view text, const SendOptions& o) {
    std::optional<TypingGuard> own;
    if (!o.guard) own.emplace(Work::Typing);
    if (!(o.guard ? o.guard->Acquired() : own->Acquired())) {
        platform::Prompts().Beep();
        return {SendResult::Busy, 0, text.size()};
    }
    const platform::WindowHandle w = FindGameWindow(o.only3D);
    if (!w) return {SendResult::NoGameWindow, 0, text.size()};
    auto& game = platform::Game();
    auto& clock = platform::Clock();
    if (!o.foregroundEachBatch) game.SetForeground(w);
    SendResult r;
    r.length = text.size();
    r.started = clock.TickCount();
    if (o.keystrokes) return Keystrokes(w, text, o, r);

    Sender s(w, o);
    // A post that failed because a stop came meanwhile is a stop, not a stall.
    auto stalled = [&] {
        r.status = s.StopAsked() ? SendResult::Stopped : SendResult::Stalled;
        return r;
    };
    if (o.leadingEnter) {
        if (!s.Post(kCharEnter)) return stalled();
        if (o.leadInProcessesMessages)
            Pause(o.leadInMs);
        else
            clock.Sleep(o.leadInMs);
        // The lead-in wait is the sender's own: the pump clock starts with the text.
        s.Restart();
    }
    s.TextStarts();
    const unsigned batch = o.batch ? o.batch : 1;
    for (char c : text) {
        if (!s.Post(static_cast<unsigned char>(c))) return stalled();
        ++r.sent;
        if (o.charPauseMs) clock.Sleep(o.charPauseMs);
        if (r.sent % batch == 0) {
            if (s.StopAsked()) {
                r.status = SendResult::Stopped;
                return r;
            }
            if (o.foregroundEachBatch) game.SetForeground(w);
            if (o.processEachBatch) s.Process();
        }
        if (!o.processEachBatch) s.KeepAnswering();
    }
    if (o.finalEnter && !s.Post(kCharEnter)) return stalled();
    return r;
}

SendResult TypeInGame(std::string_view text, const TypingGuard* held) {
    SendOptions o;
    o.guard = held;
    o.charPauseMs = 15;
    o.processEachBatch = true;
    o.stop = &gStopTyping;
    return SendLine(text, o);
}

SendResult EraseInGame(const TypingGuard* held) {
    SendOptions o;
    o.guard = held;
    o.charPauseMs = 5;
    o.batch = 20;
    o.processEachBatch = true;
    o.foregroundEachBatch = true;
    o.stop = &gStopTyping;
    o.finalEnter = false;
    return SendLine(std::string(200 * 20, static_cast<char>(kCharBackspace)), o);
}

}  // namespace modSpeech
