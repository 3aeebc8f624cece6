// Typing into a game client in another process, through the Win32 game input.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/e2e.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"

namespace {

using Lines = std::vector<std::string>;

class GameInput : public ::testing::Test {
protected:
    void SetUp() override { platform::win32::InstallWin32Services(&forms::DoEvents); }
    platform::IGameInput& game() { return platform::Game(); }

    // The typing protocol: find, foreground, one WM_CHAR per character, Enter.
    void Type(const std::string& cls, const std::string& text) {
        platform::WindowHandle w = game().FindTopLevel(cls);
        ASSERT_NE(w, 0u);
        game().SetForeground(w);
        for (unsigned char c : text) EXPECT_TRUE(game().PostChar(w, c, 1));
        EXPECT_TRUE(game().PostChar(w, 13, 1));
    }
};

TEST_F(GameInput, PostedCharactersArriveInOrderWithTheirAnsiCodes) {
    e2e::StandIn client;
    ASSERT_TRUE(client.Ready());
    EXPECT_EQ(game().FindTopLevel("Emberfell"), reinterpret_cast<platform::WindowHandle>(client.window()));

    Type("Emberfell", "abc");
    ASSERT_TRUE(client.WaitForChars(4, 5000));
    EXPECT_EQ(client.CharLines(), (Lines{"CHAR 97 1", "CHAR 98 1", "CHAR 99 1", "CHAR 13 1"}));
    EXPECT_EQ(game().Foreground(), reinterpret_cast<platform::WindowHandle>(client.window()));

    client.Forget();
    Type("Emberfell", "\xe9");  // an accented letter of the code page
    ASSERT_TRUE(client.WaitForChars(2, 5000));
    EXPECT_EQ(client.CharLines(), (Lines{"CHAR 233 1", "CHAR 13 1"}));
}

TEST_F(GameInput, TheTwoClientsAreFoundByTheirOwnClasses) {
    EXPECT_EQ(game().FindTopLevel("Emberfell Duskmere"), 0u);
    e2e::StandIn twoD("Emberfell"), threeD("Emberfell Duskmere");
    ASSERT_TRUE(twoD.Ready());
    ASSERT_TRUE(threeD.Ready());
    EXPECT_EQ(game().FindTopLevel("Emberfell Duskmere"), reinterpret_cast<platform::WindowHandle>(threeD.window()));
    EXPECT_EQ(game().FindTopLevel("Emberfell"), reinterpret_cast<platform::WindowHandle>(twoD.window()));

    HWND gone = twoD.window();
    ASSERT_TRUE(twoD.Close());
    EXPECT_EQ(game().FindTopLevel("Emberfell"), 0u);
    EXPECT_FALSE(game().PostChar(reinterpret_cast<platform::WindowHandle>(gone), 'a', 1));
    EXPECT_FALSE(game().PostChar(0, 'a', 1));
}

TEST_F(GameInput, SendKeysReturnsOnceAnotherProcessHasTheKeys) {
    e2e::StandIn client("Emberfell SeamKeys2");
    ASSERT_TRUE(client.Ready());
    game().SetForeground(reinterpret_cast<platform::WindowHandle>(client.window()));
    game().SendKeys("ab{ENTER}");
    // Read at once: no waiting for the log here.
    EXPECT_EQ(client.Typed(), "ab\r");
    Lines keys;
    for (const auto& e : client.Events())
        if (e.rfind("KEY", 0) == 0) keys.push_back(e);
    EXPECT_EQ(keys, (Lines{"KEYDOWN 65", "KEYUP 65", "KEYDOWN 66", "KEYUP 66", "KEYDOWN 13", "KEYUP 13"}));

    client.Forget();
    std::string line = "Dearly beloved, we are gathered here today in the sight of the realm";
    game().SendKeys(line + "{ENTER}");
    EXPECT_EQ(client.Typed(), line + "\r");

    // The same with an always-on-top window of ours over a corner of the game,
    // as the main window sits with "Always On Top".
    HWND over = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "over", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(over, nullptr);
    e2e::PumpFor(50);
    game().SetForeground(reinterpret_cast<platform::WindowHandle>(client.window()));
    client.Forget();
    game().SendKeys(line + "{ENTER}");
    EXPECT_EQ(client.Typed(), line + "\r");
    DestroyWindow(over);
}

}  // namespace
