#include "mainwindow/saveas.h"

#include <string>

#include "base/text.h"
#include "model/modMain.h"
#include "model/my_scripts.h"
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

SaveResult SaveScriptAs(const ShowName& showName) {
    const std::optional<std::string> answer = platform::Prompts().InputBox(kNamePrompt, modMain::gAppTitle, "");
    if (!answer) return SaveResult::Abandoned;
    const std::string typed = text::Trim(*answer);
    if (typed.empty()) return SaveResult::Abandoned;
    const std::string name = myscripts::WithTxtExtension(typed);
    const std::string cannotCreate = kCannotCreate + name;
    const myscripts::NewScriptTexts texts{modMain::gAppTitle, name + kOverwrite, cannotCreate, cannotCreate};

    const myscripts::NewScriptTarget target = myscripts::PrepareNewScript(name, texts);
    if (target.status == myscripts::NewScriptTarget::Declined) return SaveResult::Abandoned;
    if (target.status == myscripts::NewScriptTarget::Refused) return SaveResult::Failed;
    if (!myscripts::WriteNewScript(target, ScriptLines(gScript.Rows), texts)) return SaveResult::Failed;

    // The file is complete: only now is the script clean and current.
    gScript.Dirty = false;
    gScript.sFileName = target.path;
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
