// The main window's mouse presses, wheel and command buttons (Mark, Y, X,
// MesBox, Print, JPG) on the real window, driven with mouse and wheel
// events in the offscreen platform.
#include "app/WindowNavigationFixture.h"

#include "navigation/PdfPage.h"
#include "navigation/PrintGraph.h"
#include "navigation/TTidsAkse.h"
#include "navigation/TYselect.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace kurvato {
namespace {

TEST_F(WindowNavigationTest, LeftPressStepsBackRightForwardMiddleNothing)
{
    const DateTime start = state().ViewStart;
    ASSERT_GT(start, state().YearStart + 1);
    const DateTime sixHours = 0.25; // "<" and ">" of "2 døgn"

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inGraph());
    EXPECT_NEAR(state().ViewStart, start - sixHours, 1e-9);
    QTest::mouseClick(window.get(), Qt::RightButton, {}, inGraph());
    QTest::mouseClick(window.get(), Qt::RightButton, {}, inGraph());
    EXPECT_NEAR(state().ViewStart, start + sixHours, 1e-9);
    QTest::mouseClick(window.get(), Qt::MiddleButton, {}, inGraph());
    EXPECT_NEAR(state().ViewStart, start + sixHours, 1e-9);
    EXPECT_EQ(beeps, 0);

    // At the year's start a left press beeps, with the dialog never shown.
    state().ViewStart = state().YearStart;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inGraph());
    EXPECT_EQ(state().ViewStart, state().YearStart);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(window->Navigation().TidsAkse().isVisible());
}

TEST_F(WindowNavigationTest, TheWheelMovesTheTopByOneDivision)
{
    state().YMax = 10;
    state().YMin = 0;
    QTest::qWait(1);
    redrawNow(); // the drawing works out the divisions: 5
    ASSERT_EQ(state().YDivisions, 5);
    turnWheel(120);
    EXPECT_EQ(state().YMax, 8);
    window->repaint();
    const int divisions = state().YDivisions;
    turnWheel(-120);
    EXPECT_EQ(state().YMax, 8 + 8.0L / divisions);
    EXPECT_EQ(state().YMin, 0);
}

TEST_F(WindowNavigationTest, MarkTogglesTheMarksAndTheBoldCaption)
{
    QTest::mouseClick(window->Mark, Qt::LeftButton);
    EXPECT_TRUE(state().MarkOn);
    EXPECT_TRUE(window->Mark->font().bold());
    window->repaint();
    EXPECT_EQ(shownGraph(), freshGraph());
    QTest::mouseClick(window->Mark, Qt::LeftButton);
    EXPECT_FALSE(state().MarkOn);
    EXPECT_FALSE(window->Mark->font().bold());
}

TEST_F(WindowNavigationTest, YAndXOpenTheirDialogsBesideTheWindow)
{
    state().YMax = 1;
    state().YMin = 0;
    QTest::mouseClick(window->Yvalg, Qt::LeftButton);
    TYselect& y = window->Navigation().Yselect();
    EXPECT_TRUE(y.isVisible());
    EXPECT_EQ(y.Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(y.Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(window->Tid, Qt::LeftButton);
    EXPECT_TRUE(window->Navigation().TidsAkse().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The window stays usable with both open.
    y.Edit1->setText(QStringLiteral("80"));
    QTest::mouseClick(y.Button1, Qt::LeftButton);
    EXPECT_EQ(state().YMax, 80);
    EXPECT_FALSE(y.isVisible());
}

TEST_F(WindowNavigationTest, AnAnnotationFollowsThePointerOverAFreshGraph)
{
    prompt.queueInput("Pumpe stop");
    window->MesBoxClick();
    ASSERT_EQ(state().TextBoxCount, 1);

    QTest::mouseMove(window.get(), QPoint(200, 250));
    const TekstBox& box = window->Navigation().Annotations().TextBoxes[1];
    EXPECT_EQ(box.X, 200);
    EXPECT_EQ(box.Y, 250);

    // Two presses drop and fix it without stepping.
    const DateTime start = state().ViewStart;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 250));
    QTest::mouseMove(window.get(), QPoint(400, 400));
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(400, 400));
    EXPECT_EQ(state().ViewStart, start);
    EXPECT_TRUE(box.Fixed);
    EXPECT_EQ(box.X, 200);

    // Stepping afterwards shows the new window with the text on it, never
    // the picture from when the text was started.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inGraph());
    EXPECT_NE(state().ViewStart, start);
    window->repaint();
    const QImage shown = shownGraph();
    EXPECT_EQ(shown, freshGraph());
    // The text is there: remove it and the picture changes.
    prompt.queueInput("");
    window->MesBoxClick();
    EXPECT_EQ(state().TextBoxCount, 0);
    window->repaint();
    EXPECT_NE(shownGraph(), shown);
}

TEST_F(WindowNavigationTest, PrintWritesTheGraphOnALandscapePdfPage)
{
    QTest::mouseClick(window->Print, Qt::LeftButton);
    EXPECT_TRUE(prompt.messages().empty());
    const QSize outer = window->frameGeometry().size();
    ASSERT_EQ(outer, QSize(1024, 768));

    QPrinter reference(QPrinter::HighResolution);
    reference.setPageOrientation(QPageLayout::Landscape);
    const QRect paper = reference.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = reference.pageRect(QPrinter::DevicePixel).toRect();
    const PageFactors factors = PageFactorsFor(paper.size(), outer);

    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(pdf)));
    const int dpi = 100;
    const QImage rendered = test::renderPdfPage(pdf, dpi, folder.path());
    ASSERT_FALSE(rendered.isNull()) << "pdftoppm could not render the page (scripts/install-deps.sh installs it)";
    EXPECT_GT(rendered.width(), rendered.height());
    const double toPixels = double(dpi) / reference.resolution();
    const int left = qRound((page.left() - paper.left()) * toPixels);
    const int top = qRound((page.top() - paper.top()) * toPixels);
    // The graph is the window's inside, whose frame fills the 1024 x 768
    // work area.
    const int right = qRound((page.left() - paper.left() + state().ScreenWidth * factors.x) * toPixels);
    const int bottom = qRound((page.top() - paper.top() + state().ScreenHeight * factors.y) * toPixels);
    EXPECT_TRUE(test::darkColumnNear(rendered, left, top + 10, bottom - 10));
    EXPECT_TRUE(test::darkColumnNear(rendered, right, top + 10, bottom - 10));
    EXPECT_FALSE(test::darkColumnNear(rendered, right + 20, top + 10, bottom - 10));
}

TEST_F(WindowNavigationTest, JpgSavesTheWindowSizedGraphWhereChosen)
{
    jpgAnswer = folder.path() + "billeder/aabograf.jpg";
    folder.makeFolder("billeder");
    QTest::mouseClick(window->Jpg, Qt::LeftButton);
    EXPECT_EQ(jpgStart + "/", folder.path());
    EXPECT_EQ(jpgSuggested, "aabograf");
    EXPECT_EQ(state().OutputDir, folder.path() + "billeder/");
    EXPECT_EQ(state().JpgFileName, "aabograf.jpg");
    // The window's inside, as the graph is laid out on it.
    EXPECT_EQ(QImage(QString::fromStdString(*jpgAnswer)).size(), window->size());
    EXPECT_EQ(window->size(), QSize(state().ScreenWidth, state().ScreenHeight));
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
