#include <gtest/gtest.h>

#include <filesystem>

#include "doubles/doubles.h"
#include "model/modMain.h"
#include "platform/fs.h"

namespace {
class UnicodeTable : public ::testing::Test {
protected:
    doubles::FakeServices fakes;
    doubles::TempDir dir;
    void SetUp() override { modMain::gAppPath = dir.path(); }
    void TearDown() override {
        modMain::gAppPath = dir.path();
        std::filesystem::remove(dir.Path("Unicode.ini"));
        modMain::LoadUnicodeTable();  // back to the identity for other tests
    }
    std::string All() {
        std::string s;
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
        return s;
    }
};
}  // namespace

TEST_F(UnicodeTable, WithoutAFileEveryCharacterStays) {
    modMain::gUnicodeTable['a'] = "zz";
    modMain::LoadUnicodeTable();
    EXPECT_EQ(modMain::UnicodeTranslate(All()), All());
    EXPECT_EQ(modMain::UnicodeTranslate(""), "");
    EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(UnicodeTable, FileLinesReplaceSingleCharacters) {
    fsx::CopyFileTo(std::string(VOWLARK_FIXTURES) + "/model/Unicode.ini", dir.Path("UNICODE.INI"), true);
    modMain::LoadUnicodeTable();
    struct Case {
        std::string in, out;
    } cases[] = {
        {"caf\xE9", "cafe"},              // accented letter, "=" and a letter
        {"\xE6on", "aeon"},               // one character becomes two
        {"\xE8", "e"},                    // the separator is never examined
        {"\xFC", "\xFC"},                 // a line of two characters is ignored
        {"\xF1", "N"},                    // the later line wins
        {"a b", "a b"},                   // a blank cannot be replaced
        {"\xE0!", "a with blanks!"},      // the replacement keeps its inner blanks
    };
    for (auto& c : cases) EXPECT_EQ(modMain::UnicodeTranslate(c.in), c.out) << c.in;
    EXPECT_EQ(modMain::gUnicodeTable['='], "=");
}

TEST_F(UnicodeTable, AByteOrderMarkSetsNoEntry) {
    dir.Write("Unicode.ini", std::string("\xFE\xFF\0\xE9\0=\0e\0\r\0\n", 12));
    modMain::LoadUnicodeTable();
    EXPECT_EQ(modMain::UnicodeTranslate("caf\xE9 \xFE\xFF"), "cafe \xFE\xFF");
}

TEST_F(UnicodeTable, OddBytesInTheFileAreHarmless) {
    dir.Write("Unicode.ini", std::string("\0=NUL\r\n\xFF\xFF\xFF\r\n\r\r\n", 15));
    modMain::LoadUnicodeTable();
    // The NUL is dropped, so the first line sets "=".
    EXPECT_EQ(modMain::UnicodeTranslate(std::string("\0\xFF=", 3)), std::string("\0\xFFUL", 4));
}
