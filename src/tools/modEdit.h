// The edit box's history: a ring of 30 texts. The slot the next text goes to
// is always empty, so it marks both ends: at most 29 texts can be recalled,
// and browsing stops at the oldest and at the newest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace modEdit {

inline constexpr int kHistorySize = 30;

inline std::array<std::string, kHistorySize + 1> gEditHistory;  // slots 1 to 30
inline std::int32_t gEditHistoryNext = -1;  // -1 until the first text of the run
inline std::int32_t gEditHistoryPos = -1;   // the slot shown while browsing

// 30 empty texts, both slots -1.
void ResetHistory();
bool HistoryStarted();
// Stores a sent text; browsing starts again at the empty slot.
void AddToHistory(const std::string& text);
// One step older (Up) or newer (Down): the text now shown, or nothing when
// the next slot is empty (browsing stays where it was).
std::optional<std::string> BrowseHistory(bool older);

}  // namespace modEdit
