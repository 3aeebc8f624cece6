// The "Options" settings of the main window: how each stored text is read
// (through the shared whole-number and flag rules), the limits and clamping
// applied to them, and the values written back at shut-down. Damaged or out-of-range
// values never fail: they read as the rules below say.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace optionsettings {

// 1000..30000 ms.
std::int32_t ReadSpeechInterval(std::string_view stored);

// A saved window position: raised to 0, then lowered to screen - window, so a
// window larger than the screen ends flush with the far edge (negative).
std::int32_t ClampPosition(std::int32_t position, double screenSize, double windowSize);

// The main window's "Options": what the load reads and the unload writes.
struct Options {
    std::int32_t x = 0, y = 0;  // whole numbers, not yet clamped
    bool onTop = true;
    bool vertical = false;
    bool popup = true;
    bool autoterminate = true;
    bool skipEmote = false;
    bool skipParty = false;
    std::string lastScript;
    std::int32_t indexX = 0, indexY = 0;  // likewise
    bool indexVisible = true;
    std::int32_t speechInterval = 5000;
    std::string lastInstalledVersion;
};

// How a key's text becomes its field.
enum class Reading { Text, Flag, WholeFlag, Whole, SpeechInterval };

// One key of the section: its name, the text read when it is missing, how it
// is read, its field, and whether the unload writes it (flags as "1" or "0",
// numbers in decimal, texts as they are).
struct OptionKey {
    const char* name;
    const char* def;
    Reading reading;
    std::variant<bool Options::*, std::int32_t Options::*, std::string Options::*> field;
    bool written;
};

// Every key, in the order the unload writes them.
const std::vector<OptionKey>& OptionKeys();

using Reader = std::function<std::string(const std::string& key, const std::string& def)>;
Options ReadOptions(const Reader& get);

// False when the store refused the value.
using Writer = std::function<bool(const std::string& key, const std::string& value)>;
// Every write is tried; a refused one does not stop the others.
void WriteOptions(const Options& o, const Writer& put);

}  // namespace optionsettings
