#include "mainwindow/options_settings.h"

#include <cmath>
#include <limits>

#include "base/text.h"

namespace optionsettings {

std::int32_t ReadWhole(std::string_view text) { return ToInt32(text::Val(text)); }

std::int32_t ToInt32(double v) {
    std::int32_t out = 0;
    if (text::RoundToInt32(v, out)) return out;
    if (std::isnan(v)) return 0;
    return v > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

bool ReadFlag(std::string_view text) {
    const double v = text::Val(text);
    return v != 0 && !std::isnan(v);
}

bool ReadWholeFlag(std::string_view text) { return ReadWhole(text) != 0; }

std::int16_t ToInt16(double v) {
    std::int16_t out = 0;
    if (text::RoundToInt16(v, out)) return out;
    if (std::isnan(v)) return 0;
    return v > 0 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int16_t>::min();
}

std::int32_t ReadSpeechInterval(std::string_view text) {
    std::int32_t v = ReadWhole(text);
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

StartupOptions ReadStartupOptions(const Reader& get) {
    StartupOptions o;
    o.lastInstalledVersion = get("Last Installed Version", "");
    o.lastScript = get("Last Script", "");
    o.speechInterval = ReadSpeechInterval(get("Speech Interval", "5000"));
    o.onTop = ReadFlag(get("On Top", "1"));
    o.vertical = ReadFlag(get("Vertical Layout", "0"));
    o.popup = ReadFlag(get("Popup Messages", "1"));
    o.autoterminate = ReadFlag(get("Autoterminate Pending Speech", "1"));
    o.skipEmote = ReadFlag(get("Skip Emote", "0"));
    o.skipParty = ReadFlag(get("Skip Party Commands", "0"));
    o.x = ReadWhole(get("X Position", "0"));
    o.y = ReadWhole(get("Y Position", "0"));
    o.indexX = ReadWhole(get("Index X Position", "0"));
    o.indexY = ReadWhole(get("Index Y Position", "0"));
    o.indexVisible = ReadWholeFlag(get("Index Visible", "1"));
    return o;
}

void WriteShutdownOptions(const ShutdownOptions& o, const Writer& put) {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    auto tryPut = [&](const char* key, const std::string& value) {
        try {
            put(key, value);
        } catch (...) {
            // Every step of the shut-down runs even when one fails.
        }
    };
    tryPut("X Position", std::to_string(o.x));
    tryPut("Y Position", std::to_string(o.y));
    tryPut("On Top", flag(o.onTop));
    tryPut("Vertical Layout", flag(o.vertical));
    tryPut("Popup Messages", flag(o.popup));
    tryPut("Autoterminate Pending Speech", flag(o.autoterminate));
    tryPut("Skip Emote", flag(o.skipEmote));
    tryPut("Skip Party Commands", flag(o.skipParty));
    tryPut("Last Script", o.lastScript);
    tryPut("Index X Position", std::to_string(o.indexX));
    tryPut("Index Y Position", std::to_string(o.indexY));
    tryPut("Index Visible", flag(o.indexVisible));
}

}  // namespace optionsettings
