/*
 * Checks printing the graph: the printer is set to landscape, the dialog runs, and if it is
 * accepted a callback draws on the page with whole enlargement factors. The tests replace the
 * dialog with one that sends the output to a PDF file, then render that file to see where the
 * frame landed. They also cover a cancelled dialog and a drawing that throws, whose text reaches
 * the user through the prompt.
 */
#include "navigation/PrintGraph.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "navigation/PdfPage.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kurvato {
namespace {

TEST(PrintGraphTest, PageFactorsAreWholeAndIndependentInEachDirection)
{
    struct Case {
        QSize page;
        QSize window;
        PageFactors expected;
    };
    // Each factor is the page size divided by the window size, rounded down but at least 1: 7014 /
    // 1280 gives 5 and 4956 / 1024 gives 4. A window size of zero or less also gives 1.
    const Case cases[] = {
        {{7014, 4956}, {1280, 1024}, {5, 4}}, // 5.48 and 4.84 times the window
        {{14031, 9921}, {1024, 768}, {13, 12}},
        {{1123, 794}, {1280, 1024}, {1, 1}}, // a page smaller than the window
        {{1000, 1000}, {0, -5}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageFactorsFor(c.page, c.window), c.expected) << c.page.width() << "x" << c.page.height();
}

class PrintToPdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.ScreenWidth = 1024;
        state.ScreenHeight = 768;
        state.YMax = 10;
    }

    // A dialog that prints to a PDF file in the test folder, as the
    // standard dialog does with "print to file".
    PrintDialogRunner toPdf()
    {
        return [this](QPrinter& printer, QWidget*) {
            orientationSeen = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
    }

    test::TempFolder folder;
    // Built from `folder`, so it must be declared after it: members are initialised in the order
    // of declaration.
    std::string pdf = folder.path() + "graf.pdf";
    ViewerState state;
    TGrafU grafU;
    ScriptedPrompt prompt;
    QPrinter printer{QPrinter::HighResolution};
    // Starts as portrait, so that seeing landscape proves the orientation was set before the
    // dialog ran.
    QPageLayout::Orientation orientationSeen = QPageLayout::Portrait;
    std::vector<PageFactors> drawn;
};

TEST_F(PrintToPdfTest, ACancelledDialogPrintsNothing)
{
    PrintGraph(
        printer,
        [this](QPrinter& p, QWidget*) {
            orientationSeen = p.pageLayout().orientation();
            return false;
        },
        nullptr, {1024, 768},
        [this](Canvas&, int x, int y) {
            drawn.push_back({x, y});
        },
        prompt);
    EXPECT_EQ(orientationSeen, QPageLayout::Landscape); // set before the dialog
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(PrintToPdfTest, ThePdfPageHoldsTheGraphAtThePageFactors)
{
    PrintGraph(
        printer, toPdf(), nullptr, {1024, 768},
        [this](Canvas& canvas, int x, int y) {
            drawn.push_back({x, y});
            DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, x, y, prompt);
        },
        prompt);
    EXPECT_EQ(orientationSeen, QPageLayout::Landscape);
    EXPECT_TRUE(prompt.messages().empty());
    // An assertion that stops the test, because `front()` below needs an element.
    ASSERT_EQ(drawn.size(), 1u);
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    EXPECT_GT(paper.width(), paper.height());
    // The factors come from the whole sheet, not from the smaller printable area.
    const PageFactors expected = PageFactorsFor(paper.size(), {1024, 768});
    EXPECT_EQ(drawn.front(), expected);
    EXPECT_GT(expected.x, 1);

    // The frame's right edge stands 1024 times the x factor from the
    // printable area's left edge, its bottom 768 times the y factor down.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    const int dpi = 100;
    const QImage rendered = test::renderPdfPage(pdf, dpi, folder.path());
    ASSERT_FALSE(rendered.isNull()) << "pdftoppm could not render the page (scripts/install-deps.sh installs it)";
    // Turns printer dots into rendered pixels. At 1200 dots per inch the ratio is 1/12, so a frame
    // 1024 * 13 = 13312 dots wide becomes about 1109 pixels.
    const double toPixels = double(dpi) / printer.resolution();
    EXPECT_NEAR(rendered.width(), paper.width() * toPixels, 1);
    // The rendering starts at the sheet's corner but the drawing at the printable area's, so the
    // margin between them is added to every position.
    const int left = qRound((page.left() - paper.left()) * toPixels);
    const int top = qRound((page.top() - paper.top()) * toPixels);
    const int right = qRound((page.left() - paper.left() + 1024 * expected.x) * toPixels);
    const int bottom = qRound((page.top() - paper.top() + 768 * expected.y) * toPixels);
    // Ten pixels are left off at both ends to keep clear of the frame's corners.
    auto darkNear = [&](int x) { return test::darkColumnNear(rendered, x, top + 10, bottom - 10); };
    EXPECT_TRUE(darkNear(left));
    EXPECT_TRUE(darkNear(right));
    // A blank column just beyond the frame shows that the dark ones are lines and not a page that
    // is dark throughout.
    EXPECT_FALSE(darkNear(right + 20));
}

TEST_F(PrintToPdfTest, TheDocumentIsEndedWhenTheDrawingFails)
{
    PrintGraph(
        printer, toPdf(), nullptr, {1024, 768},
        [](Canvas&, int, int) { throw std::runtime_error("tegningen fejlede"); }, prompt);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages().front().text, "tegningen fejlede");
    // A finished PDF file: ended, not left open.
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF closes with this marker, so finding it shows that the document was completed despite
    // the exception; trimming drops a line break after it.
    EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF"));
}

} // namespace
} // namespace kurvato
