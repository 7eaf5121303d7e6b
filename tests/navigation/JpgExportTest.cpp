/*
 * Checks saving the graph as a JPEG through a dialog replaced by a scripted answer. The fixture's
 * runner records the folder and name it was offered, and the tests then compare the outcome, the
 * remembered choice in the state, the messages and the written file. The real dialog is built but
 * not shown, to check its settings.
 */
#include "navigation/JpgExport.h"

#include "navigation/PictureSaveFixture.h"

#include <QFileDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace kurvato {
namespace {

class JpgExportTest : public test::PictureSaveFixture<std::string> {
protected:
    void SetUp() override { prepareState(640, 480); }
};

TEST_F(JpgExportTest, SavesWhereChosenAtTheScreenSize)
{
    const std::string chosen = folder.path() + "ud/billede.jpg";
    folder.makeFolder("ud");
    // A different folder from the root, so the check below shows that the dialog doesn't start in
    // the last output folder.
    state.OutputDir = "elsewhere/";
    EXPECT_EQ(SaveGraphJpegAs(state, grafU, prompt, answering(chosen), nullptr), GraphSaveOutcome::Saved);
    // Always from the root, without its trailing separator.
    EXPECT_EQ(startFolder, folder.path().substr(0, folder.path().size() - 1));
    EXPECT_EQ(suggestedName, "aabograf");
    EXPECT_EQ(state.OutputDir, folder.path() + "ud/");
    EXPECT_EQ(state.JpgFileName, "billede.jpg");
    EXPECT_TRUE(prompt.messages().empty());
    const QImage saved(QString::fromStdString(chosen));
    EXPECT_EQ(saved.size(), QSize(640, 480));
}

TEST_F(JpgExportTest, ACancelledDialogSavesNothingAndSaysNothing)
{
    EXPECT_EQ(SaveGraphJpegAs(state, grafU, prompt, answering(std::nullopt), nullptr), GraphSaveOutcome::Cancelled);
    EXPECT_TRUE(prompt.messages().empty());
    // The name was empty beforehand; a cancelled dialog must not store a choice.
    EXPECT_TRUE(state.JpgFileName.empty());
}

TEST_F(JpgExportTest, AFailedWriteIsReportedAndTheChoiceKept)
{
    // An ordinary file takes the name the folder needs, so the folder can't be created and the
    // save fails before any picture is written.
    folder.write("fil", "x");
    const std::string chosen = folder.path() + "fil/billede.jpg"; // a file in the folder's place
    EXPECT_EQ(SaveGraphJpegAs(state, grafU, prompt, answering(chosen), nullptr), GraphSaveOutcome::FolderNotMade);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(state.OutputDir, folder.path() + "fil/");
    EXPECT_EQ(state.JpgFileName, "billede.jpg");
}

TEST_F(JpgExportTest, TheSuggestedNameIsTheStationInLowerCase)
{
    EXPECT_EQ(SuggestedJpgName(state), "aabograf");
    // Æ and Ø lie outside ASCII, so lowering only A to Z would leave them as capitals.
    state.Stations(1).StationName = "ÆRØ Nord";
    EXPECT_EQ(SuggestedJpgName(state), "ærø nordgraf");
}

TEST_F(JpgExportTest, TheSaveDialogAddsJpgAndAsksBeforeOverwriting)
{
    folder.makeFolder("sub");
    // The dialog has no parent to delete it, so the test owns it.
    std::unique_ptr<QFileDialog> dialog(makeSaveJpgDialog(nullptr, folder.path() + "sub", "aabograf"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("jpg"));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Jpeg (*.jpg)")});
    EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/", folder.path() + "sub/");
    EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(folder.path() + "sub/aabograf.jpg")});
}

} // namespace
} // namespace kurvato
