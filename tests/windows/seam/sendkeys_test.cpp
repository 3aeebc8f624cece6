// Synthesized keystrokes: the text syntax and delivery to the foreground window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/standin.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/sendkeys.h"
#include "platform/win32/services_win32.h"

namespace {

// "+16" key down, "-16" key up, "e" for an extended key, "U233" a Unicode keystroke.
std::string Describe(const std::vector<INPUT>& in) {
    std::string s;
    for (const auto& i : in) {
        if (!s.empty()) s += ' ';
        s += (i.ki.dwFlags & KEYEVENTF_KEYUP) ? '-' : '+';
        if (i.ki.dwFlags & KEYEVENTF_UNICODE) {
            s += 'U';
            s += std::to_string(i.ki.wScan);
        } else {
            s += std::to_string(i.ki.wVk);
            if (i.ki.dwFlags & KEYEVENTF_EXTENDEDKEY) s += 'e';
        }
    }
    return s;
}

TEST(KeystrokeText, TurnsIntoKeyPresses) {
    const std::string shiftA = "+16 +65 -65 -16";
    struct Case {
        const char* text;
        std::string keys;
    } cases[] = {
        {"", ""},
        {"ab", "+65 -65 +66 -66"},
        {"A", shiftA},
        {"+a", shiftA},
        {"+A", shiftA},
        {"~", "+13 -13"},
        {"{ENTER}", "+13 -13"},
        {"{enter}", "+13 -13"},
        {"{TAB 3}", "+9 -9 +9 -9 +9 -9"},
        {"{BACKSPACE}{BS}{BKSP}", "+8 -8 +8 -8 +8 -8"},
        {"{ESC}{UP}{F12}{F16}", "+27 -27 +38e -38e +123 -123 +127 -127"},
        {"^{END}", "+17 +35e -35e -17"},
        {"%(ab)", "+18 +65 -65 -18 +18 +66 -66 -18"},
        {"+(ab)c", shiftA + " +16 +66 -66 -16 +67 -67"},
        {"+^a", "+16 +17 +65 -65 -17 -16"},
        {"()", ""},
        {"{a 2}{F1 2}", "+65 -65 +65 -65 +112 -112 +112 -112"},
        {"{ }", "+32 -32"},
        {"\xe9", "+U233 -U233"},  // no key for it on this keyboard
    };
    for (const auto& c : cases) {
        auto in = platform::win32::ParseKeys(c.text);
        ASSERT_TRUE(in.has_value()) << c.text;
        EXPECT_EQ(Describe(*in), c.keys) << c.text;
    }
}

TEST(KeystrokeText, BrokenSyntaxSendsNothing) {
    for (const char* text : {"{BOGUS}", "{ENTER", "{}", "{F17}", "(ab", "ab)", "+", "a^", "+)", "}", "{TAB 99999}"}) {
        EXPECT_FALSE(platform::win32::ParseKeys(text).has_value()) << text;
        EXPECT_FALSE(platform::win32::SendKeys(text)) << text;
    }
}

TEST(SendKeys, ReachTheForegroundWindowAsKeysAndCharacters) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    standin::GameWindow client("Emberfell SeamKeys");
    ASSERT_NE(client.hwnd(), nullptr);
    ASSERT_TRUE(platform::Game().SetForeground(client.handle()));
    standin::GameWindow::Pump(50);
    ASSERT_EQ(GetForegroundWindow(), client.hwnd());
    client.received.clear();

    platform::Game().SendKeys("ab{ENTER}");
    // Already there when SendKeys returns: nothing pumped in between.
    EXPECT_EQ(client.Chars(), "ab\r");
    EXPECT_EQ(client.KeyDowns(), (std::vector<unsigned>{'A', 'B', VK_RETURN}));

    // The reserved characters in braces are themselves, whatever keys the
    // keyboard has for them.
    client.received.clear();
    platform::Game().SendKeys("+a{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}[{} 2}\xe9~");
    EXPECT_EQ(client.Chars(), "A+^%~(){}[][}}\xe9\r");
}

// A long text goes in slices: the thread's timers and messages run in
// between, and once another window is in front the rest is not sent.
HWND gComesForward = nullptr;
int gTicks = 0;

TEST(SendKeys, ALongTextKeepsTheThreadAnsweringAndStopsWhenAnotherWindowComesForward) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    standin::GameWindow client("Emberfell SeamLongKeys");
    standin::GameWindow other("Emberfell SeamOther");
    const std::string text(1500, 'k');
    for (bool switchWindow : {false, true}) {
        SCOPED_TRACE(switchWindow ? "another window comes forward" : "the same window in front");
        ASSERT_TRUE(platform::Game().SetForeground(client.handle()));
        standin::GameWindow::Pump(50);
        client.received.clear();
        gTicks = 0;
        gComesForward = switchWindow ? other.hwnd() : nullptr;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            if (++gTicks == 1 && gComesForward) SetForegroundWindow(gComesForward);
        });
        const bool sent = platform::Game().SendKeys(text);
        KillTimer(nullptr, timer);
        standin::GameWindow::Pump(50);
        EXPECT_GT(gTicks, 0);
        if (switchWindow) {
            EXPECT_FALSE(sent);
            EXPECT_LT(client.Chars().size(), text.size());
        } else {
            EXPECT_TRUE(sent);
            EXPECT_EQ(client.Chars(), text);
        }
    }
}

// Asked between the slices, a no sends nothing more; what went out is counted.
TEST(SendKeys, ALongTextStopsBetweenSlicesWhenToldAndCountsWhatWentOut) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    standin::GameWindow client("Emberfell SeamStopKeys");
    ASSERT_TRUE(platform::Game().SetForeground(client.handle()));
    standin::GameWindow::Pump(50);
    client.received.clear();
    int asked = 0;
    std::size_t chars = 0;
    const bool sent = platform::Game().SendKeys(std::string(1500, 'k'), chars, [&] { return ++asked < 2; });
    standin::GameWindow::Pump(50);
    EXPECT_FALSE(sent);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(chars, 128u) << "two slices of 64 keys";
    EXPECT_EQ(client.Chars(), std::string(chars, 'k'));
}

}  // namespace
