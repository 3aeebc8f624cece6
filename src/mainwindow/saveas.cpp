#include "mainwindow/saveas.h"

#include <string>

#include "base/text.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/seam.h"

namespace modSaveAs {
namespace {

const char kNamePrompt[] =
    "Please select a new name for your script. The new script will be saved in the 'My Scripts' subdirectory";
const char kOverwrite[] = " already exists in the destination directory. Do you want to overwrite it?";
const char kModified[] =
    "Your currently loaded script has been modified while in learning mode. Do you want to save it?";
const char kCannotCreate[] = "Error: cannot create ";

constexpr std::int32_t kMinStoredDelay = 2000;

SaveResult CannotCreate(const std::string& name) {
    platform::Prompts().MsgBox(kCannotCreate + name, platform::vbCritical, modMain::gAppTitle);
    return SaveResult::Failed;
}

}  // namespace

std::string RowLine(const DuzavuzRow& row) {
    if (row.IsComment || row.Delay < kMinStoredDelay) return row.OriginalText;
    std::string line = "$";
    line += std::to_string(row.Delay);
    line += "$,";
    line += row.OriginalText;
    return line;
}

std::vector<std::string> ScriptLines(const DuzavuzRows& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const DuzavuzRow& row : rows) lines.push_back(RowLine(row));
    return lines;
}

std::string WithTxtExtension(const std::string& name) {
    return text::InStr(text::UCase(name), ".TXT") ? name : name + ".txt";
}

std::string MyScriptsFolder() {
    return fsx::JoinPath(fsx::JoinPath(modMain::gAppPath, "wedscripts"), "My Scripts");
}

SaveResult SaveScriptAs(const ShowName& showName) {
    auto& prompts = platform::Prompts();
    const std::optional<std::string> answer = prompts.InputBox(kNamePrompt, modMain::gAppTitle, "");
    if (!answer) return SaveResult::Abandoned;
    const std::string typed = text::Trim(*answer);
    if (typed.empty()) return SaveResult::Abandoned;
    const std::string name = WithTxtExtension(typed);
    if (!fsx::IsPlainFileName(typed)) return CannotCreate(name);

    const std::string folder = MyScriptsFolder();
    fsx::MakeDir(folder);  // usually there already; a real failure shows when writing
    std::string path = fsx::JoinPath(folder, name);

    const std::string existing = fsx::FindCaseInsensitive(folder, name);
    if (!existing.empty()) {
        // A folder, or a hidden or system file, is nothing to overwrite.
        if (!fsx::NormalFileExists(existing)) return CannotCreate(name);
        path = existing;
        if (prompts.MsgBox(name + kOverwrite, platform::vbYesNo, modMain::gAppTitle) != platform::vbYes)
            return SaveResult::Abandoned;
    }

    if (!fsx::WriteLinesAtomic(path, ScriptLines(gScript.Rows))) return CannotCreate(name);

    // The file is complete: only now is the script clean and current.
    gScript.Dirty = false;
    gScript.sFileName = path;
    if (showName) showName(name);
    return SaveResult::Saved;
}

PromptResult SavePrompt(const ShowName& showName) {
    if (!gScript.Dirty) return PromptResult::GoOn;
    const int answer = platform::Prompts().MsgBox(kModified, platform::vbYesNoCancel, modMain::gAppTitle);
    if (answer == platform::vbYes)
        // A failed save must not let closing throw the learned pauses away.
        return SaveScriptAs(showName) == SaveResult::Failed ? PromptResult::GiveUp : PromptResult::GoOn;
    if (answer == platform::vbNo) return PromptResult::GoOn;
    return PromptResult::GiveUp;
}

}  // namespace modSaveAs
