// Loading a script file for gScript and gIndexEntries, the custom variables
// from "Vars.txt" into gCustomVars, their expansion into the row texts, and
// the version check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/script.h"

namespace modScript {

// The most rows a script may have: the main window's list counts its lines in
// 16 bits.
inline constexpr std::int32_t kMaxScriptRows = 32767;

// A message for the user, shown by the caller in this order: its text,
// message box style and title.
struct Notice {
    std::string text;
    unsigned style = 0;
    std::string title;
};

enum class LoadStatus { Loaded, Missing, TooManyRows, Fatal };

// What LoadScript found; the caller makes it the current script (UseScript).
struct ScriptLoad {
    LoadStatus status = LoadStatus::Missing;
    std::string fileName;              // the path, when loaded
    std::optional<std::string> title;  // when the name has one (and the file is there)
    DuzavuzRows rows;                  // when loaded
    IndexEntries index;                // when loaded
    Notice notice;                     // what to tell for TooManyRows and Fatal
};

// Loads the script file at path. A missing file (empty name included) gives
// Missing; a file of more than kMaxScriptRows rows gives TooManyRows, nothing
// of it kept; any other failure is Fatal: the program cannot go on.
ScriptLoad LoadScript(const std::string& path);

// Makes a load the current script: gScript gets its rows and name (empty
// unless loaded) and its title when it has one, Dirty is cleared; a loaded
// script also replaces gIndexEntries and starts at row 0. After a failed load
// the title, the current row and the index stay as they were.
void UseScript(ScriptLoad&& load);

// gCustomVars = "groom", "bride" (the name boxes' texts), then the lines of
// "Vars.txt" in the program's folder. Returns what the user is to be told.
std::vector<Notice> LoadCustomVariables(const std::string& groom, const std::string& bride);

// WText of every row from its OriginalText with the custom variables expanded.
void ExpandCustomVariables();

// Compares "Last Used Version" with the running version and records it when newer.
void CheckLastUsedVersion();

// ---- The pure parts, over bytes (used by the loaders, fuzzers and benchmarks).

// The title of a script file: its name without folder, cut before the first
// ".TXT" in any letter case. False when the name holds no ".TXT".
bool ScriptTitle(const std::string& path, std::string& title);

// Reads a "$number$," delay prefix off a stripped line. Without a valid prefix
// the line stays whole and the delay is 0. The delay is clamped to 0..30000.
void SplitDelayPrefix(std::string& line, std::int32_t& delay);

// Fills rows and index from the bytes of a script file. False, as soon as it
// is known, when the file holds more than kMaxScriptRows rows.
bool ParseScript(std::string_view data, DuzavuzRows& rows, IndexEntries& index);

// Applies the lines of a variables file to vars; the reader's messages are
// added to notices. Returns the pending-failure mark (true: the closing
// notice is due).
bool ParseCustomVariables(std::string_view data, CustVars& vars, std::vector<Notice>& notices);

// The expanded text of s: "#name#" replaced by the values in vars, one pass,
// left to right; unknown names stay with their "#" signs.
std::string ExpandText(std::string_view s, const CustVars& vars);
// The same into out (its old content is replaced).
void ExpandTextInto(std::string_view s, const CustVars& vars, std::string& out);

}  // namespace modScript
