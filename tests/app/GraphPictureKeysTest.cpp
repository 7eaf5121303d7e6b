// Ctrl+C and Ctrl+S on the real main window in the offscreen platform,
// whose clipboard lives in the process.
#include "app/MainWindowFixture.h"
#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "navigation/CursorReadout.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kurvato {
namespace {

class GraphPictureKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        // Two levels make the curve alternate: record 9 gives 9 % 7 = 2 and so 50.0, record 10
        // gives 3 and so 20.0.
        test::WriteOneStation(folder, "Aabo.cfg", test::tenMinuteRows(10, 11, 3, [](int record) {
                                  return record % 7 < 3 ? "   50.0" : "   20.0";
                              }));
        services = test::QuietServices(prompt);
        services.colourPicker = &picker;
        // Reads pictureAnswer when the dialog is asked for, so a test can set its answer after
        // SetUp has built the window.
        services.navigation.savePictureDialog = [this](QWidget*, const std::string&, const std::string&) {
            return pictureAnswer;
        };
        window = std::make_unique<TWGraf>(services);
        ASSERT_TRUE(window->FormCreate({}));
        ASSERT_TRUE(test::ShowActive(*window));
    }

    // The graph part of the window as the screen shows it.
    QImage shownGraph() { return window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(graphPart()); }
    // From the left edge up to the button column, over the window's full height.
    QRect graphPart() const { return {0, 0, window->State().ButtonColumnX, window->height()}; }

    // Members are destroyed in reverse order: the window goes before the services, picker and
    // prompt it was given, and the working folder before the temporary folder it stands in.
    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    ViewerServices services;
    std::optional<ChosenPictureFile> pictureAnswer;
    std::unique_ptr<TWGraf> window;
};

TEST_F(GraphPictureKeysTest, CtrlCCopiesTheGraphAsShownWithoutTheValueBox)
{
    const QImage shown = shownGraph();
    ReadoutBox& box = window->Readout().Box();
    box.move(200, 200);
    box.show();
    // Proves that the box does change a grab of this area, so the equality further down means the
    // copy left it out.
    ASSERT_NE(shownGraph(), shown);
    // An image left from earlier must not pass for the copy.
    QApplication::clipboard()->clear();

    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    // QImage equality also compares formats, hence the same RGB32 as in shownGraph.
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // The copy is as large as the whole window, but only its graph part is compared with the grab.
    EXPECT_EQ(copied.size(), window->size());
    EXPECT_EQ(copied.copy(graphPart()), shown);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(GraphPictureKeysTest, CtrlSSavesWhereChosen)
{
    const std::string path = folder.path() + "graf.pdf";
    // Name and format disagree on purpose: the path ends in .pdf while the chosen format is Png,
    // and the file's first five bytes show that the ending wins.
    pictureAnswer = ChosenPictureFile{path, PictureFormat::Png};
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(5), QByteArray("%PDF-"));
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
