// Loading a script file into gScript and gIndexEntries, the custom variables
// from "Vars.txt" into gCustomVars, their expansion into the row texts, and
// the version check.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "model/script.h"

namespace modScript {

// The most rows a script may have: the main window's list counts its lines in
// 16 bits.
inline constexpr std::int32_t kMaxScriptRows = 32767;

// Loads the file named by gScript.sFileName. A missing file (empty name
// included) leaves no script: sFileName empty, no rows. A file of more than
// kMaxScriptRows rows is refused with a message and leaves no script either.
// Any other failure is fatal: "Last Script" is cleared first, the error is
// shown, then gReleaseForFatalExit and gEndProgram run.
void LoadScript();

// gCustomVars = "groom", "bride" (the name boxes' texts), then the lines of
// "Vars.txt" in the program's folder.
void LoadCustomVariables(const std::string& groom, const std::string& bride);

// WText of every row from its OriginalText with the custom variables expanded.
void ExpandCustomVariables();

// Compares "Last Used Version" with the running version and records it when newer.
void CheckLastUsedVersion();

// Fatal-load hooks. The app sets gReleaseForFatalExit to remove the message
// hook, unregister the hotkeys and delete the atoms (speech, screenshot, edit
// box); gEndProgram ends the process at once. Tests replace both.
inline std::function<void()> gReleaseForFatalExit;
inline std::function<void()> gEndProgram = [] { std::exit(1); };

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

// Applies the lines of a variables file to vars, with the reader's messages.
// Returns the pending-failure mark (true: the closing notice is due).
bool ParseCustomVariables(std::string_view data, CustVars& vars);

// The expanded text of s: "#name#" replaced by the values in vars, one pass,
// left to right; unknown names stay with their "#" signs.
std::string ExpandText(std::string_view s, const CustVars& vars);
// The same into out (its old content is replaced).
void ExpandTextInto(std::string_view s, const CustVars& vars, std::string& out);

}  // namespace modScript
