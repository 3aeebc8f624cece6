// The script browser's folder scan, preview and file commands, apart from its
// window: they ask and report through the prompts of the platform seam.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/seam.h"

namespace browse {

// A folder of the tree shows at most this many subfolders.
inline constexpr std::size_t kMaxSubfolders = 500;

// The program's folder followed by "\wedscripts".
std::string ScriptRoot();

// The subfolders of a folder (hidden ones too, system ones not), the first
// kMaxSubfolders of them.
std::vector<std::string> SubfolderNames(const std::string& folder);

// The "*.txt" files of a folder (hidden ones too, system ones and folders not).
std::vector<std::string> ScriptNames(const std::string& folder);

// Every line of the file followed by CR LF; nullopt when it cannot be read.
std::optional<std::string> PreviewText(const std::string& path);

// New Script: asks for a name and copies the template into `folder`. The path
// of the new file, or "" when nothing was created (the message was shown).
std::string NewScript(const std::string& folder);

// Open the new or the selected script in the user's text editor, each with
// its own failure message.
bool OpenNewScript(platform::WindowHandle owner, const std::string& path, const std::string& folder);
bool EditScript(platform::WindowHandle owner, const std::string& path, const std::string& folder);

// Rename Script: the new name exactly as typed, in the same folder, never over
// another file. The new path, or nullopt after the failure message.
std::optional<std::string> RenameScript(const std::string& oldPath, const std::string& newName);

// Delete Script: asks first. True when the question was answered Yes (the list
// is then refilled, whether or not the deletion worked).
bool DeleteScript(const std::string& path);

}  // namespace browse
