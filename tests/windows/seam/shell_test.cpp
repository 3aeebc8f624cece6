// The shell service: registry reads, processes, shell requests.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "common/e2e.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"

namespace {

constexpr const char* kKey = "Software\\VowlarkSeamTest\\Reg";

class ShellService : public ::testing::Test {
protected:
    void SetUp() override {
        platform::win32::InstallWin32Services(&forms::DoEvents);
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        Set(k, "", "mail.exe \"%1\"");
        Set(k, "long", std::string(2000, 'x'));
        Set(k, "edge", std::string(1023, 'y'));  // with its NUL exactly 1024 bytes
        RegCloseKey(k);
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VowlarkSeamTest");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VowlarkSeamTest");
    }
    static void Set(HKEY k, const char* name, const std::string& v) {
        RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                       static_cast<DWORD>(v.size() + 1));
    }
    platform::IShell& shell() { return platform::Shell(); }
};

TEST_F(ShellService, RegQueryReadsWhatFitsTheBuffer) {
    constexpr std::uint32_t kAccess = 0x2003F;
    platform::RegValue v;
    ASSERT_TRUE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "", 1024, v));  // the default value
    EXPECT_EQ(v.type, static_cast<std::uint32_t>(REG_SZ));
    EXPECT_EQ(std::string(v.data.begin(), v.data.end()), std::string("mail.exe \"%1\"") + '\0');

    EXPECT_TRUE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "edge", 1024, v));
    EXPECT_EQ(v.data.size(), 1024u);

    v = {};
    EXPECT_FALSE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "long", 1024, v));
    EXPECT_FALSE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "edge", 1023, v));
    EXPECT_FALSE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "edge", 0, v));
    EXPECT_FALSE(shell().RegQuery(platform::RegRoot::CurrentUser, kKey, kAccess, "missing", 1024, v));
    EXPECT_FALSE(
        shell().RegQuery(platform::RegRoot::CurrentUser, "Software\\VowlarkSeamTest\\None", kAccess, "", 1024, v));
    EXPECT_TRUE(v.data.empty());
}

TEST_F(ShellService, StartProcessRunsTheCommandLine) {
    std::string log = e2e::TempPath("started.log");
    ASSERT_TRUE(shell().StartProcess(e2e::Quote(e2e::BinPath("emberfell_standin.exe")) + " " + e2e::Quote(log) +
                                   " \"Emberfell SeamStart\""));
    HWND w = e2e::WaitForWindow("Emberfell SeamStart", "", 10000);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindowVisible(w));
    e2e::Close(w);
    EXPECT_TRUE(e2e::WaitGone(w, 5000));
    DeleteFileA(log.c_str());

    EXPECT_FALSE(shell().StartProcess("Z:\\no\\such\\program.exe"));
}

TEST_F(ShellService, ShellRequestsForMissingFilesFail) {
    std::string found = "stale";
    EXPECT_LE(shell().ShellExecute(0, "open", "C:\\no\\such\\file.txt", "", "", SW_SHOWNORMAL), 32);
    EXPECT_LE(shell().FindExecutable("C:\\no\\such\\file.htm", "", found), 32);
    EXPECT_EQ(found, "");
}

// A help viewer that answers each request only after a while, as one that
// shows a message box of its own does.
LRESULT CALLBACK SlowViewer(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg != WM_COPYDATA) return DefWindowProcA(h, msg, w, l);
    Sleep(1000);
    ++*reinterpret_cast<std::atomic<int>*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    PostMessageA(h, WM_NULL, 0, 0);  // the loop looks at the count again
    return TRUE;
}

TEST_F(ShellService, AHelpRequestDoesNotWaitOnTheViewer) {
    std::atomic<int> answered{0};
    std::atomic<HWND> viewerWindow{nullptr};
    std::thread viewer([&] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SlowViewer;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MS_WINHELP";
        RegisterClassA(&wc);
        HWND h = CreateWindowA("MS_WINHELP", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answered));
        viewerWindow = h;
        MSG m;
        while (answered < 2 && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
        DestroyWindow(h);
    });
    while (!viewerWindow) Sleep(5);
    const auto start = std::chrono::steady_clock::now();
    platform::Shell().WinHelp(0, "C:\\Vowlark\\Vowlark.hlp", 1, 20);
    platform::Shell().WinHelp(0, "C:\\Vowlark\\Vowlark.hlp", 2, 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    // Both still reach the viewer, in order.
    viewer.join();
    EXPECT_EQ(answered, 2);
}

}  // namespace
