// The message pump shared by DoEvents and the main loop.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/standin.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"

namespace {

bool SwallowQ(MSG& m) { return m.message == WM_CHAR && m.wParam == 'q'; }

TEST(MessagePump, DoEventsDispatchesPendingMessagesThroughTheFilter) {
    platform::win32::InstallWin32Services();
    standin::GameWindow w("Emberfell SeamPump");
    w.received.clear();

    PostMessageA(w.hwnd(), WM_CHAR, 'x', 1);
    platform::Clock().DoEvents();
    EXPECT_EQ(w.Chars(), "x");

    platform::win32::SetMessageFilter(SwallowQ);
    PostMessageA(w.hwnd(), WM_CHAR, 'q', 1);
    PostMessageA(w.hwnd(), WM_CHAR, 'y', 1);
    platform::Clock().DoEvents();
    platform::win32::SetMessageFilter(nullptr);
    EXPECT_EQ(w.Chars(), "xy");
}

TEST(MessagePump, AQuitSeenByDoEventsStillEndsTheMainLoop) {
    platform::win32::InstallWin32Services();
    standin::GameWindow w("Emberfell SeamQuit");
    w.received.clear();
    PostMessageA(w.hwnd(), WM_CHAR, 'a', 1);
    PostQuitMessage(7);
    EXPECT_FALSE(platform::win32::PumpPending());
    EXPECT_EQ(w.Chars(), "a");
    EXPECT_EQ(platform::win32::RunMessageLoop(), 7);
}

}  // namespace
