/*
 * Checks that an information page is handed to the desktop as a local file URL, and that the user
 * gets one message when that cannot be done. The fixture passes TShowIE a callback that records
 * each URL and answers with desktopAccepts, so nothing is really opened. OpenInfoPage() either
 * reaches that callback or leaves a message in the scripted prompt; a refusal by the callback
 * leads to the message too.
 */
#include "map/ShowIE.h"

#include "platform/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

class ShowIETest : public ::testing::Test {
protected:
    test::TempFolder folder;
    ScriptedPrompt prompt;
    std::vector<QUrl> opened;
    bool desktopAccepts = true;
    // The callback reads desktopAccepts when it is called, so a test can change the answer after
    // the fixture is built.
    TShowIE showIE{prompt, [this](const QUrl& url) {
                       opened.push_back(url);
                       return desktopAccepts;
                   }};
};

TEST_F(ShowIETest, ExistingPageOpensWithoutMessage)
{
    const std::string page = folder.write("MSinfo/ST1.html", "<html></html>");
    showIE.OpenInfoPage(nullptr, page);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), page);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(ShowIETest, LetterCaseOfThePathIsIgnored)
{
    const std::string page = folder.write("MSinfo/st1.HTML", "x");
    // The URL must carry the spelling found on disk, not the one asked for, since a case-sensitive
    // file system knows only the former.
    showIE.OpenInfoPage(nullptr, folder.path() + "msinfo/ST1.html");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), page);
}

TEST_F(ShowIETest, MissingPageOrRefusingDesktopGivesTheMessageOnce)
{
    const std::string folderOnly = folder.makeFolder("MSinfo");
    const std::string cases[] = {folder.path() + "MSinfo/none.html", folderOnly, "",
                                 folder.path() + "x'; rm -rf ~; '.html"};
    for (const std::string& path : cases) {
        prompt.clear();
        showIE.OpenInfoPage(nullptr, path);
        ASSERT_EQ(prompt.messages().size(), 1u) << path;
        EXPECT_EQ(prompt.messages()[0].text, kNoInfoPageText);
        EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
    }
    // None of the four paths, a folder among them, got as far as the callback.
    EXPECT_TRUE(opened.empty());

    desktopAccepts = false;
    prompt.clear();
    showIE.OpenInfoPage(nullptr, folder.write("MSinfo/ST2.html", "x"));
    EXPECT_EQ(prompt.messages().size(), 1u);
}

} // namespace
} // namespace kurvato
