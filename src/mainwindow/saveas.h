// Save Script As and the save prompt: writes gScript, with the pauses learned
// in learning mode, to a new file in "My Scripts" and makes it the current
// script; offers to do so before an action would lose unsaved pauses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/script.h"

namespace modSaveAs {

// Shows the saved script's name in the script-file box (txtFile).
using ShowName = std::function<void(const std::string& name)>;

enum class SaveResult {
    Saved,      // the file is complete, gScript points at it and is clean
    Abandoned,  // empty name, the input box's Cancel, or No to overwriting
    Failed,     // reported "Error: cannot create "; file and script unchanged
};

// File > "Save Script As...": asks for a name, writes the script, and on
// success calls showName with the name as typed (".txt" added when needed).
// A failure leaves any old file untouched and the script dirty.
SaveResult SaveScriptAs(const ShowName& showName);

enum class PromptResult { GoOn, GiveUp };

// Before closing, the script browser and the wizard: when gScript is dirty,
// asks whether to save. Yes saves (through SaveScriptAs) and goes on unless
// the save failed; No goes on; Cancel gives up. Not dirty: goes on, asking
// nothing.
PromptResult SavePrompt(const ShowName& showName);

// ---- The parts without prompts.

// The line written for a row: a comment row's text as it is, a delay of 2000
// or more as the "$delay$," prefix.
std::string RowLine(const DuzavuzRow& row);
// One line per row, in row order; none without rows.
std::vector<std::string> ScriptLines(const DuzavuzRows& rows);

}  // namespace modSaveAs
