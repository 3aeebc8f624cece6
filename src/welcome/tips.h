// The tips of the start-up tip window: reading the tip file, picking a random
// tip and stepping through them. Plain data, so the window only shows the text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace welcome {

inline constexpr const char* kTipFileName = "TIPOFDAY.TXT";

// Shown in the tip panel when the tip file cannot be found.
std::string TipFileNotFoundText();

// "Show Tips at Startup" as stored, read as a whole number (lenient reading,
// so a damaged value reads as 0 rather than failing). Non-zero: tips on.
std::int32_t ReadShowTipsSetting(const std::string& stored);

// Every line of a tip file exactly as read (blank lines included, nothing
// trimmed). nullopt when the name is empty, when no normal file of that name
// exists, or when it cannot be read; an existing empty file gives no lines.
std::optional<std::vector<std::string>> ReadTipFile(const std::string& fileName);

// The tip list of the window. It lives as long as the window object, across
// openings: each load appends the file's lines again.
class TipBook {
public:
    // A fresh number in [0, 1) for every random pick.
    using Random = std::function<double()>;
    explicit TipBook(Random random) : random_(std::move(random)) {}

    // Appends the tip file's lines and picks a random tip. False (and nothing
    // changes) when the file cannot be read.
    bool LoadTips(const std::string& fileName);

    // A negative step picks a random tip; otherwise the next one, wrapping to
    // the first after the last.
    void DoNextTip(std::int16_t step);

    // The tip at the current position; nullopt when there are no tips.
    std::optional<std::string> CurrentTip() const;

    const std::vector<std::string>& Tips() const { return tips_; }
    std::int32_t CurrentPosition() const { return current_; }  // 1-based

private:
    Random random_;
    std::vector<std::string> tips_;
    std::int32_t current_ = 0;
};

}  // namespace welcome
