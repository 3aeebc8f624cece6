// The settings store against the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/e2e.h"
#include "platform/forms/forms.h"
#include "platform/seam.h"
#include "platform/win32/services_win32.h"

namespace {

constexpr const char* kApp = "VowlarkSeamTest";

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        platform::win32::InstallWin32Services(&forms::DoEvents);
        e2e::DeleteSettings(kApp);
    }
    void TearDown() override { e2e::DeleteSettings(kApp); }
    platform::ISettings& store() { return platform::Settings(); }
};

TEST_F(SettingsStore, MissingOrNonTextValuesGiveTheDefault) {
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Speech Interval", "5000"), "5000");  // no application yet

    e2e::WriteSetting("Options", "Other", "1", kApp);
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Speech Interval", "5000"), "5000");  // no such value
    EXPECT_EQ(store().GetSetting(kApp, "Hotkey", "Speech Interval", "d"), "d");          // no such section

    // A number stored by something else is not a text.
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\VowlarkSeamTest\\Options", 0,
                            KEY_SET_VALUE, &k),
              ERROR_SUCCESS);
    DWORD n = 7;
    RegSetValueExA(k, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
    RegCloseKey(k);
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Number", "def"), "def");
}

TEST_F(SettingsStore, RoundTripsUnderTheSharedPrefixWhateverTheCaseOfTheName) {
    EXPECT_TRUE(store().SaveSetting(kApp, "Options", "Last Script", "C:\\wed\\caf\xe9.txt"));
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Last Script", ""), "C:\\wed\\caf\xe9.txt");
    EXPECT_EQ(store().GetSetting("VOWLARKSEAMTEST", "options", "LAST SCRIPT", ""), "C:\\wed\\caf\xe9.txt");
    // Where earlier versions kept it, so their settings carry over.
    EXPECT_EQ(e2e::ReadSetting("Options", "Last Script", kApp), "C:\\wed\\caf\xe9.txt");

    store().SaveSetting("vowlarkseamtest", "Options", "Last Script", "second");  // overwrites, no twin key
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Last Script", ""), "second");

    // An empty text is a value, not a missing one.
    EXPECT_TRUE(store().SaveSetting(kApp, "Options", "Speech Prefix", ""));
    EXPECT_EQ(store().GetSetting(kApp, "Options", "Speech Prefix", "def"), "");

    e2e::WriteSetting("Edit Box", "Sticky", "1", kApp);
    EXPECT_EQ(store().GetSetting(kApp, "Edit Box", "Sticky", "0"), "1");
}

}  // namespace
