#include <gtest/gtest.h>

#include <vector>

#include "doubles/doubles.h"
#include "tools/hotkey_settings.h"

using namespace tools;

namespace {

std::uint32_t LParam(unsigned key, unsigned modifiers) { return (key << 16) | modifiers; }

struct Reset {
    Reset() { gSpeechHotkey = gShotHotkey = gEditHotkey = Hotkey{}; }
    ~Reset() { gSpeechHotkey = gShotHotkey = gEditHotkey = Hotkey{}; }
};

}  // namespace

TEST(HotkeyMatch, KeyModifiersAndEnabledFlags) {
    Reset r;
    const Hotkey ctrlShiftF5{.on = true, .ctrl = true, .shift = true, .key = 116};
    const Hotkey offF5{.on = false, .key = 116};
    struct Case {
        Hotkey speech, shot, edit;
        std::uint32_t lParam;
        std::vector<HotkeyKind> expected;
    } cases[] = {
        // Defaults: all off on bare F12, nothing answers.
        {{}, {}, {}, LParam(123, 0), {}},
        {ctrlShiftF5, {}, {}, LParam(116, 6), {HotkeyKind::Speech}},
        {ctrlShiftF5, {}, {}, LParam(116, 2), {}},   // Shift missing
        {ctrlShiftF5, {}, {}, LParam(116, 14), {}},  // Windows key too
        {ctrlShiftF5, {}, {}, LParam(117, 6), {}},
        // A disabled hotkey is not answered even on its own combination.
        {offF5, ctrlShiftF5, {}, LParam(116, 0), {}},
        {{}, {.on = true, .alt = true, .key = 112}, {}, LParam(112, 1), {HotkeyKind::Screenshot}},
        // Two enabled hotkeys on one combination both run, in dispatch order.
        {{}, {.on = true, .key = 120}, {.on = true, .key = 120}, LParam(120, 0),
         {HotkeyKind::Screenshot, HotkeyKind::EditBox}},
        {{.on = true, .key = 120}, {.on = true, .key = 120}, {.on = true, .key = 120}, LParam(120, 0),
         {HotkeyKind::Speech, HotkeyKind::Screenshot, HotkeyKind::EditBox}},
    };
    for (const Case& c : cases) {
        gSpeechHotkey = c.speech;
        gShotHotkey = c.shot;
        gEditHotkey = c.edit;
        EXPECT_EQ(MatchHotkeys(c.lParam), c.expected) << std::hex << c.lParam;
    }
    EXPECT_EQ(ctrlShiftF5.Mask(), 6u);
    EXPECT_EQ((Hotkey{.ctrl = true, .alt = true, .shift = true}.Mask()), 7u);
    EXPECT_EQ(Describe(Hotkey{.ctrl = true, .alt = true, .shift = true, .key = 116}), "Ctrl+Alt+Shift+F5");
    EXPECT_EQ(Describe(Hotkey{}), "F12");
}

