// Reading and writing the main window's "Options" settings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/options_settings.h"

using namespace optionsettings;

namespace {

TEST(OptionsReading, SpeechIntervalLimits) {
    struct Case {
        const char* text;
        std::int32_t ms;
    } cases[] = {{"500", 1000}, {"2500", 2500}, {"30001", 30000}, {"junk", 1000},
                 {"1e99", 30000}, {"-1e99", 1000}, {"2500.5", 2500}};
    for (auto& c : cases) EXPECT_EQ(ReadSpeechInterval(c.text), c.ms) << c.text;
}

TEST(OptionsReading, PositionClamping) {
    struct Case {
        std::int32_t pos;
        double screen, window;
        std::int32_t out;
    } cases[] = {
        {100, 19200, 8000, 100},
        {-50, 19200, 8000, 0},
        {15000, 19200, 8000, 11200},  // flush with the far edge
        {500, 4000, 8000, -4000},     // larger than the screen: the upper bound wins
        {2147483647, 19200, 8000, 11200},
        {-2147483647 - 1, 19200, 8000, 0},
    };
    for (auto& c : cases) EXPECT_EQ(ClampPosition(c.pos, c.screen, c.window), c.out) << c.pos;
}

TEST(StartupOptions, DefaultsWithoutSettings) {
    std::vector<std::string> asked;
    Options o = ReadOptions([&](const std::string& k, const std::string& d) {
        asked.push_back(k);
        return d;
    });
    EXPECT_TRUE(o.onTop);
    EXPECT_FALSE(o.vertical);
    EXPECT_TRUE(o.popup);
    EXPECT_TRUE(o.autoterminate);
    EXPECT_FALSE(o.skipEmote);
    EXPECT_FALSE(o.skipParty);
    EXPECT_EQ(o.speechInterval, 5000);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_TRUE(o.indexVisible);
    EXPECT_EQ(o.lastScript, "");
    EXPECT_EQ(o.lastInstalledVersion, "");
}

TEST(StartupOptions, StoredValuesAndDamage) {
    std::map<std::string, std::string> stored = {
        {"On Top", "0"},          {"Vertical Layout", "1"},         {"Popup Messages", "0"},
        {"Autoterminate Pending Speech", "0"}, {"Skip Emote", "-1"},  {"Skip Party Commands", "1"},
        {"Speech Interval", "x"}, {"X Position", "1e12"},           {"Y Position", "-7"},
        {"Index Visible", "0.4"}, {"Last Script", "C:\\a\\b.txt"},   {"Index X Position", "12.5"},
    };
    Options o = ReadOptions([&](const std::string& k, const std::string& d) {
        auto it = stored.find(k);
        return it == stored.end() ? d : it->second;
    });
    EXPECT_FALSE(o.onTop);
    EXPECT_TRUE(o.vertical);
    EXPECT_FALSE(o.popup);
    EXPECT_FALSE(o.autoterminate);
    EXPECT_TRUE(o.skipEmote);
    EXPECT_TRUE(o.skipParty);
    EXPECT_EQ(o.speechInterval, 1000);
    EXPECT_EQ(o.x, 2147483647);
    EXPECT_EQ(o.y, -7);
    EXPECT_FALSE(o.indexVisible);
    EXPECT_EQ(o.indexX, 12);
    EXPECT_EQ(o.lastScript, "C:\\a\\b.txt");
}

TEST(ShutdownOptions, WritesEveryKeyInOrderEvenWhenOneFails) {
    Options o;
    o.x = 120;
    o.y = -15;
    o.onTop = false;
    o.skipParty = true;
    o.lastScript = "C:\\s.txt";
    o.indexX = 300;
    o.indexY = 45;
    o.indexVisible = false;
    std::vector<std::pair<std::string, std::string>> w;
    WriteOptions(o, [&](const std::string& k, const std::string& v) {
        w.emplace_back(k, v);
        return k != "Popup Messages";  // the store refuses this one
    });
    std::vector<std::pair<std::string, std::string>> expected = {
        {"X Position", "120"},       {"Y Position", "-15"},
        {"On Top", "0"},             {"Vertical Layout", "0"},
        {"Popup Messages", "1"},     {"Autoterminate Pending Speech", "1"},
        {"Skip Emote", "0"},         {"Skip Party Commands", "1"},
        {"Last Script", "C:\\s.txt"}, {"Index X Position", "300"},
        {"Index Y Position", "45"},  {"Index Visible", "0"},
    };
    EXPECT_EQ(w, expected);
}

TEST(OptionsTable, WhatIsReadIsWrittenBackAsStoredAndNoKeyIsTwice) {
    const std::map<std::string, std::string> stored = {
        {"X Position", "1500"},      {"Y Position", "-30"},        {"On Top", "0"},
        {"Vertical Layout", "1"},    {"Popup Messages", "0"},      {"Autoterminate Pending Speech", "0"},
        {"Skip Emote", "1"},         {"Skip Party Commands", "1"}, {"Last Script", "C:\\w\\Vows.txt"},
        {"Index X Position", "7"},   {"Index Y Position", "8"},    {"Index Visible", "0"},
    };
    const Options o = ReadOptions([&](const std::string& k, const std::string& d) {
        auto it = stored.find(k);
        return it == stored.end() ? d : it->second;
    });
    std::map<std::string, std::string> written;
    WriteOptions(o, [&](const std::string& k, const std::string& v) { return written.emplace(k, v).second; });
    EXPECT_EQ(written, stored);
    std::set<std::string> names;
    for (const OptionKey& k : OptionKeys()) EXPECT_TRUE(names.insert(k.name).second) << k.name;
}

}  // namespace
