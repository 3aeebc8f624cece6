// The one text reader, the atomic writer and the file-name rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "platform/fs.h"

namespace {

namespace sfs = std::filesystem;
using V = std::vector<std::string>;

std::string B(const char* s, std::size_t n) { return std::string(s, n); }

V Names(const std::string& folder) {
    V v;
    for (const auto& e : sfs::directory_iterator(folder)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(TextFiles, BytesBecomeAnsiText) {
    struct Case {
        const char* what;
        std::string bytes, text;
    } cases[] = {
        {"no mark: byte for byte", "caf\xE9\r\n\x80\xFF\n", "caf\xE9\r\n\x80\xFF\n"},
        {"no mark: NULs dropped", B("Hel\0lo world\r\n\0\0\r\n", 18), "Hello world\r\n\r\n"},
        {"half a mark is no mark", "\xEF\xBBx", "\xEF\xBBx"},
        {"UTF-8 mark", "\xEF\xBB\xBF@ note\r\nHi", "@ note\r\nHi"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", ""},
        {"UTF-8 Latin-1 and the 0x80-0x9F letters",
         "\xEF\xBB\xBF" "caf\xC3\xA9 \xC3\xBF \xE2\x82\xAC \xC5\xA0 \xE2\x84\xA2 \xC5\xB8 \xE2\x80\x9C",
         "caf\xE9 \xFF \x80 \x8A \x99 \x9F \x93"},
        {"UTF-8 beyond the code page", "\xEF\xBB\xBF\xE4\xB8\xAD|\xF0\x9F\x98\x80|\xC2\x80", "?|?|?"},
        {"UTF-8 the code page's holes", "\xEF\xBB\xBF\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"UTF-8 NUL dropped", B("\xEF\xBB\xBF" "a\0b", 6), "ab"},
        {"UTF-8 over-long forms hide nothing", "\xEF\xBB\xBF\xC0\xAF|\xC0\x80|\xE0\x80\xAF", "??|??|???"},
        {"UTF-8 surrogates and values past the last",
         "\xEF\xBB\xBF\xED\xA0\x80|\xF4\x90\x80\x80|\xF8\x88", "???|????|??"},
        {"UTF-8 cut sequences", "\xEF\xBB\xBF\xC3(|\xE2\x82|\xC3", "?(|??|?"},
        {"UTF-16 LE", B("\xFF\xFEH\0i\0\r\0\n\0\xE9\0\xAC\x20", 14), "Hi\r\n\xE9\x80"},
        {"UTF-16 BE", B("\xFE\xFF\0H\0i\0\r\x20\x22", 10), "Hi\r\x95"},
        {"UTF-16 pair, lone halves, NUL, odd end",
         B("\xFF\xFE\x3D\xD8\x00\xDE|\0\x00\xD8|\0\x00\xDC\0\0B\0Z", 19), "?|?|?B?"},
    };
    for (const Case& c : cases) {
        std::string data = c.bytes;
        fsx::DecodeFileText(data);
        EXPECT_EQ(data, c.text) << c.what;
    }
}

TEST(TextFiles, EveryLatin1CharacterComesBackFromUtf16) {
    std::string bytes = "\xFF\xFE", want;
    for (int c = 1; c < 256; ++c) {
        if (c >= 0x80 && c < 0xA0) continue;  // the code page's own letters there
        bytes += static_cast<char>(c);
        bytes += '\0';
        want += static_cast<char>(c);
    }
    fsx::DecodeFileText(bytes);
    EXPECT_EQ(bytes, want);
}

TEST(TextFiles, ReadBackWhatWasWritten) {
    doubles::TempDir dir;
    std::string p = dir.Path("out.txt");
    ASSERT_TRUE(fsx::WriteLinesAtomic(p, {"one", "", "th\xE9"}));
    EXPECT_EQ(doubles::TempDir::Read(p), "one\r\n\r\nth\xE9\r\n");
    V lines;
    ASSERT_TRUE(fsx::ReadTextLines(p, lines));
    EXPECT_EQ(lines, (V{"one", "", "th\xE9"}));
    ASSERT_TRUE(fsx::WriteFileAtomic(p, "replaced"));
    EXPECT_EQ(doubles::TempDir::Read(p), "replaced");
    EXPECT_EQ(Names(dir.path()), V{"out.txt"});

    dir.Write("bom.txt", "\xEF\xBB\xBFone\r\ntwo");
    ASSERT_TRUE(fsx::ReadTextLines(dir.Path("bom.txt"), lines));
    EXPECT_EQ(lines, (V{"one", "two"}));

    std::string data = "stale";
    EXPECT_EQ(fsx::ReadTextFile(dir.Path("missing.txt"), data), fsx::ReadStatus::OpenFailed);
    EXPECT_EQ(data, "");
    EXPECT_EQ(fsx::ReadTextFile(dir.path(), data), fsx::ReadStatus::OpenFailed);  // a folder
    EXPECT_EQ(fsx::ReadTextFile("", data), fsx::ReadStatus::OpenFailed);
    EXPECT_EQ(fsx::ReadTextFile(B("a\0b", 3), data), fsx::ReadStatus::OpenFailed);
    EXPECT_FALSE(fsx::ReadTextLines(dir.Path("missing.txt"), lines));
    EXPECT_TRUE(lines.empty());
}

TEST(TextFiles, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* what;
        std::function<std::string(doubles::TempDir&)> target;  // arranges the folder
    } cases[] = {
        {"read-only target",
         [](doubles::TempDir& d) {
             std::string p = d.Write("Vows.txt", "old\r\n");
             ::chmod(p.c_str(), 0444);
             return p;
         }},
        {"a folder of that name",
         [](doubles::TempDir& d) {
             sfs::create_directory(d.Path("Vows.txt"));
             return d.Path("Vows.txt");
         }},
        {"missing folder", [](doubles::TempDir& d) { return d.Path("gone/Vows.txt"); }},
        {"a file where the folder should be",
         [](doubles::TempDir& d) { return d.Write("plain", "old\r\n") + "/Vows.txt"; }},
        {"no name", [](doubles::TempDir&) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doubles::TempDir dir;
        dir.Write("other.txt", "keep");
        const std::string target = c.target(dir);
        const V before = Names(dir.path());
        EXPECT_FALSE(fsx::WriteLinesAtomic(target, {"new"}));
        EXPECT_FALSE(fsx::WriteFileAtomic(target, "new"));
        EXPECT_EQ(Names(dir.path()), before);  // no temporary file left
        for (const auto& name : before) {
            if (sfs::is_regular_file(dir.Path(name))) {
                EXPECT_NE(doubles::TempDir::Read(dir.Path(name)), "new") << name;
            }
        }
    }
}

TEST(TextFiles, TheTemporaryNameStepsAsideForOthers) {
    doubles::TempDir dir;
    dir.Write("~vwk1.tmp", "someone else's");
    ASSERT_TRUE(fsx::WriteFileAtomic(dir.Path("Vows.txt"), "new"));
    EXPECT_EQ(doubles::TempDir::Read(dir.Path("~vwk1.tmp")), "someone else's");
    EXPECT_EQ(doubles::TempDir::Read(dir.Path("Vows.txt")), "new");
    EXPECT_EQ(Names(dir.path()), (V{"Vows.txt", "~vwk1.tmp"}));
}

TEST(FileNames, OneFileNameInsideItsFolder) {
    const char* plain[] = {"Vows",      "Vows.txt", "a.txt.old", "Hochzeit J\xFC" "rgen", "a.hidden",
                           "name.",     "CONSOLE",  "cons",      "COM",                  "COM10",
                           "LPT0.txt",  "xCON",     "NULL.txt",  "COM1x",                "my con.txt",
                           "a b",       "\xE9t\xE9",   "..a.txt",   " a.txt",               "0000.bmp"};
    for (const char* name : plain) EXPECT_TRUE(fsx::IsPlainFileName(name)) << name;

    const char* refused[] = {"",      "a/b",   "a\\b",     "c:vows",  "w*",       "w?",      "say \"hi\"",
                             "<a",    "a>",    "a|b",      "tab\tname", "line\x01",
                             ".",     "..",    "...",      "../escape",
                             // nothing before the extension but dots and blanks
                             ".txt",  "..txt", ". .txt",   " .txt",   ".hidden",  " ",       "  ",
                             // devices, with or without an extension, any case, trailing dots or blanks
                             "CON",   "con",   "Prn",      "AUX",     "NUL",      "nul.txt", "COM1",
                             "com9.txt", "LPT1", "lpt9.TXT", "CON.",  "CON..",    "CON ",    "CON .txt",
                             "nul.tar.gz", "Aux  .x"};
    for (const char* name : refused) EXPECT_FALSE(fsx::IsPlainFileName(name)) << name;
    EXPECT_FALSE(fsx::IsPlainFileName(std::string_view("a\0b", 3)));
}

TEST(FileNames, ATargetIsOnePlainNameWithinTheLongestPath) {
    const std::string folder = "C:\\Vowlark\\wedscripts\\My Scripts";
    const std::string longest(fsx::kMaxPathLength - folder.size() - 1 - 4, 'v');
    const struct {
        std::string name;
        fsx::Target check;
    } cases[] = {
        {longest + ".txt", fsx::Target::Ok},
        {longest + "v.txt", fsx::Target::TooLong},
        {std::string(240, 'v') + ".txt", fsx::Target::TooLong},
        {".txt", fsx::Target::NotAFileName},
        {"a:b.txt", fsx::Target::NotAFileName},
        {std::string(300, 'v') + "*", fsx::Target::NotAFileName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fsx::CheckTarget(folder, c.name), c.check) << c.name.size() << " " << c.name.substr(0, 8);
        EXPECT_EQ(fsx::CheckTarget(folder + "\\" + c.name), c.check) << c.name.size();
    }
}

TEST(FileNames, TheWriterRefusesWhatTheTargetRuleRefuses) {
    doubles::TempDir dir;
    const std::string tooLong(fsx::kMaxPathLength - dir.path().size(), 'v');
    for (const std::string& name : {tooLong + ".txt", std::string(".txt")}) {
        EXPECT_FALSE(fsx::WriteFileAtomic(dir.Path(name), "new")) << name.size();
        EXPECT_FALSE(fsx::WriteLinesAtomic(dir.Path(name), {"new"})) << name.size();
    }
    EXPECT_EQ(Names(dir.path()), V{});
    const std::string longest(fsx::kMaxPathLength - dir.path().size() - 1, 'v');
    EXPECT_TRUE(fsx::WriteFileAtomic(dir.Path(longest), "new"));
}
