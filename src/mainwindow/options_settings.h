// The "Options" settings of the main window: how the stored texts are read
// (lenient numbers, halves to even, flags), the limits and clamping applied
// to them, and the values written back at shut-down. Damaged or out-of-range
// values never fail: they read as the rules below say.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace optionsettings {

// The number that begins the text as a whole number, halves to even;
// values beyond the 32-bit range saturate, a text without a number is 0.
std::int32_t ReadWhole(std::string_view text);
// A menu flag: on when the number read is not 0 (0.4 is on).
bool ReadFlag(std::string_view text);
// A flag read as a whole number: on when it is not 0 (0.4 and 0.5 are off).
bool ReadWholeFlag(std::string_view text);
// Rounded, halves to even, saturated into 32 or 16 bits (not a number: 0).
std::int32_t ToInt32(double v);
std::int16_t ToInt16(double v);

// 1000..30000 ms.
std::int32_t ReadSpeechInterval(std::string_view text);

// A saved window position: raised to 0, then lowered to screen - window, so a
// window larger than the screen ends flush with the far edge (negative).
std::int32_t ClampPosition(std::int32_t position, double screenSize, double windowSize);

// What the load reads from "Options" (keys and defaults of the section).
struct StartupOptions {
    bool onTop = true;
    bool vertical = false;
    bool popup = true;
    bool autoterminate = true;
    bool skipEmote = false;
    bool skipParty = false;
    std::string lastScript;
    std::int32_t speechInterval = 5000;
    std::int32_t x = 0, y = 0;             // whole numbers, not yet clamped
    std::int32_t indexX = 0, indexY = 0;   // likewise
    bool indexVisible = true;
    std::string lastInstalledVersion;
};

using Reader = std::function<std::string(const std::string& key, const std::string& def)>;
StartupOptions ReadStartupOptions(const Reader& get);

// What the unload writes, in its order.
struct ShutdownOptions {
    std::int32_t x = 0, y = 0;
    bool onTop = true, vertical = false, popup = true, autoterminate = true, skipEmote = false,
         skipParty = false;
    std::string lastScript;
    std::int32_t indexX = 0, indexY = 0;
    bool indexVisible = true;
};

using Writer = std::function<void(const std::string& key, const std::string& value)>;
// Every write is tried; a failing one does not stop the others.
void WriteShutdownOptions(const ShutdownOptions& o, const Writer& put);

}  // namespace optionsettings
