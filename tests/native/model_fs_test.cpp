#include <gtest/gtest.h>

#include <sys/stat.h>

#include "doubles/doubles.h"
#include "platform/fs.h"

TEST(FileSystem, PathPieces) {
    EXPECT_EQ(fsx::JoinPath("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(fsx::JoinPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(fsx::JoinPath("C:\\", "b.txt"), "C:\\b.txt");
    EXPECT_EQ(fsx::JoinPath("", "b.txt"), "b.txt");
    EXPECT_EQ(fsx::FileNameOf("C:\\x\\Vows.txt"), "Vows.txt");
    EXPECT_EQ(fsx::FileNameOf("/x/y/Vows.txt"), "Vows.txt");
    EXPECT_EQ(fsx::FileNameOf("Vows.txt"), "Vows.txt");
    EXPECT_EQ(fsx::FolderOf("/x/y/Vows.txt"), "/x/y");
    EXPECT_EQ(fsx::FolderOf("/Vows.txt"), "/");
    EXPECT_EQ(fsx::FolderOf("C:\\Vows.txt"), "C:\\");
    EXPECT_EQ(fsx::FolderOf("Vows.txt"), "");
}

TEST(FileSystem, WildcardsMatchWithoutRegardToCase) {
    struct Case {
        const char *pattern, *name;
        bool match;
    } cases[] = {
        {"*.txt", "Vows.TXT", true}, {"*.txt", "Vows.txt.bak", false}, {"*.*", "README", true},
        {"*", "", true},             {"?ows.txt", "Vows.txt", true},   {"?ows.txt", "ows.txt", false},
        {"a*b*c", "aXXbYYc", true},  {"a*b*c", "aXXbYY", false},       {"*.btn", "x.BTN", true},
        {"", "x", false},
    };
    for (auto& c : cases) EXPECT_EQ(fsx::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, NormalFilesAreFoundWithoutRegardToCase) {
    doubles::TempDir d;
    d.Write("Vows.txt", "x");
    ASSERT_TRUE(fsx::MakeDir(d.Path("Sub")));
    EXPECT_TRUE(fsx::NormalFileExists(d.Path("Vows.txt")));
    EXPECT_TRUE(fsx::NormalFileExists(d.Path("VOWS.TXT")));
    EXPECT_EQ(fsx::ResolveNormalFile(d.Path("vows.TXT")), d.Path("Vows.txt"));
    EXPECT_EQ(fsx::FindCaseInsensitive(d.path(), "sub"), d.Path("Sub"));
    EXPECT_EQ(fsx::FindCaseInsensitive(d.path(), "none"), "");
    struct Missing {
        std::string path;
    } missing[] = {{d.Path("Sub")}, {d.Path("SUB")}, {d.Path("nope.txt")}, {""},
                   {std::string("a\0b", 3)}, {"/no/such/folder/x.txt"}, {d.Path("Vows.txt/x")}};
    for (auto& m : missing) EXPECT_FALSE(fsx::NormalFileExists(m.path)) << m.path;
    EXPECT_TRUE(fsx::FolderExists(d.Path("sub")) || fsx::FolderExists(d.Path("Sub")));
    EXPECT_EQ(fsx::FileLength(d.Path("Vows.txt")), 1);
    EXPECT_EQ(fsx::FileLength(d.Path("Sub")), -1);
}

TEST(FileSystem, ListingFiltersByKindAndPattern) {
    doubles::TempDir d;
    d.Write("b.txt", "");
    d.Write("A.TXT", "");
    d.Write("c.btn", "");
    fsx::MakeDir(d.Path("Classic"));
    fsx::MakeDir(d.Path("my scripts"));
    EXPECT_EQ(fsx::ListDir(d.path(), "*.txt", fsx::ListKind::NormalFiles),
              (std::vector<std::string>{"A.TXT", "b.txt"}));
    EXPECT_EQ(fsx::ListDir(d.path(), "*.*", fsx::ListKind::Folders),
              (std::vector<std::string>{"Classic", "my scripts"}));
    EXPECT_TRUE(fsx::ListDir(d.Path("none"), "*", fsx::ListKind::NormalFiles).empty());
}

TEST(FileSystem, RenameRemoveCopyAndTempNames) {
    doubles::TempDir d;
    std::string a = d.Write("a.txt", "new"), b = d.Write("b.txt", "old");
    EXPECT_TRUE(fsx::RenameReplace(a, b));
    EXPECT_EQ(doubles::TempDir::Read(b), "new");
    EXPECT_FALSE(fsx::NormalFileExists(a));
    EXPECT_FALSE(fsx::RenameReplace(a, b));
    EXPECT_TRUE(fsx::CopyFileTo(b, a, false));
    EXPECT_FALSE(fsx::CopyFileTo(b, a, false));
    EXPECT_TRUE(fsx::CopyFileTo(b, a, true));
    EXPECT_TRUE(fsx::RemoveFile(a));
    EXPECT_FALSE(fsx::RemoveFile(a));
    EXPECT_FALSE(fsx::RemoveFile(d.path()));
    EXPECT_TRUE(fsx::MakeDir(d.Path("x")));
    EXPECT_TRUE(fsx::MakeDir(d.Path("x")));
    EXPECT_FALSE(fsx::MakeDir(d.Path("y/z")));

    // Without replacing: never over another entry, in any letter case; a change
    // of case alone is fine.
    std::string c = d.Write("c.txt", "c");
    EXPECT_FALSE(fsx::RenameNoReplace(c, b));
    EXPECT_FALSE(fsx::RenameNoReplace(c, d.Path("B.TXT")));
    EXPECT_FALSE(fsx::RenameNoReplace(c, d.Path("x")));
    EXPECT_EQ(doubles::TempDir::Read(b), "new");
    EXPECT_TRUE(fsx::RenameNoReplace(c, d.Path("C.txt")));
    EXPECT_TRUE(fsx::RenameNoReplace(d.Path("C.txt"), d.Path("d.txt")));
    EXPECT_EQ(doubles::TempDir::Read(d.Path("d.txt")), "c");
    EXPECT_FALSE(fsx::RenameNoReplace(d.Path("gone.txt"), d.Path("e.txt")));

    std::string t1 = fsx::UniqueTempName("vwk", ".HTM"), t2 = fsx::UniqueTempName("vwk", ".HTM");
    EXPECT_NE(t1, t2);
    EXPECT_EQ(fsx::FolderOf(t1), fsx::TempFolder());
    EXPECT_FALSE(fsx::ResolvePath(t1).size());
}
