#include "mainwindow/speech_rules.h"

#include "base/text.h"

namespace speechrules {

using text::IEquals;
using text::InStr;
using text::Left;
using text::Mid;
using text::StartsWith;
using text::Trim;
using text::UCase;

std::string PrepareSentence(const SentenceInput& in, const CustVars& dynamicVars) {
    const std::string p = Trim(in.prefix);
    std::string leadIn = !p.empty() ? p + " " : (in.yell ? "! " : "");
    if (!in.marked || in.isComment) return "";
    std::string t = in.wtext;
    // The row's own single character is never sent.
    if (t.size() < 2) return leadIn;
    if (StartsWith(t, "~") || StartsWith(t, "/")) return ExpandVariables(t, dynamicVars);
    if (leadIn == "! " && t.size() >= 3 &&
        (StartsWith(t, "; ") || StartsWith(t, ": ") || StartsWith(t, "! "))) {
        // The row already carries its own marker: keep one, not two.
        if (p.empty())
            leadIn.clear();
        else
            t = t.substr(2);
    }
    return leadIn + ExpandVariables(t, dynamicVars);
}

std::string ExpandVariables(const std::string& in, const CustVars& dynamicVars) {
    if (dynamicVars.Count() == 0) return in;
    std::string s = in;
    std::size_t position = 1;
    for (;;) {
        const std::size_t p1 = InStr(position, s, "#");
        if (p1 == 0) break;
        const std::size_t p2 = InStr(p1 + 1, s, "#");
        if (p2 == 0 || p2 == p1 + 1) break;
        const std::string name = Trim(Mid(s, p1 + 1, p2 - p1 - 1));
        std::string replacement = "#" + name + "#";
        for (const CustVar& v : dynamicVars) {
            if (IEquals(v.VarName, name)) {
                replacement = v.VarValue;
                break;
            }
        }
        s = Left(s, p1 - 1) + replacement + Mid(s, p2 + 1);
        position = p1 + replacement.size();
    }
    return s;
}

Command ParseCommand(const std::string& originalText) {
    Command cmd;
    cmd.text = originalText.size() > 1 ? Trim(std::string_view(originalText).substr(1)) : std::string();
    const std::string& c = cmd.text;
    const std::string upper = UCase(c);
    if (upper == "{T0}") {
        cmd.kind = CommandKind::TranslationOff;
    } else if (upper == "{T1}") {
        cmd.kind = CommandKind::TranslationOn;
    } else if (upper == "{SS}") {
        cmd.kind = CommandKind::Screenshot;
    } else if (c.size() >= 4 && c.front() == '{' && c.back() == '}') {
        const std::string k = c.substr(1, c.size() - 2);
        if (k.size() >= 4 && UCase(k.substr(0, 3)) == "DEF") {
            const std::string r = k.substr(3);
            const std::size_t p = InStr(r, ",");
            if (p < 2 || p >= r.size()) {
                cmd.kind = CommandKind::DefineSyntax;
            } else {
                cmd.kind = CommandKind::Define;
                cmd.name = UCase(Trim(Left(r, p - 1)));
                cmd.value = Trim(Mid(r, p + 1));
            }
        } else if (k.size() > 5 && UCase(k.substr(0, 5)) == "UNDEF") {
            cmd.name = UCase(Trim(k.substr(5)));
            cmd.kind = cmd.name.empty() ? CommandKind::UndefineNoName : CommandKind::Undefine;
        }
    }
    return cmd;
}

std::string CommandError(const Command& c) {
    switch (c.kind) {
        case CommandKind::DefineSyntax:
            return "Syntax error in !def command: " + c.text;
        case CommandKind::UndefineNoName:
            return "Invalid variable name in !undef command: " + c.text;
        default:
            return "";
    }
}

namespace {
std::int32_t FindByUpperName(const CustVars& vars, const std::string& upperName) {
    std::int32_t position = 0;
    for (const CustVar& v : vars) {
        ++position;
        if (UCase(v.VarName) == upperName) return position;
    }
    return 0;
}
}  // namespace

std::string ApplyToVariables(const Command& c, CustVars& dynamicVars) {
    if (c.kind == CommandKind::Define) {
        if (std::int32_t at = FindByUpperName(dynamicVars, c.name)) {
            dynamicVars.Item(at)->VarValue = c.value;
        } else {
            try {
                dynamicVars.Add(c.name, c.value, c.name);
            } catch (const model::CollectionError&) {
                // A key held under another spelling of the name: the command
                // does nothing rather than stop the walk.
            }
        }
    } else if (c.kind == CommandKind::Undefine) {
        if (std::int32_t at = FindByUpperName(dynamicVars, c.name)) dynamicVars.Remove(at);
    }
    return CommandError(c);
}

WalkResult WalkToNextRow(WalkHost& host, int current) {
    WalkResult result;
    const int n = host.LineCount();
    if (n <= 0) {
        result.empty = true;
        return result;
    }
    int i = current < -1 ? -1 : current;
    for (;;) {
        i = static_cast<int>((static_cast<long long>(i) + 1) % n);
        const WalkLine line = host.Line(i);
        if (line.isComment && host.PopupMessages() && StartsWith(line.wtext, "&"))
            host.ShowMessage(line.wtext.substr(1));
        // The first row is taken whatever it holds; its commands never run.
        if (i == 0) break;
        if (line.isComment) {
            host.RunCommand(i);
            continue;
        }
        if (!line.selected) continue;
        const bool skipped = line.wtext.size() >= 2 &&
                             ((host.SkipParty() && StartsWith(line.wtext, "/")) ||
                              (host.SkipEmote() && StartsWith(line.wtext, ":")));
        if (!skipped) break;
    }
    result.line = i;
    result.wrapped = (i == 0);
    return result;
}

std::int32_t LearnedDelay(std::uint32_t lineTicks, std::uint32_t learnStartTicks) {
    const std::uint64_t pause = static_cast<std::uint32_t>(lineTicks - learnStartTicks);
    const std::uint64_t d = (pause + 100) / 200 * 200;
    return d > 30000 ? 30000 : static_cast<std::int32_t>(d);
}

bool NeedsLeadingEnter(const std::string& line, bool autoterminate) {
    return autoterminate || StartsWith(line, "/");
}

}  // namespace speechrules
