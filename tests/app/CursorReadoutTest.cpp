// The box of values under the pointer on the real main window: when it
// shows and goes, where it stands, what it reads, and that it never becomes
// part of the graph.
#include "app/WindowNavigationFixture.h"

#include "navigation/CursorReadout.h"
#include "platform/TextFormats.h"
#include "stations/StationColumn.h"
#include "widgets/DialogFont.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace kurvato {
namespace {

class CursorReadoutTest : public WindowNavigationTest {
protected:
    ReadoutBox& box() { return window->Readout().Box(); }

    std::vector<std::string> shownLines()
    {
        std::vector<std::string> lines;
        for (const QLabel* label : box().Lines())
            lines.push_back(label->text().toStdString());
        return lines;
    }

    // The lines at x of the plot: the two days over three quarters of the
    // window's width from x = width / 13 (225 seconds a pixel from x = 78
    // on a 1024-pixel inside), to the whole second; every row holds 50.0 on
    // the channel shown.
    std::vector<std::string> expectedAt(int x)
    {
        const int width = state().ScreenWidth;
        const int plotLeft = width / 13;
        const double secondsPerPixel = 2 * 86400.0 / std::nearbyint(0.75 * width);
        const double seconds = std::nearbyint(state().ViewStart * 86400.0 + (x - plotLeft) * secondsPerPixel);
        const DateTime t = seconds / 86400.0;
        return {formatDate(t) + " " + formatTime(t), state().Stations(1).StationName + ":", "Flow: 50 l/s"};
    }

    // Moves the pointer to `at` and waits until the box shows its values.
    // The pointer comes from outside the plot: a move to where the pointer
    // already is (as an earlier test may have left it) is no move.
    void restAt(QPoint at)
    {
        QTest::mouseMove(window.get(), QPoint(1, 1));
        QTest::mouseMove(window.get(), at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box().isVisible() && shownLines() == expectedAt(at.x()); }, 5000))
            << at.x();
    }

    // The graph part of the window as the platform holds it on the screen,
    // box and all.
    QImage screenGraph()
    {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(0, 0, state().ButtonColumnX, 700);
    }

    // Waits until the screen shows `graph` (the box once hidden leaves
    // nothing behind).
    bool screenShows(const QImage& graph)
    {
        return QTest::qWaitFor([&] { return screenGraph() == graph; }, 5000);
    }

    // The box stays hidden for longer than a rest takes.
    bool staysHidden()
    {
        return !QTest::qWaitFor([&] { return box().isVisible(); }, 3 * CursorReadout::kRestMilliseconds);
    }
};

TEST_F(CursorReadoutTest, AfterARestTheBoxFollowsThePointerWithoutDrawingTheGraph)
{
    QApplication::processEvents();
    const QImage before = screenGraph();
    const int drawings = window->GraphDrawings();

    restAt(inGraph());
    ASSERT_EQ(shownLines().size(), 3u);
    EXPECT_THAT(shownLines().front(), ::testing::MatchesRegex("[0-9]{2}-[0-9]{2}-13 [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    // Once shown it follows, beside the pointer, over the graph.
    for (const QPoint at : {QPoint(420, 350), QPoint(500, 200), QPoint(700, 500)}) {
        QTest::mouseMove(window.get(), at);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownLines() == expectedAt(at.x()); }, 5000)) << at.x();
        EXPECT_EQ(box().parentWidget(), window.get());
        EXPECT_FALSE(box().isWindow());
        EXPECT_EQ(box().geometry().topLeft(), at + QPoint(CursorReadout::kGap, CursorReadout::kGap));
        EXPECT_TRUE(QTest::qWaitFor([&] { return screenGraph() != before; }, 5000)) << "the box is on the screen";
    }
    QApplication::processEvents();
    EXPECT_EQ(window->GraphDrawings(), drawings);

    // Its texts fit it, in the dialog font; the lines take their curves'
    // colours.
    const QRect room = box().contentsRect();
    for (const QLabel* label : box().Lines()) {
        EXPECT_EQ(label->font().family(), dialogFont().family());
        const QRect need(label->mapTo(&box(), QPoint(0, 0)), label->fontMetrics().size(0, label->text()));
        EXPECT_TRUE(room.contains(need)) << label->text().toStdString();
    }
    EXPECT_EQ(box().Lines()[2]->palette().color(QPalette::WindowText),
              QColor(redOf(state().Stations(1).AColor[1]), greenOf(state().Stations(1).AColor[1]),
                     blueOf(state().Stations(1).AColor[1])));

    // Outside the plot area (the legend column) and on leaving the window
    // it goes, and leaves the graph as it was.
    QTest::mouseMove(window.get(), QPoint(900, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box().isVisible(); }, 5000));
    EXPECT_TRUE(screenShows(before));
    restAt(inGraph());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.get(), &leave);
    EXPECT_FALSE(box().isVisible());
    EXPECT_TRUE(screenShows(before));
    EXPECT_EQ(window->GraphDrawings(), drawings);
}

