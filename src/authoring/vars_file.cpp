#include "authoring/vars_file.h"

#include "model/modMain.h"
#include "platform/fs.h"

namespace varsfile {

bool NameAllowed(std::string_view name) { return name.find('=') == std::string_view::npos; }

bool ValueAllowed(std::string_view value) { return value.find('#') == std::string_view::npos; }

std::vector<std::string> Lines(const CustVars& vars) {
    std::vector<std::string> lines;
    std::int32_t position = 0;
    for (const CustVar& v : vars)
        if (++position > 2) lines.push_back(v.VarName + "=" + v.VarValue);
    return lines;
}

std::string FilePath() {
    const std::string existing = fsx::FindCaseInsensitive(modMain::gAppPath, "VARS.TXT");
    return existing.empty() ? fsx::JoinPath(modMain::gAppPath, "VARS.TXT") : existing;
}

bool Write(const CustVars& vars) { return fsx::WriteLinesAtomic(FilePath(), Lines(vars)); }

}  // namespace varsfile
