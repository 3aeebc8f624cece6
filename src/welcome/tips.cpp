#include "welcome/tips.h"

#include <cmath>

#include "base/text.h"
#include "platform/fs.h"

namespace welcome {

std::string TipFileNotFoundText() {
    std::string s = "That the ";
    s += kTipFileName;
    s += " file was not found? ";
    s += "\r\n\r\n";
    s += "Create a text file named ";
    s += kTipFileName;
    s += " using NotePad with 1 tip per line. ";
    s += "Then place it in the same directory as the application. ";
    return s;
}

// A number too large for 32 bits is still "on".
std::int32_t ReadShowTipsSetting(const std::string& stored) { return text::ValInt32(stored, 1); }

std::optional<std::vector<std::string>> ReadTipFile(const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    const std::string path = fsx::ResolveNormalFile(fileName);
    if (path.empty()) return std::nullopt;
    // A file that exists but cannot be read counts as missing.
    std::vector<std::string> lines;
    if (!fsx::ReadTextLines(path, lines)) return std::nullopt;
    return lines;
}

bool TipBook::LoadTips(const std::string& fileName) {
    auto lines = ReadTipFile(fileName);
    if (!lines) return false;
    tips_.insert(tips_.end(), lines->begin(), lines->end());
    DoNextTip(-1);
    return true;
}

void TipBook::DoNextTip(std::int16_t step) {
    const auto count = static_cast<std::int32_t>(tips_.size());
    if (step < 0) {
        const double r = random_ ? random_() : 0.0;
        current_ = static_cast<std::int32_t>(std::floor(r * count)) + 1;
        // A generator that rounds up to 1.0 must still name a tip.
        if (current_ > count) current_ = count > 0 ? count : 1;
        if (current_ < 1) current_ = 1;
    } else {
        ++current_;
        if (current_ > count) current_ = 1;
    }
}

std::optional<std::string> TipBook::CurrentTip() const {
    if (tips_.empty() || current_ < 1 || current_ > static_cast<std::int32_t>(tips_.size())) return std::nullopt;
    return tips_[static_cast<std::size_t>(current_ - 1)];
}

}  // namespace welcome
