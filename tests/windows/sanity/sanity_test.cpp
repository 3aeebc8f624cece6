#include <windows.h>
#include <gtest/gtest.h>
TEST(Sanity, AnsiCodePageIs1252) { EXPECT_EQ(GetACP(), 1252u); }
TEST(Sanity, WindowOpens) {
  HWND w = CreateWindowA("STATIC", "x", WS_OVERLAPPEDWINDOW|WS_VISIBLE, 0,0,100,100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  DestroyWindow(w);
}
