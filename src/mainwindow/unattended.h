// The rules of unattended speech and of the learning clock that need no
// window: the interval the dialog accepts, the speech timer's tick and the
// learning clock's text. The main window owns the timers and the state; it
// passes the values in and shows what comes back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace modUnattended {

inline constexpr std::int32_t kMinInterval = 2000;
inline constexpr std::int32_t kMaxInterval = 30000;
// A row delay below this counts as none: the interval is waited instead.
inline constexpr std::int32_t kMinRowDelay = 2000;
inline constexpr unsigned kSpeechTimerInterval = 200;  // tmrSpeak while unattended speech runs
inline constexpr unsigned kLearnTimerInterval = 100;   // tmrLearn

// Set by the main window: starts unattended speech with the confirmed
// interval (learning off, settings, menus, captions, colours, tmrSpeak on).
// frmMacro's OK calls it and then closes the dialog.
inline std::function<void(std::int32_t interval)> gStartUnattended;

enum class IntervalVerdict { Ok, TooLow, TooHigh };

struct IntervalCheck {
    IntervalVerdict verdict = IntervalVerdict::TooLow;
    std::int32_t value = 0;  // the whole number read; meaningful when Ok
};

// The text's leading number (blanks ignored, 0 when there is none), rounded
// halves to even, checked against 2000..30000.
IntervalCheck CheckInterval(const std::string& text);

// The message for a refused interval; "" for Ok.
std::string IntervalMessage(IntervalVerdict v);

// frmMacro's OK: a refused interval is reported (information icon, the
// application's title) and nothing changes; an accepted one goes to
// gStartUnattended. True when the dialog is to close.
bool ConfirmInterval(const std::string& text);

// The pause before the prepared row: its delay when 2000 or more, else the interval.
std::int32_t PauseTarget(std::int32_t rowDelay, std::int32_t speechInterval);

struct SpeechTickResult {
    std::string countdown;  // lblDebug: milliseconds left, "0" once reached
    bool due = false;       // speak now (DoSpeechRow with an empty text)
};

// One tick of tmrSpeak: adds the timer's interval to speakElapsed and, when the
// pause is reached, sets it back to 0 before reporting the line due, so ticks
// during the speaking cannot start a second line.
SpeechTickResult SpeechTick(std::int32_t& speakElapsed, std::int32_t rowDelay, std::int32_t speechInterval);

// tmrLearn's label: milliseconds since learnStartTicks on the seam's clock
// (modulo 2^32, so a wrapping tick count stays right), decimal without blanks.
std::string LearnClockText(std::uint32_t learnStartTicks);

}  // namespace modUnattended
