#include "mainwindow/unattended.h"

#include "base/text.h"
#include "model/modMain.h"
#include "platform/seam.h"

namespace modUnattended {

IntervalCheck CheckInterval(const std::string& text) {
    const double v = text::Val(text);
    IntervalCheck r;
    if (!text::RoundToInt32(v, r.value)) {
        // Too large for a whole number either way: just out of range.
        r.verdict = v < 0 ? IntervalVerdict::TooLow : IntervalVerdict::TooHigh;
        r.value = 0;
        return r;
    }
    if (r.value < kMinInterval)
        r.verdict = IntervalVerdict::TooLow;
    else if (r.value > kMaxInterval)
        r.verdict = IntervalVerdict::TooHigh;
    else
        r.verdict = IntervalVerdict::Ok;
    return r;
}

std::string IntervalMessage(IntervalVerdict v) {
    switch (v) {
        case IntervalVerdict::TooLow:
            return "Error: cannot set a speech interval lower than 2000 ms";
        case IntervalVerdict::TooHigh:
            return "Error: cannot set a speech interval greater than 30000 ms";
        case IntervalVerdict::Ok:
            break;
    }
    return "";
}

bool ConfirmInterval(const std::string& text) {
    const IntervalCheck c = CheckInterval(text);
    if (c.verdict != IntervalVerdict::Ok) {
        platform::Prompts().MsgBox(IntervalMessage(c.verdict), platform::vbInformation, modMain::gAppTitle);
        return false;
    }
    if (gStartUnattended) gStartUnattended(c.value);
    return true;
}

std::int32_t PauseTarget(std::int32_t rowDelay, std::int32_t speechInterval) {
    return rowDelay >= kMinRowDelay ? rowDelay : speechInterval;
}

SpeechTickResult SpeechTick(std::int32_t& speakElapsed, std::int32_t rowDelay, std::int32_t speechInterval) {
    speakElapsed += static_cast<std::int32_t>(kSpeechTimerInterval);
    const std::int64_t target = PauseTarget(rowDelay, speechInterval);
    const std::int64_t left = target - speakElapsed;
    SpeechTickResult r;
    r.countdown = left < 0 ? "0" : std::to_string(left);
    if (speakElapsed >= target) {
        speakElapsed = 0;
        r.due = true;
    }
    return r;
}

std::string LearnClockText(std::uint32_t learnStartTicks) {
    const std::uint32_t elapsed = platform::Clock().TickCount() - learnStartTicks;
    return std::to_string(elapsed);
}

}  // namespace modUnattended
