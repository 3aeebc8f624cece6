#include "model/modScript.h"

#include <algorithm>
#include <new>

#include "base/text.h"
#include "model/modMain.h"
#include "platform/fs.h"
#include "platform/seam.h"

namespace modScript {

using text::ForEachLine;
using text::TrimView;

namespace {

constexpr std::int32_t kMaxDelay = 30000;

// The end of a load that cannot go on: no script, and the caller ends the program.
ScriptLoad Fatal(ScriptLoad load) {
    load.status = LoadStatus::Fatal;
    load.fileName.clear();
    load.rows = {};
    load.index.clear();
    load.notice = {"Error while reading Script file. Aborting execution.", platform::vbOKOnly | platform::vbCritical,
                   "Application error"};
    return load;
}

// The row text of a stripped line without its "$number$," delay prefix, and
// the delay; without a valid prefix the whole line and 0. The text is a part
// of line.
std::string_view CutDelayPrefix(std::string_view line, std::int32_t& delay) {
    delay = 0;
    if (line.size() < 2 || line[0] != '$') return line;
    std::size_t q = line.find('$', 1);
    if (q == std::string_view::npos || q + 1 >= line.size()) return line;
    std::string_view rest = TrimView(line.substr(q + 1));
    if (rest.empty() || rest[0] != ',') return line;
    double v = text::Val(line.substr(1, q - 1));
    std::int32_t d = 0;
    // A number beyond 32 bits is still far above or below the limits.
    if (!text::RoundToInt32(v, d)) d = v < 0 ? 0 : kMaxDelay;
    delay = std::clamp(d, 0, kMaxDelay);
    return TrimView(rest.substr(1));
}

}  // namespace

bool ScriptTitle(const std::string& path, std::string& title) {
    std::string name = fsx::FileNameOf(path);
    std::size_t p = text::IInStr(name, ".TXT");
    if (p == 0) return false;
    title = name.substr(0, p - 1);
    return true;
}

void SplitDelayPrefix(std::string& line, std::int32_t& delay) {
    std::string_view rest = CutDelayPrefix(line, delay);
    // The row text lies inside line: move it to the front in place.
    const auto from = static_cast<std::size_t>(rest.data() - line.data());
    const std::size_t count = rest.size();
    line.erase(0, from);
    line.resize(count);
}

bool ParseScript(std::string_view data, DuzavuzRows& rows, IndexEntries& index) {
    rows.reserve(std::min<std::size_t>(text::CountChar(data, '\r') + 1, kMaxScriptRows));
    bool tooLong = false;
    ForEachLine(data, [&](std::string_view raw) {
        if (tooLong) return;
        std::string_view t = TrimView(raw);
        if (t.empty()) return;
        std::int32_t delay = 0;
        const std::string_view line = CutDelayPrefix(t, delay);
        if (line.empty()) return;
        if (rows.Count() == kMaxScriptRows) {
            tooLong = true;
            return;
        }
        if (line[0] == '@' && line.size() > 3 && line[1] == '!')
            index.push_back({rows.Count() + 1, std::string(line.substr(2))});
        DuzavuzRow& row = rows.emplace_back();
        row.IndexPointer = index.Count();
        row.Delay = delay;
        row.OriginalText = line;
        row.IsComment = line[0] == '@' || line[0] == '&';
        row.WText = line;
    });
    return !tooLong;
}

ScriptLoad LoadScript(const std::string& path) {
    ScriptLoad load;
    const std::string actual = path.empty() ? std::string() : fsx::ResolveNormalFile(path);
    if (actual.empty()) return load;
    std::string title;
    if (!ScriptTitle(path, title)) return Fatal(std::move(load));
    load.title = title;
    bool fits = true;
    try {
        std::string data;
        if (fsx::ReadTextFile(actual, data) != fsx::ReadStatus::Ok) return Fatal(std::move(load));
        fits = ParseScript(data, load.rows, load.index);
    } catch (const std::bad_alloc&) {
        return Fatal(std::move(load));
    }
    if (!fits) {
        // Nothing of it is kept, so no Save As can write a cut copy.
        load.status = LoadStatus::TooManyRows;
        load.rows = {};
        load.index.clear();
        static_assert(kMaxScriptRows == 32767, "the message names the limit");
        load.notice = {"The script file " + path + " has more than 32,767 rows, the most a script may have. " +
                           "It was not loaded.",
                       platform::vbOKOnly | platform::vbExclamation, modMain::gAppTitle};
        return load;
    }
    load.status = LoadStatus::Loaded;
    load.fileName = path;
    return load;
}

void UseScript(ScriptLoad&& load) {
    gScript.Dirty = false;
    gScript.sFileName = std::move(load.fileName);
    gScript.Rows = std::move(load.rows);
    if (load.title) gScript.LanguageString = std::move(*load.title);
    if (load.status != LoadStatus::Loaded) return;
    gIndexEntries = std::move(load.index);
    gScript.CurrentRow = 0;
}

bool ParseCustomVariables(std::string_view data, CustVars& vars, std::vector<Notice>& notices) {
    bool pending = false;
    ForEachLine(data, [&](std::string_view raw) {
        std::string_view t = TrimView(raw);
        std::size_t eq = t.find('=');
        if (t.empty() || eq == std::string_view::npos || eq == 0) return;
        std::string name(TrimView(t.substr(0, eq)));
        std::string value(TrimView(t.substr(eq + 1)));
        CustVar* existing = vars.Item(name);
        if (!existing) pending = true;
        if (value.find('#') != std::string::npos) {
            notices.push_back({"Error: the '" + name + "' variables contains  the '#' character.\n"
                               "The variable won't be added to the list.",
                               platform::vbOKOnly, modMain::gAppTitle});
        } else if (!existing) {
            pending = false;
            vars.Add(name, value, name);
        } else {
            existing->VarValue = value;
            notices.push_back({"Warning! Duplicate definition overrides variable " + name,
                               platform::vbOKOnly | platform::vbInformation, modMain::gAppTitle});
        }
    });
    return pending;
}

std::vector<Notice> LoadCustomVariables(const std::string& groom, const std::string& bride) {
    auto vars = std::make_shared<CustVars>();
    vars->Add("groom", groom, "groom");
    vars->Add("bride", bride, "bride");
    gCustomVars = vars;
    std::vector<Notice> notices;
    const std::string path = fsx::ResolvePath(fsx::JoinPath(modMain::gAppPath, "Vars.txt"));
    if (path.empty()) return notices;
    std::string data;
    const fsx::ReadStatus status = fsx::ReadTextFile(path, data);
    if (status == fsx::ReadStatus::OpenFailed) return notices;
    bool pending = ParseCustomVariables(data, *vars, notices);
    if (status != fsx::ReadStatus::Ok) pending = true;
    if (pending)
        notices.push_back(
            {"Some errors were detected while loading custom variables. Please check your VARS.TXT file",
             platform::vbOKOnly | platform::vbInformation, modMain::gAppTitle});
    return notices;
}

void ExpandTextInto(std::string_view s, const CustVars& vars, std::string& out) {
    // Built by appending, so a row with many references stays linear; out
    // keeps its buffer, so re-expanding a script allocates little.
    out.clear();
    std::size_t copied = 0;
    std::size_t p1 = s.find('#');
    while (p1 != std::string_view::npos) {
        std::size_t p2 = s.find('#', p1 + 1);
        if (p2 == std::string_view::npos) break;
        if (const CustVar* v = vars.Item(s.substr(p1 + 1, p2 - p1 - 1))) {
            out.append(s.substr(copied, p1 - copied));
            out += v->VarValue;
            copied = p2 + 1;
        }
        p1 = s.find('#', p2 + 1);
    }
    out.append(s.substr(copied));
}

std::string ExpandText(std::string_view s, const CustVars& vars) {
    std::string out;
    ExpandTextInto(s, vars, out);
    return out;
}

void ExpandCustomVariables() {
    if (gScript.sFileName.empty()) return;
    static const CustVars kNone;
    const CustVars& vars = gCustomVars ? *gCustomVars : kNone;
    // Each text is built aside and copied at its exact size when it outgrows
    // the row's buffer: growing in place would double the buffer.
    std::string expanded;
    for (DuzavuzRow& row : gScript.Rows) {
        if (row.IsComment) {
            row.WText.assign(row.OriginalText);
            continue;
        }
        ExpandTextInto(row.OriginalText, vars, expanded);
        if (expanded.size() <= row.WText.capacity())
            row.WText.assign(expanded);
        else
            row.WText = std::string(expanded);
    }
}

void CheckLastUsedVersion() {
    const std::string s = platform::Settings().GetSetting("VOWLARK", "Options", "Last Used Version", "3.0.0");
    auto cut = [](std::string_view t, std::string_view& before, std::string_view& after) {
        std::size_t dot = t.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 >= t.size()) return false;
        before = t.substr(0, dot);
        after = t.substr(dot + 1);
        return true;
    };
    std::string_view a, rest, b, c;
    if (cut(s, a, rest) && cut(rest, b, c)) {
        std::int16_t na = 0, nb = 0, nc = 0;
        // A part beyond 16 bits cannot be a version this program wrote.
        bool fits = text::RoundToInt16(text::Val(a), na) && text::RoundToInt16(text::Val(b), nb) &&
                    text::RoundToInt16(text::Val(c), nc);
        if (!fits || s != std::to_string(na) + "." + std::to_string(nb) + "." + std::to_string(nc)) {
            platform::Prompts().MsgBox("Version Error", platform::vbOKOnly | platform::vbCritical,
                                       modMain::gAppTitle);
            return;
        }
        using namespace modMain;
        bool newer = kVersionMajor > na || (kVersionMajor == na && kVersionMinor > nb) ||
                     (kVersionMajor == na && kVersionMinor == nb && kVersionRevision > nc);
        if (!newer) return;
    }
    platform::Settings().SaveSetting(modMain::gAppName, "Options", "Last Used Version", modMain::VersionText());
}

}  // namespace modScript
