// The three global hotkeys (speech, screenshot, edit box), the screenshot
// options and the edit box's glue: program-wide values read at start-up with
// their defaults, matched against WM_HOTKEY, and written back by the hotkey
// dialog's OK.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

inline constexpr std::int32_t kKeyF1 = 112;
inline constexpr std::int32_t kKeyF12 = 123;
// RegisterHotKey's modifier bits.
inline constexpr unsigned kModAlt = 1, kModControl = 2, kModShift = 4;

struct Hotkey {
    bool on = false;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    std::int32_t key = kKeyF12;  // a virtual-key code, F1 to F12

    unsigned Mask() const;
    // Key and modifiers exactly, and only while the hotkey is on.
    bool Matches(unsigned keyCode, unsigned modifiers) const;
    bool operator==(const Hotkey&) const = default;
};

// Registration and dispatch go in this order.
enum class HotkeyKind { Speech = 0, Screenshot = 1, EditBox = 2 };
inline constexpr HotkeyKind kHotkeyKinds[] = {HotkeyKind::Speech, HotkeyKind::Screenshot, HotkeyKind::EditBox};

inline Hotkey gSpeechHotkey;
inline Hotkey gShotHotkey;
inline Hotkey gEditHotkey;
Hotkey& HotkeyOf(HotkeyKind kind);
// "speech", "screenshot", "edit box".
const char* HotkeyName(HotkeyKind kind);
// "Ctrl+Alt+Shift+F5".
std::string Describe(const Hotkey& h);

// Screenshot options and the edit box's glue.
inline bool gShotLabel = true;
inline bool gShotNames = true;
inline bool gShotDate = true;
inline bool gShotComment = false;
inline std::string gShotCommentText = "Vevezizav";
inline std::string gShotBaseName = "VWKSS";
inline std::int16_t gShotLabelPos = 0;  // 0 top left .. 3 bottom right; -1 no label
inline std::uint32_t gShotTextColor = 65535;
inline bool gShotPreview = false;
inline bool gShotNoBorder = false;
inline bool gEditSticky = true;

// The hotkeys a WM_HOTKEY's lParam (key in the high word, modifiers in the
// low word) asks for, in dispatch order; two hotkeys on one combination both run.
std::vector<HotkeyKind> MatchHotkeys(std::uint32_t lParam);

// "Edit Box" / "Sticky".
void ReadEditBoxSticky();
// Sections "Hotkey", "Edit Box" and "Screenshot". A stored key that is not
// F1 to F12 reads as F12: a damaged value must not grab an ordinary key.
void ReadHotkeyAndScreenshotSettings();
// All of them back, in the dialog's order (not the edit box's position).
void WriteHotkeyAndScreenshotSettings();

// One hotkey as the dialog shows it: its boxes and the key list's position
// (-1 when nothing is selected).
struct KeyChoice {
    bool on = false, ctrl = false, alt = false, shift = false;
    int position = -1;
};
// The message for the first pair of enabled hotkeys on one combination, in
// the order speech/screenshot, speech/edit box, screenshot/edit box.
std::optional<std::string> ConflictMessage(const KeyChoice& speech, const KeyChoice& shot, const KeyChoice& edit);

}  // namespace tools
