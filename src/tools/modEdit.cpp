#include "tools/modEdit.h"

namespace modEdit {

namespace {
std::int32_t Wrap(std::int32_t slot) {
    if (slot < 1) return kHistorySize;
    if (slot > kHistorySize) return 1;
    return slot;
}
}  // namespace

void ResetHistory() {
    gEditHistory.fill(std::string());
    gEditHistoryNext = -1;
    gEditHistoryPos = -1;
}

bool HistoryStarted() { return gEditHistoryNext >= 0; }

void AddToHistory(const std::string& text) {
    if (gEditHistoryNext < 1) gEditHistoryNext = 1;
    gEditHistory[static_cast<std::size_t>(gEditHistoryNext)] = text;
    gEditHistoryNext = Wrap(gEditHistoryNext + 1);
    gEditHistory[static_cast<std::size_t>(gEditHistoryNext)].clear();
    gEditHistoryPos = gEditHistoryNext;
}

std::optional<std::string> BrowseHistory(bool older) {
    const std::int32_t candidate = Wrap(gEditHistoryPos + (older ? -1 : 1));
    const std::string& text = gEditHistory[static_cast<std::size_t>(candidate)];
    if (text.empty()) return std::nullopt;
    gEditHistoryPos = candidate;
    return text;
}

}  // namespace modEdit
