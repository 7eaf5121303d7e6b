/*
 * Checks that an information page is opened by running a separate opener program, and that a
 * failure is told to the user once. OpenInfoPage() starts the program and returns; its result is
 * handled later, while events are processed, and PendingOpeners() tells how many answers are still
 * due. The tests therefore wait for that count to reach 0 before they look at the prompt or at the
 * calls the opener script recorded.
 */
#include "map/TShowIE.h"

#include "support/OpenerScript.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kurvato {
namespace {

class ShowIETest : public ::testing::Test {
protected:
    // Opens `path` with the opener `program` and waits for its answer.
    void open(const std::string& program, const std::string& path)
    {
        // The object lives only for this call, so the wait has to end before it is destroyed.
        // qWaitFor() processes events meanwhile and gives up after 10 seconds; with no opener
        // started the count is already 0.
        TShowIE showIE{prompt, QString::fromStdString(program)};
        showIE.OpenInfoPage(nullptr, path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return showIE.PendingOpeners() == 0; }, 10000));
    }

    test::TempFolder folder;
    ScriptedPrompt prompt;
    test::OpenerScript desktop{0};
};

TEST_F(ShowIETest, ExistingPageOpensWithoutMessage)
{
    const std::string page = folder.write("MSinfo/ST1.html", "<html></html>");
    open(desktop.program(), page);
    // The outer list is the calls and the inner one the arguments of a call: one call with one
    // argument.
    EXPECT_EQ(desktop.calls(), std::vector<std::vector<std::string>>{{page}});
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(ShowIETest, ThePathIsOneArgumentWhateverItHolds)
{
    // Blanks, quotes, a semicolon, $HOME and backticks must arrive as written, which they would
    // not if the path went through a shell.
    const std::string page = folder.write("MSinfo/a b'; echo \"$HOME\" `id` x.html", "x");
    open(desktop.program(), page);
    EXPECT_EQ(desktop.calls(), std::vector<std::vector<std::string>>{{page}});

    // A relative path goes as an absolute one: never an option of the opener.
    const std::string dashed = folder.write("-x.html", "x");
    // The relative name below is found only with the temporary folder as the working folder.
    test::WorkingFolder here(folder.path());
    open(desktop.program(), "-x.html");
    EXPECT_EQ(desktop.calls().back(), std::vector<std::string>{dashed});
}

TEST_F(ShowIETest, LetterCaseOfThePathIsIgnored)
{
    const std::string page = folder.write("MSinfo/st1.HTML", "x");
    open(desktop.program(), folder.path() + "msinfo/ST1.html");
    EXPECT_EQ(desktop.opened(), std::vector<std::string>{page});
}

TEST_F(ShowIETest, MissingPageGivesTheMessageOnceWithoutTheOpener)
{
    const std::string folderOnly = folder.makeFolder("MSinfo");
    const std::string cases[] = {folder.path() + "MSinfo/none.html", folderOnly, "",
                                 folder.path() + "x'; rm -rf ~; '.html"};
    for (const std::string& path : cases) {
        prompt.clear();
        open(desktop.program(), path);
        ASSERT_EQ(prompt.messages().size(), 1u) << path;
        EXPECT_EQ(prompt.messages()[0].text, kNoInfoPageText);
        EXPECT_EQ(prompt.messages()[0].buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(desktop.calls().empty());
}

// The desktop's opener starts, finds no program for HTML and says so in its
// exit status; or there is no opener at all.
TEST_F(ShowIETest, AnOpenerThatFailsGivesTheMessageOnce)
{
    const std::string page = folder.write("MSinfo/ST2.html", "x");
    test::OpenerScript noProgramForHtml{3};
    // The four programs are a script that runs but reports failure, the standard command that does
    // nothing but fail, a path with no program behind it, and an empty name. Programs that never
    // start must bring PendingOpeners() back to 0 as well, or open() would run into its time
    // limit.
    for (const std::string& program :
         {noProgramForHtml.program(), std::string("false"), folder.path() + "no-such-opener", std::string()}) {
        prompt.clear();
        open(program, page);
        ASSERT_EQ(prompt.messages().size(), 1u) << program;
        EXPECT_EQ(prompt.messages()[0].text, kNoInfoPageText);
    }
    // The script did receive the page, once, so the message came from its answer and not from a
    // failed look-up of the file.
    EXPECT_EQ(noProgramForHtml.opened(), std::vector<std::string>{page});
}

TEST_F(ShowIETest, TheWindowDoesNotWaitForTheOpener)
{
    const std::string page = folder.write("MSinfo/ST3.html", "x");
    TShowIE showIE{prompt, QStringLiteral("false")};
    showIE.OpenInfoPage(nullptr, page);
    // However quickly the program ends, its answer is not taken in before events are processed, so
    // the count is still 1 here.
    EXPECT_EQ(showIE.PendingOpeners(), 1);
    EXPECT_TRUE(prompt.messages().empty()) << "the answer comes later";
    EXPECT_TRUE(QTest::qWaitFor([&] { return showIE.PendingOpeners() == 0; }, 10000));
    EXPECT_EQ(prompt.messages().size(), 1u);
}

} // namespace
} // namespace kurvato
