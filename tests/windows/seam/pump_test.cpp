// The program's one message pump: DoEvents, the main loop and the message
// filters every window of the toolkit passes its messages through.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/standin.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"

namespace {

class PlainForm : public forms::Form {
public:
    PlainForm() : Form({.name = "frmPumpTest", .caption = "Pump"}) {}
};

TEST(MessagePump, DoEventsDispatchesPendingMessagesThroughTheFilters) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    PlainForm f;
    f.Show(forms::vbModeless);
    std::string seen;
    {
        const forms::MessageFilterScope swallowQ([&](HWND h, UINT msg, WPARAM w, LPARAM) {
            if (h != f.Hwnd() || msg != WM_CHAR) return false;
            if (w == 'q') return true;
            seen += static_cast<char>(w);
            return false;
        });
        PostMessageA(f.Hwnd(), WM_CHAR, 'x', 1);
        EXPECT_TRUE(platform::Clock().DoEvents());
        EXPECT_EQ(seen, "x");
        // Sent messages pass the filters too: the hotkeys arrive that way.
        SendMessageA(f.Hwnd(), WM_CHAR, 'q', 1);
        SendMessageA(f.Hwnd(), WM_CHAR, 'y', 1);
        EXPECT_EQ(seen, "xy");
    }
    // Gone with its scope.
    PostMessageA(f.Hwnd(), WM_CHAR, 'z', 1);
    EXPECT_TRUE(platform::Clock().DoEvents());
    EXPECT_EQ(seen, "xy");
    f.Unload();
}

TEST(MessagePump, AQuitSeenByDoEventsStillEndsTheMainLoop) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    standin::GameWindow w("Emberfell SeamQuit");
    w.received.clear();
    PlainForm f;
    f.Show(forms::vbModeless);
    PostMessageA(w.hwnd(), WM_CHAR, 'a', 1);
    PostQuitMessage(7);
    EXPECT_FALSE(platform::Clock().DoEvents());
    EXPECT_EQ(w.Chars(), "a");
    EXPECT_EQ(forms::RunMessageLoop(), 7);
    f.Unload();
}

}  // namespace

namespace {

// The end asked for when the last window has gone already still gives the
// loop its code.
TEST(MessagePump, AQuitAskedForAfterTheLastWindowWentStillGivesItsCode) {
    platform::win32::InstallWin32Services(&forms::DoEvents);
    PostQuitMessage(3);
    EXPECT_EQ(forms::RunMessageLoop(), 3);
    // Ended there: it does not end the next loop too.
    EXPECT_TRUE(platform::Clock().DoEvents());
}

}  // namespace
