/*
 * Checks saving the graph as PNG, PDF or SVG, and copying it to the clipboard. Saving runs against
 * a scripted dialog answer holding a path and a filter, and the format is recognised from the
 * first bytes of the file rather than from its name. The real dialog is tested separately, by
 * driving its list of file types as a user's choice would.
 */
#include "navigation/PictureExport.h"

#include "graph/GraphPicture.h"
#include "navigation/PictureSaveFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace kurvato {
namespace {

namespace fs = std::filesystem;

class PictureExportTest : public test::PictureSaveFixture<ChosenPictureFile> {
protected:
    void SetUp() override { prepareState(320, 240); }

    // Returns the first five bytes, enough to tell the formats apart. A file that can't be opened
    // gives an empty text, which matches none of the expected openings.
    std::string opening(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.read(5).toStdString() : std::string();
    }
};

TEST_F(PictureExportTest, SavesInTheFormatOfTheSuffixElseOfTheFilter)
{
    struct Case {
        const char* name;
        PictureFormat filter;
        std::string opening; // of the file written
    };
    // Each filter disagrees with a known suffix, so the suffix is seen to win, in capitals too.
    // With no suffix, or with one that isn't offered, the filter decides: graf.jpg keeps its name
    // but holds a PDF.
    const Case cases[] = {
        {"graf.png", PictureFormat::Pdf, "\x89PNG\r"}, {"graf.PDF", PictureFormat::Svg, "%PDF-"},
        {"graf.svg", PictureFormat::Png, "<?xml"},     {"graf", PictureFormat::Svg, "<?xml"},
        {"graf.jpg", PictureFormat::Pdf, "%PDF-"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path() + c.name;
        EXPECT_EQ(SaveGraphPictureAs(state, grafU, prompt, answering(ChosenPictureFile{path, c.filter}), nullptr),
                  GraphSaveOutcome::Saved)
            << c.name;
        EXPECT_EQ(opening(path), c.opening) << c.name;
        // Removed so that the folder is empty again for the check after the cancelled save.
        fs::remove(path);
    }
    // From the root, without its trailing separator, as the JPG button.
    EXPECT_EQ(startFolder, folder.path().substr(0, folder.path().size() - 1));
    EXPECT_EQ(suggestedName, "aabograf");
    EXPECT_TRUE(prompt.messages().empty());
    // The JPG button's choice stays its own.
    EXPECT_TRUE(state.JpgFileName.empty());

    EXPECT_EQ(SaveGraphPictureAs(state, grafU, prompt, answering(std::nullopt), nullptr), GraphSaveOutcome::Cancelled);
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(PictureExportTest, TheDialogOffersTheThreeFormatsAndItsSuffixFollowsTheFilter)
{
    std::unique_ptr<QFileDialog> dialog(makeSavePictureDialog(nullptr, folder.path(), "aabograf"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Gem graf som"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The list of file types looked up below is a widget of Qt's own dialog; a native dialog would
    // not offer it.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    const QStringList filters{QStringLiteral("PNG-billede (*.png)"), QStringLiteral("PDF-dokument (*.pdf)"),
                              QStringLiteral("SVG-tegning (*.svg)")};
    EXPECT_EQ(dialog->nameFilters(), filters);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("png"));
    EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(folder.path() + "aabograf.png")});
    const PictureFormat formats[] = {PictureFormat::Png, PictureFormat::Pdf, PictureFormat::Svg};
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    // The dialog starts on PNG, so going from the last entry to the first makes each turn a real
    // change of format.
    for (int i : {2, 1, 0}) {
        EXPECT_EQ(PictureFormatOfFilter(filters[i]), formats[i]);
        // As the list of file types tells of the user's choice.
        types->setCurrentIndex(i);
        // Setting the index in code doesn't emit these signals, which Qt keeps for the user's own
        // choice, so they are sent by hand.
        Q_EMIT types->activated(i);
        Q_EMIT types->textActivated(filters[i]);
        const QString suffix = QString::fromLatin1(PictureSuffix(formats[i]));
        EXPECT_EQ(dialog->defaultSuffix(), suffix) << i;
        EXPECT_EQ(dialog->selectedFiles(), QStringList{QString::fromStdString(folder.path() + "aabograf.") + suffix});
    }
}

TEST_F(PictureExportTest, CopyPutsThePictureOnTheClipboard)
{
    // Cleared first, so that an image left from earlier can't satisfy the checks.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(CopyGraphToClipboard(state, grafU, prompt), GraphCopyOutcome::Copied);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(320, 240));
    // Images of different pixel formats compare as unequal, so the copy is converted before it is
    // compared with a fresh drawing.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), DrawGraphPicture(state, grafU, prompt));
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
