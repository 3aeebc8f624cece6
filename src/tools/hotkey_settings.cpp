#include "tools/hotkey_settings.h"

#include <functional>

#include "base/text.h"
#include "model/modMain.h"
#include "platform/seam.h"

namespace tools {

namespace {

std::string Get(const char* section, const char* key, const char* def) {
    return platform::Settings().GetSetting(modMain::gAppName, section, key, def);
}
void Put(const char* section, const char* key, const std::string& value) {
    platform::Settings().SaveSetting(modMain::gAppName, section, key, value);
}
bool Flag(const char* section, const char* key, const char* def) {
    return text::ReadWholeFlag(Get(section, key, def));
}
std::string FlagText(bool on) { return on ? "1" : "0"; }

bool IsFunctionKey(std::int32_t key) { return key >= kKeyF1 && key <= kKeyF12; }

// The five keys of one hotkey; the screenshot's enabled flag has a key of its own.
void ReadHotkey(Hotkey& h, const char* section, const char* enabledKey) {
    h.on = Flag(section, enabledKey, "0");
    h.ctrl = Flag(section, "Control", "0");
    h.alt = Flag(section, "Alt", "0");
    h.shift = Flag(section, "Shift", "0");
    const std::int32_t key = text::ReadWhole(Get(section, "Key", "123"));
    h.key = IsFunctionKey(key) ? key : kKeyF12;
}
void WriteHotkey(const Hotkey& h, const char* section, const char* enabledKey) {
    Put(section, enabledKey, FlagText(h.on));
    Put(section, "Control", FlagText(h.ctrl));
    Put(section, "Alt", FlagText(h.alt));
    Put(section, "Shift", FlagText(h.shift));
    Put(section, "Key", std::to_string(h.key));
}

bool SameCombination(const KeyChoice& a, const KeyChoice& b) {
    return a.on && b.on && a.position == b.position && a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt;
}

}  // namespace

unsigned Hotkey::Mask() const { return (alt ? kModAlt : 0) | (ctrl ? kModControl : 0) | (shift ? kModShift : 0); }

bool Hotkey::Matches(unsigned keyCode, unsigned modifiers) const {
    return on && static_cast<std::int64_t>(keyCode) == key && modifiers == Mask();
}

Hotkey& HotkeyOf(HotkeyKind kind) {
    switch (kind) {
        case HotkeyKind::Speech:
            return gSpeechHotkey;
        case HotkeyKind::Screenshot:
            return gShotHotkey;
        case HotkeyKind::EditBox:
            break;
    }
    return gEditHotkey;
}

const char* HotkeyName(HotkeyKind kind) {
    switch (kind) {
        case HotkeyKind::Speech:
            return "speech";
        case HotkeyKind::Screenshot:
            return "screenshot";
        case HotkeyKind::EditBox:
            break;
    }
    return "edit box";
}

std::string Describe(const Hotkey& h) {
    std::string s;
    if (h.ctrl) s += "Ctrl+";
    if (h.alt) s += "Alt+";
    if (h.shift) s += "Shift+";
    return s + (IsFunctionKey(h.key) ? std::string("F") + std::to_string(h.key - kKeyF1 + 1) : std::string("key ") + std::to_string(h.key));
}

std::vector<HotkeyKind> MatchHotkeys(std::uint32_t lParam) {
    const unsigned key = lParam >> 16;
    const unsigned modifiers = lParam & 0xFFFF;
    std::vector<HotkeyKind> hits;
    for (HotkeyKind k : kHotkeyKinds)
        if (HotkeyOf(k).Matches(key, modifiers)) hits.push_back(k);
    return hits;
}

void ReadEditBoxSticky() { gEditSticky = Flag("Edit Box", "Sticky", "1"); }

void ReadHotkeyAndScreenshotSettings() {
    ReadHotkey(gSpeechHotkey, "Hotkey", "Enabled");
    ReadHotkey(gEditHotkey, "Edit Box", "Enabled");
    ReadHotkey(gShotHotkey, "Screenshot", "Hotkey Enabled");
    gShotLabel = Flag("Screenshot", "Include Label", "1");
    gShotPreview = Flag("Screenshot", "Show Preview", "0");
    gShotNoBorder = Flag("Screenshot", "Remove Border", "0");
    gShotNames = Flag("Screenshot", "Include Names", "1");
    gShotDate = Flag("Screenshot", "Include Date", "1");
    gShotComment = Flag("Screenshot", "Include Vevezizav", "0");
    gShotCommentText = Get("Screenshot", "Vevezizav Name", "Vevezizav");
    gShotBaseName = Get("Screenshot", "Base FileName", "VWKSS");
    gShotLabelPos = text::ToInt16(text::Val(Get("Screenshot", "Label Position", "0")));
    gShotTextColor = static_cast<std::uint32_t>(text::ReadWhole(Get("Screenshot", "Text Color", "65535")));
}

void WriteHotkeyAndScreenshotSettings() {
    WriteHotkey(gSpeechHotkey, "Hotkey", "Enabled");
    WriteHotkey(gEditHotkey, "Edit Box", "Enabled");
    WriteHotkey(gShotHotkey, "Screenshot", "Hotkey Enabled");
    Put("Screenshot", "Include Label", FlagText(gShotLabel));
    Put("Screenshot", "Include Names", FlagText(gShotNames));
    Put("Screenshot", "Include Date", FlagText(gShotDate));
    Put("Screenshot", "Include Vevezizav", FlagText(gShotComment));
    Put("Screenshot", "Vevezizav Name", gShotCommentText);
    Put("Screenshot", "Label Position", std::to_string(gShotLabelPos));
    Put("Screenshot", "Base FileName", gShotBaseName);
    Put("Screenshot", "Text Color", std::to_string(static_cast<std::int32_t>(gShotTextColor)));
    Put("Screenshot", "Show Preview", FlagText(gShotPreview));
    Put("Screenshot", "Remove Border", FlagText(gShotNoBorder));
    Put("Edit Box", "Sticky", FlagText(gEditSticky));
}

std::optional<std::string> ConflictMessage(const KeyChoice& speech, const KeyChoice& shot, const KeyChoice& edit) {
    auto text = [](const char* a, const char* b) {
        return std::string("You have configured the same hotkey for both the ") + a + " command and the " + b +
               " command. Please change your selection as they must be different.";
    };
    if (SameCombination(speech, shot)) return text("speech", "screenshot");
    if (SameCombination(speech, edit)) return text("speech", "edit box");
    if (SameCombination(shot, edit)) return text("screenshot", "edit box");
    return std::nullopt;
}

}  // namespace tools
