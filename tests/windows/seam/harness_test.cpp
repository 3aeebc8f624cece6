// The end-to-end helpers against another process's window: harness_peer.exe,
// serving a window with a list box, a button and an edit box.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/e2e.h"

namespace {

using Lines = std::vector<std::string>;

TEST(E2EHarness, DrivesTheControlsOfAnotherProcess) {
    auto peer = e2e::Process::Start(e2e::Quote(e2e::BinPath("harness_peer.exe")));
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
