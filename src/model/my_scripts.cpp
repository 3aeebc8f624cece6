#include "model/my_scripts.h"

#include "base/text.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/seam.h"

namespace myscripts {

std::string WithTxtExtension(const std::string& name) {
    return text::InStr(text::UCase(name), ".TXT") ? name : name + ".txt";
}

std::string MyScriptsFolder() {
    return fsx::JoinPath(fsx::JoinPath(modMain::gAppPath, "wedscripts"), "My Scripts");
}

NewScriptTarget PrepareNewScript(const std::string& fileName, const NewScriptTexts& texts) {
    auto& prompts = platform::Prompts();
    const auto refused = [&] {
        prompts.MsgBox(texts.refused, platform::vbCritical, texts.title);
        return NewScriptTarget{};
    };
    const std::string folder = MyScriptsFolder();
    if (fsx::CheckTarget(folder, fileName) != fsx::Target::Ok) return refused();
    fsx::MakeDir(folder);  // usually there already; a real failure shows when writing

    NewScriptTarget target{NewScriptTarget::Ready, fsx::JoinPath(folder, fileName)};
    const std::string existing = fsx::FindCaseInsensitive(folder, fileName);
    if (!existing.empty()) {
        // A folder, or a hidden or system file, is nothing to overwrite.
        if (!fsx::NormalFileExists(existing)) return refused();
        target.path = existing;
        if (prompts.MsgBox(texts.overwrite, platform::vbYesNo, texts.title) != platform::vbYes)
            return {NewScriptTarget::Declined, {}};
    }
    return target;
}

bool WriteNewScript(const NewScriptTarget& target, const std::vector<std::string>& lines,
                    const NewScriptTexts& texts) {
    if (target.status == NewScriptTarget::Ready && fsx::WriteLinesAtomic(target.path, lines)) return true;
    platform::Prompts().MsgBox(texts.writeFailed, platform::vbCritical, texts.title);
    return false;
}

}  // namespace myscripts