// The pointer rested on the window before it had drawn anything (a slow
// start): the first drawing brings the box without another move.
TEST_F(CursorReadoutTest, APointerRestingBeforeTheFirstDrawingGetsItsBox)
{
    window.reset();
    window = std::make_unique<TWGraf>(services);
    ASSERT_TRUE(window->FormCreate({}));
    QMouseEvent move(QEvent::MouseMove, QPointF(inGraph()), QPointF(inGraph()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    EXPECT_FALSE(box().isVisible());
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box().isVisible() && shownLines() == expectedAt(inGraph().x()); }, 5000));
}

// Near the window's right or bottom edge it stands left of or above the
// pointer, always inside the window.
TEST_F(CursorReadoutTest, NearTheWindowsEdgesItTurnsAndStaysInside)
{
    // Once the window stands on its work area it keeps the size it is given.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SettledOnWorkArea(); }, 5000));
    window->setFixedSize(600, 400); // the plot area runs on past the window
    struct Case {
        QPoint at;
        bool left;
        bool above;
    };
    for (const Case& c : {Case{{580, 380}, true, true}, Case{{580, 60}, true, false}, Case{{200, 385}, false, true}}) {
        restAt(c.at);
        const QRect shown = box().geometry();
        EXPECT_TRUE(window->rect().contains(shown)) << c.at.x() << "," << c.at.y();
        if (c.left)
            EXPECT_LE(shown.right(), c.at.x() - CursorReadout::kGap);
        else
            EXPECT_GE(shown.left(), c.at.x() + CursorReadout::kGap);
        if (c.above)
            EXPECT_LE(shown.bottom(), c.at.y() - CursorReadout::kGap);
        else
            EXPECT_GE(shown.top(), c.at.y() + CursorReadout::kGap);
    }
}

TEST_F(CursorReadoutTest, APressHidesItAndStillSteps)
{
    restAt(inGraph());
    const DateTime start = state().ViewStart;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inGraph());
    EXPECT_FALSE(box().isVisible());
    EXPECT_NEAR(state().ViewStart, start - 0.25, 1e-9);
    // The next rest shows the values of the new window.
    window->repaint();
    QTest::mouseMove(window.get(), inGraph() + QPoint(1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box().isVisible(); }, 5000));
    EXPECT_EQ(shownLines(), expectedAt(inGraph().x() + 1));
}

// The window itself hears nothing when the pointer goes from the plot
// straight onto one of its buttons: the box goes all the same, a drawing
// asked for while it showed does not bring it back, and neither does a
// rest begun on the plot.
TEST_F(CursorReadoutTest, StraightOntoAButtonItGoesForGood)
{
    QPushButton* station = window->stationColumn().buttonWidget(1);
    ASSERT_NE(station, nullptr);
    const QPoint onStation = station->rect().center();

    restAt(inGraph());
    const int drawings = window->GraphDrawings();
    window->redrawGraph();
    QTest::mouseMove(station, onStation);
    EXPECT_FALSE(box().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GraphDrawings() > drawings; }, 5000));
    EXPECT_TRUE(staysHidden());

    QTest::mouseMove(window.get(), inGraph());
    QTest::mouseMove(window->Tid, window->Tid->rect().center());
    EXPECT_TRUE(staysHidden());
}

TEST_F(CursorReadoutTest, NoPartOfTheJpegPictureOrTheWindowsGraph)
{
    folder.makeFolder("billeder");
    const auto saved = [&](const std::string& name) {
        jpgAnswer = folder.path() + "billeder/" + name;
        window->JpgClick();
        QFile file(QString::fromStdString(*jpgAnswer));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray without = saved("uden.jpg");
    restAt(inGraph());
    const QByteArray with = saved("med.jpg");
    EXPECT_TRUE(box().isVisible());
    EXPECT_FALSE(with.isEmpty());
    EXPECT_EQ(with, without);
    // Gone, it leaves the graph as drawn from the state.
    QTest::mouseMove(window.get(), QPoint(900, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box().isVisible(); }, 5000));
    EXPECT_TRUE(screenShows(freshGraph()));
}

} // namespace
} // namespace kurvato
