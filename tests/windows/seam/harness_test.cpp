// The end-to-end helpers against another process's window: this executable
// started again, serving a window with a list box, a button and an edit box.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/e2e.h"

namespace {

using Lines = std::vector<std::string>;
constexpr int kButton = 10;

LRESULT CALLBACK PeerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == kButton && HIWORD(wp) == BN_CLICKED) {
        HWND list = FindWindowExA(w, nullptr, "ListBox", nullptr);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("clicked"));
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, msg, wp, lp);
}

// Run only as the peer process of the test below.
TEST(E2EPeer, DISABLED_ServesControls) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VowlarkHarnessPeer";
    RegisterClassA(&wc);
    // Captioned once its controls exist, so the caption says it is ready.
    HWND w = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr, wc.hInstance, nullptr);
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, 0, 0, 200, 200, w,
                                nullptr, wc.hInstance, nullptr);
    for (const char* line : {"first", "caf\xe9", "third"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    CreateWindowExA(0, "Button", "&Speak", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 210, 0, 80, 24, w,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton)), wc.hInstance, nullptr);
    CreateWindowExA(0, "Edit", "hello", WS_CHILD | WS_VISIBLE | WS_BORDER, 210, 40, 120, 24, w, nullptr,
                    wc.hInstance, nullptr);
    SetWindowTextA(w, "Harness Peer");
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

TEST(E2EHarness, DrivesTheControlsOfAnotherProcess) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    auto peer = e2e::Process::Start(e2e::Quote(self) +
                                    " --gtest_also_run_disabled_tests --gtest_filter=E2EPeer.DISABLED_ServesControls");
    ASSERT_TRUE(peer);
    HWND main = e2e::WaitForWindow("VowlarkHarnessPeer", "Harness Peer", 15000, peer.pid());
    ASSERT_NE(main, nullptr);
    HWND list = e2e::FindChild(main, "listbox");
    HWND edit = e2e::FindChild(main, "Edit");
    HWND speak = e2e::FindChild(main, "Button", "&Speak");
    ASSERT_TRUE(list && edit && speak);

    EXPECT_EQ(e2e::ListLines(list), (Lines{"first", "caf\xe9", "third"}));
    EXPECT_EQ(e2e::ListCount(list), 3);
    EXPECT_TRUE(e2e::ListSelected(list, 0));
    EXPECT_FALSE(e2e::ListSelected(list, 1));
    EXPECT_TRUE(e2e::ListSelected(list, 2));

    EXPECT_TRUE(e2e::Click(speak));
    EXPECT_EQ(e2e::ListLines(list).back(), "clicked");

    EXPECT_EQ(e2e::GetText(edit), "hello");
    EXPECT_TRUE(e2e::SetText(edit, "caf\xe9 bye"));
    EXPECT_EQ(e2e::GetText(edit), "caf\xe9 bye");

    e2e::Close(main);
    EXPECT_TRUE(peer.Wait(10000));
    EXPECT_EQ(peer.ExitCode(), 0u);
}

}  // namespace
