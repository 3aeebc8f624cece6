// Journal import: the lines one character spoke in a saved game journal become
// the rows of a new script, a spoken emote ("*waves*") an emote row.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

// The row a journal line gives when `upperName` (the character's name in
// capitals) spoke it: the text after the first ": ", without blanks at its
// ends, "*...*" turned into ": ...". nullopt for any other line.
std::optional<std::string> RowFor(std::string_view line, std::string_view upperName);

// How often the import shows its progress and lets the window act.
inline constexpr std::int32_t kProgressEvery = 20;

struct Counts {
    std::int32_t rowsRead = 0;
    std::int32_t rowsWritten = 0;
    bool stopped = false;  // `stop` was seen before the journal's end
};

// Walks the journal lines in order, appending the character's rows to `rows`.
// `stop` is polled before each line; `progress` runs with the rows read at
// every kProgressEvery-th line and at the last one (where the caller shows it
// and processes window messages, which may set `stop`).
Counts Import(const std::vector<std::string>& lines, std::string_view characterName, const bool& stop,
              const std::function<void(std::int32_t rowsRead)>& progress, std::vector<std::string>& rows);

// "Parsing file (row # 40)".
std::string ProgressText(std::int32_t rowsRead);

// The closing notice for `written` rows of `character` in `scriptName`.txt.
std::string DoneText(std::int32_t written, const std::string& character, const std::string& scriptName);

}  // namespace journal
