// The real program's global hotkeys pressed from outside: the speech hotkey
// as keyboard input speaks the next line into the stand-in, and the edit
// box opened by its hotkey types a line written into it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/e2e.h"
#include "common/vowlark.h"

namespace {

TEST(HotkeysEndToEnd, SpeechHotkeySpeaksAndTheEditBoxHotkeyTypesItsLine) {
    const std::string dir = vwk::MakeTempDir("hotkeys");
    vwk::FreshSettings(vwk::CopyFixture("three.txt", dir, "Three.txt"));
    e2e::WriteSetting("Options", "Autoterminate Pending Speech", "0");
    e2e::WriteSetting("Hotkey", "Enabled", "1");  // Ctrl+Shift+F5
    e2e::WriteSetting("Hotkey", "Control", "1");
    e2e::WriteSetting("Hotkey", "Shift", "1");
    e2e::WriteSetting("Hotkey", "Key", "116");
    e2e::WriteSetting("Edit Box", "Enabled", "1");  // Ctrl+F6
    e2e::WriteSetting("Edit Box", "Control", "1");
    e2e::WriteSetting("Edit Box", "Key", "117");

    e2e::StandIn game;
    ASSERT_TRUE(game.Ready());
    e2e::Process app = vwk::StartVowlark();
    ASSERT_TRUE(app);
    HWND main = vwk::WaitForMainWindow(app.pid());
    ASSERT_NE(main, nullptr);
    HWND next = vwk::NextSentenceBox(main);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::GetText(next).find("The first line.") != std::string::npos; },
                               vwk::kWait));
    const std::string first = e2e::GetText(next);

    e2e::PressKeys({VK_CONTROL, VK_SHIFT}, VK_F5);
    ASSERT_TRUE(game.WaitForChars(first.size() + 1, vwk::kWait));
    EXPECT_EQ(game.Typed(), first + "\r");
    // The list moved on: the next press speaks the second line.
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::GetText(next).find("The second line.") != std::string::npos; },
                               vwk::kWait));

    game.Forget();
    e2e::PressKeys({VK_CONTROL}, VK_F6);
    HWND box = e2e::WaitForWindow("", "Vowlark Edit Box (use up/down to browse, Esc to clear and quit)", vwk::kWait,
                                  app.pid());
    ASSERT_NE(box, nullptr);
    HWND edit = e2e::FindChild(box, "Edit");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(e2e::SetText(edit, "Thank you all for coming!"));
    // Enter in the box, as the keyboard delivers it to the program's loop.
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_TRUE(game.WaitForChars(26, vwk::kWait));
    EXPECT_EQ(game.Typed(), "Thank you all for coming!\r");
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::GetText(edit).empty(); }, vwk::kWait));

    EXPECT_TRUE(vwk::CloseVowlark(app, main));
    // The hotkeys went with the program: the combination is free again.
    EXPECT_TRUE(RegisterHotKey(nullptr, 0x7101, MOD_CONTROL | MOD_SHIFT, VK_F5));
    UnregisterHotKey(nullptr, 0x7101);
}

}  // namespace
