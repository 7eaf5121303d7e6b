/*
 * Exercises the file lookup that lets names written for a file system without case, with
 * backslashes and drive letters, work on one that tells case apart. Pattern matching and name
 * comparison ignore case, and path resolution applies the same rule to one component after
 * another. The existence tests, the folder listing and folder creation are checked with names
 * whose case differs from the disk. Paths with a Windows root are reduced to their folders, and
 * such a tail can then be looked for under a base folder.
 */
#include "platform/FileSearch.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

namespace kurvato {
namespace {

TEST(FileSearch, PatternsIgnoreCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"ST11301m.DAT", "st113???.dat", true},
        {"ST113000.dat", "ST113???.dat", true},
        {"ST1130001.dat", "ST113???.dat", false},
        {"ST11301.dat", "ST113???.dat", false},
        {"Data2013", "DATA????", true},
        {"a.cfg", "*.cfg", true},
        {".cfg", "*.cfg", true},
        {"a.cfg.bak", "*.cfg", false},
        {"", "*", true},
        {"ac", "a?c", false},
        {"abc", "a*b*c", true},
        {"aXbYc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"Målested.cfg", "MÅLESTED.CFG", true},       // UTF-8 names
        {"M\xe5lested.cfg", "M\xc5LESTED.CFG", true}, // Latin-1 names
        {"Måle.cfg", "M?le.cfg", true},               // one letter, two bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
    EXPECT_TRUE(sameNameIgnoringCase("ÆbLe", "æBlE"));
    EXPECT_FALSE(sameNameIgnoringCase("a", "b"));
}

TEST(FileSearch, PathHelpers)
{
    EXPECT_EQ(normaliseSeparators(".\\DATA2026\\x"), "./DATA2026/x");
    // The folder part keeps its final slash, so folder and file name can be joined again as they
    // are.
    EXPECT_EQ(folderPart("a\\b/c.jpg"), "a/b/");
    EXPECT_EQ(fileNamePart("a\\b/c.jpg"), "c.jpg");
    EXPECT_EQ(folderPart("c.jpg"), "");
    EXPECT_EQ(fileNamePart("a/"), "");
    const std::string here = workingFolder();
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here.back(), '/');
}

TEST(FileSearch, ResolvesEachComponentIgnoringCase)
{
    test::TempFolder folder;
    folder.write("DATA2013/ST11301M.DAT", "x");
    // Two names that differ only in case, which needs a file system that keeps them apart. The
    // exact spelling has to win over the other match.
    folder.write("exact/a.txt", "x");
    folder.write("exact/A.txt", "y");
    const std::string& root = folder.path();

    // The result has the spelling found on disk, for folders as well as for the file.
    EXPECT_EQ(resolvePath(root + "data2013/st11301m.dat"), root + "DATA2013/ST11301M.DAT");
    EXPECT_EQ(resolvePath(root + "Data2013\\st11301m.dat"), root + "DATA2013/ST11301M.DAT");
    EXPECT_EQ(resolvePath(root + "data2013/"), root + "DATA2013/");
    EXPECT_EQ(resolvePath(root + "exact/A.txt"), root + "exact/A.txt");
    // Where a component is missing the rest stays as given.
    EXPECT_EQ(resolvePath(root + "data2013/nothing/st1.dat"), root + "DATA2013/nothing/st1.dat");
    EXPECT_EQ(resolvePath(""), "");

    EXPECT_TRUE(fileExists(root + "data2013/st11301m.dat"));
    EXPECT_FALSE(fileExists(root + "data2013"));
    EXPECT_FALSE(fileExists(""));
    EXPECT_TRUE(folderExists(root + "Data2013"));
    EXPECT_FALSE(folderExists(root + "data2013/st11301m.dat"));

    // Relative paths are relative to the working folder.
    test::WorkingFolder inside(root);
    // Holds only while the guard above keeps root as the working folder.
    EXPECT_TRUE(fileExists("data2013/St11301m.dat"));
    EXPECT_EQ(resolvePath("./data2013/x"), "./DATA2013/x");
}

TEST(FileSearch, FindsEntriesSortedWithoutRegardToCase)
{
    test::TempFolder folder;
    folder.write("b.cfg", "");
    folder.write("A.CFG", "");
    folder.write("c.cfg", "");
    folder.write("notes.txt", "");
    // A folder with a matching name, to show that the entry kind filters and not just the pattern.
    folder.makeFolder("d.cfg");
    folder.makeFolder("Data2014");
    folder.write("data2013", "");
    const std::string& root = folder.path();

    EXPECT_EQ(findEntries(root, "*.cfg", EntryKind::Files), (std::vector<std::string>{"A.CFG", "b.cfg", "c.cfg"}));
    EXPECT_EQ(findEntries(root, "*.cfg", EntryKind::Folders), std::vector<std::string>{"d.cfg"});
    // Plain byte order would put Data2014 first, because a capital D sorts before a small d.
    EXPECT_EQ(findEntries(root, "DATA????", EntryKind::FilesAndFolders),
              (std::vector<std::string>{"data2013", "Data2014"}));
    // The folder itself is found in spite of its case, and it is empty.
    EXPECT_EQ(findEntries(root + "D.CFG", "*", EntryKind::Files), std::vector<std::string>{});
    EXPECT_TRUE(findEntries(root + "missing", "*", EntryKind::FilesAndFolders).empty());

    EXPECT_EQ(findFirst(root + "*.CFG"), "A.CFG");
    // The file data2013 sorts earlier but is passed over, since only folders are asked for.
    EXPECT_EQ(findFirst(root + "DATA????", EntryKind::Folders), "Data2014");
    EXPECT_EQ(findFirst(root + "*.jpg"), "");
}

TEST(FileSearch, WindowsDrivesAndSharesAreLeftOff)
{
    struct Case {
        const char* path;
        // No value means the path has no Windows root. An empty string means it has one with no
        // folders after it.
        std::optional<std::string> folders;
    };
    // For a share, both the server and the share name are dropped. Components of one or two dots
    // and empty ones are left out, but two dots do not cancel the folder before them, so a\..\b
    // becomes a/b. A drive is a single letter at the very start.
    const Case cases[] = {
        {"C:\\KURVATO\\DATA2013\\", "KURVATO/DATA2013/"},
        {"c:/Pics", "Pics"},
        {"D:Pics\\", "Pics/"},
        {"C:", ""},
        {"C:\\", ""},
        {"C:\\.\\a\\..\\b\\\\c\\", "a/b/c/"},
        {"\\\\server\\maaling\\KURVATO\\DATA2013\\", "KURVATO/DATA2013/"},
        {"\\\\server", ""},
        {"DATA2013\\", std::nullopt},
        {".\\DATA2013\\", std::nullopt},
        {"/srv/kurvato/DATA2013/", std::nullopt},
        {"1:\\x", std::nullopt},
        {"ud\\C:\\x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutWindowsRoot(c.path), c.folders) << c.path;
}

TEST(FileSearch, FolderTailsAreLookedForUnderTheBase)
{
    test::TempFolder folder;
    folder.makeFolder("Data2013");
    folder.makeFolder("Maaling/Data2014");
    folder.write("Fil", "");
    const std::string& base = folder.path();
    // Leading components are dropped until the rest exists under the base: KURVATO is not there,
    // DATA2013 is. The answer keeps the spelling it was given.
    EXPECT_EQ(findFolderTail("KURVATO/DATA2013/", base), "DATA2013/");
    // The whole tail is tried first, and a final slash is added where it was missing.
    EXPECT_EQ(findFolderTail("maaling/data2014", base), "maaling/data2014/");
    EXPECT_EQ(findFolderTail("X/Y/Maaling/Data2014/", base), "Maaling/Data2014/");
    // Data2014 exists only inside Maaling, and the search does not go down into other folders.
    EXPECT_EQ(findFolderTail("X/Data2014/", base), std::nullopt);
    EXPECT_EQ(findFolderTail("X/Fil/", base), std::nullopt); // a file is no folder
    EXPECT_EQ(findFolderTail("", base), std::nullopt);
}

TEST(FileSearch, MakesFoldersWithParents)
{
    test::TempFolder folder;
    folder.makeFolder("Out");
    // The existing Out must be reused. A second folder named out would hide the files from the
    // check below.
    EXPECT_TRUE(makeFolders(folder.path() + "out/a/b\\c/"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "Out/a/b/c"));
    folder.write("file", "");
    // A file stands where a parent folder is needed.
    EXPECT_FALSE(makeFolders(folder.path() + "file/sub"));
}

} // namespace
} // namespace kurvato