TEST(HotkeyConflicts, OnlyEnabledPairsOnTheSameCombinationInPairOrder) {
    const std::string speechShot =
        "You have configured the same hotkey for both the speech command and the screenshot command. Please "
        "change your selection as they must be different.";
    const std::string speechEdit =
        "You have configured the same hotkey for both the speech command and the edit box command. Please "
        "change your selection as they must be different.";
    const std::string shotEdit =
        "You have configured the same hotkey for both the screenshot command and the edit box command. Please "
        "change your selection as they must be different.";
    const KeyChoice f12{.on = true, .position = 11};
    const KeyChoice ctrlF5{.on = true, .ctrl = true, .position = 4};
    const KeyChoice f5{.on = true, .position = 4};
    const KeyChoice offF12{.on = false, .position = 11};
    const KeyChoice none{.on = true, .position = -1};
    struct Case {
        KeyChoice speech, shot, edit;
        std::optional<std::string> expected;
    } cases[] = {
        {f12, f12, offF12, speechShot},
        {f12, offF12, f12, speechEdit},
        {offF12, f12, f12, shotEdit},
        {f12, f12, f12, speechShot},  // the first pair wins
        {ctrlF5, f5, offF12, std::nullopt},
        {offF12, offF12, offF12, std::nullopt},
        {f12, offF12, offF12, std::nullopt},
        {none, none, offF12, speechShot},  // two lists without selection count as one position
        {{.on = true, .alt = true, .position = 0}, {.on = true, .shift = true, .position = 0}, offF12, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ConflictMessage(c.speech, c.shot, c.edit), c.expected);
}

TEST(HotkeySettings, DefaultsDamagedValuesAndTheWrittenOrder) {
    Reset r;
    doubles::FakeServices fx;
    ReadEditBoxSticky();
    ReadHotkeyAndScreenshotSettings();
    EXPECT_EQ(gSpeechHotkey, Hotkey{});
    EXPECT_EQ(gShotHotkey, Hotkey{});
    EXPECT_EQ(gEditHotkey, Hotkey{});
    EXPECT_TRUE(gEditSticky);
    EXPECT_TRUE(gShotLabel && gShotNames && gShotDate);
    EXPECT_FALSE(gShotComment || gShotPreview || gShotNoBorder);
    EXPECT_EQ(gShotCommentText, "Vevezizav");
    EXPECT_EQ(gShotBaseName, "VWKSS");
    EXPECT_EQ(gShotLabelPos, 0);
    EXPECT_EQ(gShotTextColor, 65535u);

    fx.settings.Set("Hotkey", "Enabled", "0.6");  // whole number 1
    fx.settings.Set("Hotkey", "Control", "0.5");  // halves go to even: 0
    fx.settings.Set("Hotkey", "Shift", "yes");    // no number: 0
    fx.settings.Set("Hotkey", "Alt", "-1");
    fx.settings.Set("Hotkey", "Key", "116");
    fx.settings.Set("Edit Box", "Enabled", "1");
    fx.settings.Set("Edit Box", "Key", "65");  // the A key: never grabbed
    fx.settings.Set("Edit Box", "Sticky", "0");
    fx.settings.Set("Screenshot", "Hotkey Enabled", "1");
    fx.settings.Set("Screenshot", "Key", "F5");  // not a number
    fx.settings.Set("Screenshot", "Label Position", "7");
    fx.settings.Set("Screenshot", "Text Color", "255");
    fx.settings.Set("Screenshot", "Base FileName", "  Wed ");
    ReadEditBoxSticky();
    ReadHotkeyAndScreenshotSettings();
    EXPECT_EQ(gSpeechHotkey, (Hotkey{.on = true, .alt = true, .key = 116}));
    EXPECT_EQ(gEditHotkey, (Hotkey{.on = true, .key = 123}));
    EXPECT_EQ(gShotHotkey, (Hotkey{.on = true, .key = 123}));
    EXPECT_FALSE(gEditSticky);
    EXPECT_EQ(gShotLabelPos, 7);
    EXPECT_EQ(gShotTextColor, 255u);
    EXPECT_EQ(gShotBaseName, "  Wed ");  // texts as stored

    fx.settings.writes.clear();
    WriteHotkeyAndScreenshotSettings();
    std::vector<std::string> written;
    for (auto& [app, section, key, value] : fx.settings.writes) written.push_back(section + "/" + key + "=" + value);
    const std::vector<std::string> expected = {
        "Hotkey/Enabled=1",        "Hotkey/Control=0",
        "Hotkey/Alt=1",            "Hotkey/Shift=0",
        "Hotkey/Key=116",          "Edit Box/Enabled=1",
        "Edit Box/Control=0",      "Edit Box/Alt=0",
        "Edit Box/Shift=0",        "Edit Box/Key=123",
        "Screenshot/Hotkey Enabled=1", "Screenshot/Control=0",
        "Screenshot/Alt=0",        "Screenshot/Shift=0",
        "Screenshot/Key=123",      "Screenshot/Include Label=1",
        "Screenshot/Include Names=1", "Screenshot/Include Date=1",
        "Screenshot/Include Vevezizav=0", "Screenshot/Vevezizav Name=Vevezizav",
        "Screenshot/Label Position=7", "Screenshot/Base FileName=  Wed ",
        "Screenshot/Text Color=255", "Screenshot/Show Preview=0",
        "Screenshot/Remove Border=0", "Edit Box/Sticky=0",
    };
    EXPECT_EQ(written, expected);
}
