#include "authoring/browse.h"

#include "base/text.h"
#include "model/modMain.h"
#include "model/my_scripts.h"
#include "platform/fs.h"

namespace browse {
namespace {

const char kNewPrompt[] = "Please input a name for your new script.";
const char kExists[] = " is the name of an existing script. Please select a different name.";
const char kCannotCreate[] = "Cannot create the requested script file.";
const char kNoTemplate[] =
    "Cannot create the requested script file. Please make sure the Template.scr file exists in your Vowlark "
    "installation directory ";
const char kBadName[] =
    "Cannot create the requested script file. Please make sure you didn't use any characters that are not allowed "
    "in filenames.";
const char kCannotEditNew[] =
    "Error: cannot edit the new script file. Either your default association for .txt file is wrong, or you are "
    "running out of memory.";
const char kCannotEditSelected[] =
    "Error: cannot edit the selected script file. Either your default association for .txt file is wrong, or you "
    "are running out of memory.";

int Tell(const std::string& text, unsigned style) {
    return platform::Prompts().MsgBox(text, style, modMain::gAppTitle);
}

// The selected script lies in the script folder, never above it.
bool InsideScriptRoot(const std::string& path) {
    const std::string root = ScriptRoot();
    if (path.size() <= root.size() + 1 || !text::IStartsWith(path, root) || !fsx::IsSeparator(path[root.size()]))
        return false;
    std::size_t start = root.size() + 1;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !fsx::IsSeparator(path[end])) ++end;
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A file, hidden or not (the browser lists hidden scripts too).
bool IsFile(const std::string& path) { return !fsx::ResolvePath(path).empty() && !fsx::FolderExists(path); }

}  // namespace

std::string ScriptRoot() { return fsx::JoinPath(modMain::gAppPath, "wedscripts"); }

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names = fsx::ListDir(folder, "*.*", fsx::ListKind::FoldersAndHidden);
    if (names.size() > kMaxSubfolders) names.resize(kMaxSubfolders);
    return names;
}

std::vector<std::string> ScriptNames(const std::string& folder) {
    return fsx::ListDir(folder, "*.txt", fsx::ListKind::FilesAndHidden);
}

std::optional<std::string> PreviewText(const std::string& path) {
    std::vector<std::string> lines;
    if (!fsx::ReadTextLines(path, lines)) return std::nullopt;
    std::string joined;
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    joined.reserve(size);
    for (const auto& l : lines) {
        joined += l;
        joined += "\r\n";
    }
    return joined;
}

std::string NewScript(const std::string& folder) {
    const std::string typed =
        text::Trim(platform::Prompts().InputBox(kNewPrompt, modMain::gAppTitle, "Untitled").value_or(""));
    if (typed.empty()) return {};
    const std::string name = myscripts::WithTxtExtension(typed);
    const std::string target = fsx::JoinPath(folder, name);
    if (const fsx::Target check = fsx::CheckTarget(folder, name); check != fsx::Target::Ok) {
        Tell(check == fsx::Target::TooLong ? kCannotCreate : kBadName, platform::vbCritical);
        return {};
    }
    if (fsx::NormalFileExists(target)) {
        Tell("\"" + target + "\"" + kExists, platform::vbInformation);
        return {};
    }
    const std::string templ = fsx::JoinPath(modMain::gAppPath, "Template.scr");
    if (!fsx::NormalFileExists(templ)) {
        Tell(kNoTemplate + ("\"" + modMain::gAppPath + "\"."), platform::vbCritical);
        return {};
    }
    if (!fsx::FolderExists(folder)) {
        Tell(kBadName, platform::vbCritical);
        return {};
    }
    // Never over a file the existence test does not see (hidden or system).
    if (!fsx::CopyFileTo(fsx::ResolveNormalFile(templ), target, false)) {
        Tell(kCannotCreate, platform::vbCritical);
        return {};
    }
    return target;
}

bool OpenNewScript(platform::WindowHandle owner, const std::string& path, const std::string& folder) {
    return modMain::OpenInEditor(owner, path, folder, kCannotEditNew);
}

bool EditScript(platform::WindowHandle owner, const std::string& path, const std::string& folder) {
    return modMain::OpenInEditor(owner, path, folder, kCannotEditSelected);
}

std::optional<std::string> RenameScript(const std::string& oldPath, const std::string& newName) {
    const std::string folder = fsx::FolderOf(oldPath);
    const std::string oldName = fsx::FileNameOf(oldPath);
    const std::string newPath = fsx::JoinPath(folder, newName);
    const char* why = nullptr;
    if (const fsx::Target check = fsx::CheckTarget(folder, newName); check == fsx::Target::NotAFileName)
        why = "the new name is not a valid file name.";
    else if (check == fsx::Target::TooLong)
        why = "the new name is too long.";
    else if (!IsFile(oldPath))
        why = "the file cannot be found.";
    else if (const std::string taken = fsx::FindCaseInsensitive(folder, newName);
             !taken.empty() && !text::IEquals(newName, oldName))
        why = "a file of that name already exists.";
    else if (!fsx::RenameNoReplace(oldPath, newPath))
        why = "the file is in use or cannot be changed.";
    if (!why) return newPath;
    Tell("Error, script file " + oldName + " cannot be renamed: " + why, platform::vbCritical);
    return std::nullopt;
}

bool DeleteScript(const std::string& path) {
    if (Tell("Do you really want to delete " + path, platform::vbQuestion | platform::vbYesNo) != platform::vbYes)
        return false;
    if (!InsideScriptRoot(path) || !IsFile(path) || !fsx::RemoveFile(path))
        Tell("Cannot delete " + path, platform::vbCritical);
    return true;
}

}  // namespace browse
