/*
 * Checks how the program settles on the folder it starts in: the working folder, the remembered
 * one, or one the user is asked for. The fixture lays out sample folders and points the stored
 * settings below the same temporary folder before a test body runs. The first test passes a table
 * of inputs to the decision and compares source and folder. The other two run the whole entry with
 * a scripted chooser and prompt, then read back the working folder and the remembered folder,
 * which the entry may change.
 */
#include "installation/InstallationFolder.h"

#include "platform/FileSearch.h"
#include "platform/RememberedFolder.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace kurvato {
namespace {

// Folders of every kind under one temporary folder, and the remembered
// folder kept in a settings file of the test's own.
class InstallationFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QSettings settles its file path when an object is made, so this has to come before the
        // code under test opens its settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folders.makeFolder("settings")));
        // The .bib file alone makes this folder an installation; the next one is recognised by its
        // data folder, here written in lower case.
        folders.write("withBib/Demo.bib", ".\\DATA2025\\\r\n");
        folders.makeFolder("withData/data2024");
        folders.makeFolder("empty");
        // Near misses: a data folder without a year, and a name in which .bib is not the last
        // extension.
        folders.write("notQuite/Data/readme.txt", "DATA and no year");
        folders.write("notQuite/Demo.bib.txt", "");
    }

    std::string path(const std::string& name) const { return folders.path() + name + "/"; }

    test::TempFolder folders;
};

TEST_F(InstallationFolderTest, ParametersAndTheWorkingFolderComeBeforeTheRememberedFolder)
{
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        const char* namedFolder;
        const char* working;
        const char* remembered;
        FolderSource source;
        const char* folder; // under the temporary folder; "" for none
    };
    // Parameters or a named folder settle on the working folder even when it is empty and withBib
    // is remembered. Without them the working folder is tried first, then the remembered one, and
    // Ask is left when neither holds an installation.
    const Case cases[] = {
        {"a system file here", {}, "", "withBib", "withData", FolderSource::WorkingFolder, ""},
        {"a data folder here", {}, "", "withData", "withBib", FolderSource::WorkingFolder, ""},
        {"a system name", {"Demo"}, "", "empty", "withBib", FolderSource::WorkingFolder, ""},
        {"AUTORUN alone", {"AUTORUN"}, "", "empty", "withBib", FolderSource::WorkingFolder, ""},
        {"too many parameters", {"a", "b", "c"}, "", "empty", "withBib", FolderSource::WorkingFolder, ""},
        {"a folder named with --mappe", {}, "empty", "empty", "withBib", FolderSource::WorkingFolder, ""},
        {"the menu, remembered", {}, "", "empty", "withBib", FolderSource::RememberedFolder, "withBib"},
        {"the menu, nothing remembered", {}, "", "empty", "", FolderSource::Ask, ""},
        {"the menu, remembered folder emptied", {}, "", "empty", "empty", FolderSource::Ask, "empty"},
        {"the menu, remembered folder gone", {}, "", "empty", "gone", FolderSource::Ask, ""},
        {"near misses are no installation", {}, "", "notQuite", "", FolderSource::Ask, ""},
    };
    for (const Case& c : cases) {
        CommandLine line;
        line.parameters = c.parameters;
        line.folder = c.namedFolder;
        const std::string remembered = *c.remembered ? path(c.remembered) : std::string();
        const FolderDecision decision = DecideInstallationFolder(line, path(c.working), remembered);
        EXPECT_EQ(decision.source, c.source) << c.name;
        // Ask can carry a folder too: a remembered one that still exists but was emptied is kept
        // as the place to begin, while a deleted one gives an empty string.
        EXPECT_EQ(decision.folder, *c.folder ? path(c.folder) : std::string()) << c.name;
    }
}

TEST_F(InstallationFolderTest, TheChoiceIsEnteredAndRememberedOnceItHoldsAnInstallation)
{
    const test::WorkingFolder here(path("empty"));
    ScriptedPrompt prompt;
    // The first answer is a folder to be refused, the second a real installation, so the chooser
    // has to be called twice.
    std::deque<std::optional<std::string>> answers{path("notQuite"), path("withData")};
    std::vector<std::string> starts;
    const FolderChooser chooser = [&](const std::string& caption, const std::string& start) {
        EXPECT_EQ(caption, "Vælg mappen med målingerne");
        starts.push_back(start);
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    };

    EXPECT_EQ(EnterInstallationFolder(CommandLine{}, prompt, chooser), FolderStart::Ready);
    EXPECT_EQ(workingFolder(), path("withData"));
    EXPECT_EQ(RememberedInstallationFolder(), path("withData"));
    // The folder without an installation is explained, and the choice
    // starts there again.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, "Mappen " + path("notQuite")
                                             + " rummer hverken målesystemets filer (.bib) eller datamapper (DATA og "
                                               "årstal).\r\nVælg mappen med målingerne.");
    EXPECT_EQ(starts, (std::vector<std::string>{"", path("notQuite")}));

    // The next start from the empty folder goes there without asking.
    ASSERT_TRUE(changeWorkingFolder(path("empty")));
    // Without a chooser the start can succeed only through the folder remembered above.
    EXPECT_EQ(EnterInstallationFolder(CommandLine{}, prompt, nullptr), FolderStart::Ready);
    EXPECT_EQ(workingFolder(), path("withData"));
}

TEST_F(InstallationFolderTest, CancellingTheChoiceEndsTheStartAndKeepsWhatWasRemembered)
{
    // The remembered folder exists but holds no installation, so the user is asked and the choice
    // starts there.
    RememberInstallationFolder(path("empty"));
    const test::WorkingFolder here(path("notQuite"));
    ScriptedPrompt prompt;
    std::string startedIn;
    const FolderChooser cancel = [&](const std::string&, const std::string& start) {
        startedIn = start;
        return std::optional<std::string>();
    };
    EXPECT_EQ(EnterInstallationFolder(CommandLine{}, prompt, cancel), FolderStart::Cancelled);
    EXPECT_EQ(startedIn, path("empty"));
    EXPECT_EQ(workingFolder(), path("notQuite"));
    EXPECT_EQ(RememberedInstallationFolder(), path("empty"));
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
