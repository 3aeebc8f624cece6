#include "model/modSpeech.h"

#include <string>

#include "model/modMain.h"

namespace modSpeech {

namespace {

constexpr std::intptr_t kRepeatOnce = 1;  // lParam: repeat count one, nothing else
constexpr unsigned kRetryMs = 5;          // wait between tries while the game's queue is full

class Sender {
public:
    Sender(platform::WindowHandle w, const SendOptions& o)
        : w_(w), o_(o), game_(platform::Game()), clock_(platform::Clock()), pumped_(clock_.TickCount()) {}

    // Posts one character; while the game refuses it, processes messages and
    // tries again, for kStallMs at most.
    bool Post(unsigned code) {
        if (game_.PostChar(w_, code, kRepeatOnce)) return true;
        const std::uint32_t since = clock_.TickCount();
        for (;;) {
            Process();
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
        clock_.DoEvents();
        Restart();
    }
    void Restart() { pumped_ = clock_.TickCount(); }

    bool StopAsked(bool closingAtStart) const {
        if (o_.stop && *o_.stop) return true;
        return o_.closing && *o_.closing && !closingAtStart;
    }

private:
    platform::WindowHandle w_;
    const SendOptions& o_;
    platform::IGameInput& game_;
    platform::IClock& clock_;
    std::uint32_t pumped_;
};

SendResult Keystrokes(platform::WindowHandle w, std::string_view text, const SendOptions& o, SendResult r) {
    auto& game = platform::Game();
    // Keystrokes go to whatever window is in front: never to another program.
    auto inFront = [&] { return game.Foreground() == w; };
    if (o.leadingEnter) {
        if (!inFront()) return {SendResult::NotInFront, 0, r.started};
        game.SendKeys("{ENTER}");
        if (o.leadInProcessesMessages)
            Pause(o.leadInMs);
        else
            platform::Clock().Sleep(o.leadInMs);
    }
    if (!inFront()) return {SendResult::NotInFront, 0, r.started};
    std::string keys(text);
    if (o.finalEnter) keys += "{ENTER}";
    if (!game.SendKeys(keys) && !inFront()) return {SendResult::NotInFront, 0, r.started};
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
        clock.DoEvents();
        clock.Sleep(1);
    }
}

SendResult SendLine(std::string_view text, const SendOptions& o) {
    const TypingGuard own;
    if (!(o.guard ? o.guard->Acquired() : own.Acquired())) {
        platform::Prompts().Beep();
        return {SendResult::Busy};
    }
    const platform::WindowHandle w = FindGameWindow(o.only3D);
    if (!w) return {SendResult::NoGameWindow};
    auto& game = platform::Game();
    auto& clock = platform::Clock();
    if (!o.foregroundEachBatch) game.SetForeground(w);
    SendResult r;
    r.started = clock.TickCount();
    if (o.keystrokes) return Keystrokes(w, text, o, r);

    Sender s(w, o);
    auto stalled = [&] {
        r.status = SendResult::Stalled;
        platform::Prompts().MsgBox("The game stopped taking characters: " + std::to_string(r.sent) + " of " +
                                       std::to_string(text.size()) + " characters of the line were typed.",
                                   platform::vbExclamation, modMain::gAppTitle);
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
    const bool closingAtStart = o.closing && *o.closing;
    const unsigned batch = o.batch ? o.batch : 1;
    for (char c : text) {
        if (!s.Post(static_cast<unsigned char>(c))) return stalled();
        ++r.sent;
        if (o.charPauseMs) clock.Sleep(o.charPauseMs);
        if (r.sent % batch == 0) {
            if (s.StopAsked(closingAtStart)) {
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
