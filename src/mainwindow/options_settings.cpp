#include "mainwindow/options_settings.h"

#include "base/text.h"

namespace optionsettings {

std::int32_t ReadSpeechInterval(std::string_view stored) {
    std::int32_t v = text::ReadWhole(stored);
    if (v < 1000) v = 1000;
    if (v > 30000) v = 30000;
    return v;
}

std::int32_t ClampPosition(std::int32_t position, double screenSize, double windowSize) {
    double x = position;
    if (x < 0) x = 0;
    const double limit = screenSize - windowSize;
    if (x > limit) x = limit;
    std::int32_t out = 0;
    if (text::RoundToInt32(x, out)) return out;
    return 0;
}

const std::vector<OptionKey>& OptionKeys() {
    static const std::vector<OptionKey> keys = {
        {"X Position", "0", Reading::Whole, &Options::x, true},
        {"Y Position", "0", Reading::Whole, &Options::y, true},
        {"On Top", "1", Reading::Flag, &Options::onTop, true},
        {"Vertical Layout", "0", Reading::Flag, &Options::vertical, true},
        {"Popup Messages", "1", Reading::Flag, &Options::popup, true},
        {"Autoterminate Pending Speech", "1", Reading::Flag, &Options::autoterminate, true},
        {"Skip Emote", "0", Reading::Flag, &Options::skipEmote, true},
        {"Skip Party Commands", "0", Reading::Flag, &Options::skipParty, true},
        {"Last Script", "", Reading::Text, &Options::lastScript, true},
        {"Index X Position", "0", Reading::Whole, &Options::indexX, true},
        {"Index Y Position", "0", Reading::Whole, &Options::indexY, true},
        {"Index Visible", "1", Reading::WholeFlag, &Options::indexVisible, true},
        // Written elsewhere: by the unattended-speech dialog and the welcome window.
        {"Speech Interval", "5000", Reading::SpeechInterval, &Options::speechInterval, false},
        {"Last Installed Version", "", Reading::Text, &Options::lastInstalledVersion, false},
    };
    return keys;
}

Options ReadOptions(const Reader& get) {
    Options o;
    for (const OptionKey& k : OptionKeys()) {
        const std::string stored = get(k.name, k.def);
        if (auto flag = std::get_if<bool Options::*>(&k.field))
            o.**flag = k.reading == Reading::WholeFlag ? text::ReadWholeFlag(stored) : text::ReadFlag(stored);
        else if (auto whole = std::get_if<std::int32_t Options::*>(&k.field))
            o.**whole = k.reading == Reading::SpeechInterval ? ReadSpeechInterval(stored) : text::ReadWhole(stored);
        else
            o.*std::get<std::string Options::*>(k.field) = stored;
    }
    return o;
}

namespace {
std::string TextOf(const Options& o, const OptionKey& k) {
    if (auto flag = std::get_if<bool Options::*>(&k.field)) return std::string(o.**flag ? "1" : "0");
    if (auto whole = std::get_if<std::int32_t Options::*>(&k.field)) return std::to_string(o.**whole);
    return o.*std::get<std::string Options::*>(k.field);
}
}  // namespace

void WriteOptions(const Options& o, const Writer& put) {
    for (const OptionKey& k : OptionKeys())
        if (k.written) put(k.name, TextOf(o, k));  // a refused write leaves the others to be tried
}

}  // namespace optionsettings
