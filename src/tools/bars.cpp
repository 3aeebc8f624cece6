#include "tools/bars.h"

#include "base/text.h"
#include "mainwindow/speech_rules.h"
#include "platform/fs.h"

namespace bars {

namespace {

constexpr std::array<const char*, kButtons> kDefaults = {
    ": smiles", ": grins", ": cough", ": clears throat", ": looks around",
    ": claps", ": applauds", ": smiles broadly", ": Ahemm", "Congratulations!",
};

// The tools' lead-in is a plain wait that processes nothing.
constexpr unsigned kLeadInMs = 100;

}  // namespace

std::string ButtonKey(int k) { return "Button " + std::to_string(k); }

const char* DefaultButtonText(int k) { return kDefaults.at(static_cast<std::size_t>(k)); }

bool ReadButtonFile(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    if (!fsx::ReadTextLines(path, lines)) return false;
    if (lines.size() > static_cast<std::size_t>(kButtons)) lines.resize(kButtons);
    return true;
}

bool WriteButtonFile(const std::string& path, const std::array<std::string, kButtons>& captions) {
    return fsx::WriteLinesAtomic(path, std::vector<std::string>(captions.begin(), captions.end()));
}

std::vector<std::string> ReadGestures(const std::string& path) {
    std::vector<std::string> lines;
    if (!fsx::ReadTextLines(path, lines)) return {};
    if (lines.size() > static_cast<std::size_t>(kGestures)) lines.resize(kGestures);
    for (auto& l : lines) l = text::Trim(l);
    return lines;
}

std::string ButtonText(const std::string& caption) { return caption + " "; }

modSpeech::SendOptions ButtonSend(const std::string& text, bool autoTerminate) {
    modSpeech::SendOptions o;
    o.leadingEnter = speechrules::NeedsLeadingEnter(text, autoTerminate);
    o.leadInMs = kLeadInMs;
    return o;
}

std::string GestureText(const std::string& caption) { return "`" + caption; }

modSpeech::SendOptions GestureSend(bool autoTerminate) {
    modSpeech::SendOptions o;
    o.only3D = true;
    o.leadingEnter = autoTerminate;
    o.leadInMs = kLeadInMs;
    return o;
}

}  // namespace bars
