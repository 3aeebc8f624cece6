#include <gtest/gtest.h>

#include "doubles/doubles.h"
#include "model/modMain.h"
#include "model/modScript.h"

TEST(Version, TextIsMajorMinorRevision) { EXPECT_EQ(modMain::VersionText(), "3.1.0"); }

TEST(Version, TheCheckRecordsANewerRunningVersion) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool written, error;
    } cases[] = {
        {nullptr, true, false},   {"3.1.0", false, false},  {"3.2.0", false, false},
        {"4.0.0", false, false},  {"2.9.9", true, false},   {"3.0.9", true, false},
        {"3.01.0", false, true},  {"3.1.0.5", false, true}, {" 3.1.0", false, true},
        {"3.1.x", false, true},   {"99999.0.0", false, true}, {"3.1", true, false},
        {"word", true, false},    {".3.1", true, false},    {"3..1", true, false},
        {"3.1.", true, false},    {"", true, false},        {"-1.0.0", true, false},
        {"3.1.-1", true, false},  {"3.0.32767", true, false},
    };
    for (auto& c : cases) {
        doubles::FakeServices fakes;
        if (c.stored) fakes.settings.Set("Options", "Last Used Version", c.stored);
        modScript::CheckLastUsedVersion();
        std::string label = c.stored ? c.stored : "<none>";
        ASSERT_EQ(fakes.settings.writes.size(), c.written ? 1u : 0u) << label;
        if (c.written) {
            EXPECT_EQ(fakes.settings.writes[0],
                      std::make_tuple(std::string("Vowlark"), std::string("Options"),
                                      std::string("Last Used Version"), std::string("3.1.0")));
        }
        if (c.error) {
            ASSERT_EQ(fakes.prompts.asked.size(), 1u) << label;
            EXPECT_EQ(fakes.prompts.asked[0].text, "Version Error");
            EXPECT_EQ(fakes.prompts.asked[0].style, platform::vbOKOnly | platform::vbCritical);
            EXPECT_EQ(fakes.prompts.asked[0].title, "Vowlark");
        } else {
            EXPECT_TRUE(fakes.prompts.asked.empty()) << label;
        }
    }
}
