// The navigation of the graph on the real main window, driven with mouse
// and wheel events in the offscreen platform.
#include "app/MainWindowFixture.h"
#include "app/TWGraf.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/InstallationFixture.h"
#include "model/StationButtons.h"
#include "navigation/CursorReadout.h"
#include "navigation/PdfPage.h"
#include "navigation/TTidsAkse.h"
#include "navigation/TYselect.h"
#include "platform/Beep.h"
#include "platform/QPainterCanvas.h"
#include "platform/TextFormats.h"
#include "platform/widgets/DialogFont.h"
#include "stations/StationColumn.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <iomanip>
#include <optional>

namespace kurvato {
namespace {

// Two days of ten-minute rows in March 2013.
std::string twoDaysOfRows()
{
    return test::tenMinuteRows(10, 11, 3, [](int) { return "   50.0   20.0"; });
}

class WindowNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        test::WriteOneStation(folder, "Aabo.cfg", twoDaysOfRows());

        services = test::QuietServices(prompt);
        services.colourPicker = &picker;
        services.navigation.printDialog = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        services.navigation.saveJpgDialog = [this](QWidget*, const std::string& start, const std::string& name) {
            jpgStart = start;
            jpgSuggested = name;
            return jpgAnswer;
        };
        window = std::make_unique<TWGraf>(services);
        ASSERT_TRUE(window->FormCreate({}));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        previousBeep = setBeepHandler([this] { ++beeps; });
    }

    void TearDown() override { setBeepHandler(previousBeep); }

    ViewerState& state() { return window->State(); }

    // A point of the plot area, away from the buttons.
    static QPoint inGraph() { return {300, 300}; }

    void turnWheel(int delta)
    {
        QWheelEvent event(QPointF(inGraph()), QPointF(window->mapToGlobal(inGraph())), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    }

    // The graph part of the window as the screen shows it.
    QImage shownGraph()
    {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, state().ButtonColumnX, 700);
    }

    // The state was changed behind the window's back: draw it now.
    void redrawNow()
    {
        window->redrawGraph();
        window->repaint();
    }

    // The same part drawn afresh from the state as it is now.
    QImage freshGraph()
    {
        QImage picture = makePicture(window->width(), window->height());
        {
            QPainter painter(&picture);
            QPainterCanvas canvas(painter);
            TGrafU grafU;
            GraphNavigation& nav = window->Navigation();
            grafU.DrawTextBoxes = [&](Canvas& c, int sx, int sy) { nav.Annotations().DrawTextBoxes(grafU, c, sx, sy); };
            ScriptedPrompt quiet;
            DrawGraph(state(), grafU, canvas, 1, 1, quiet);
        }
        return picture.copy(0, 0, state().ButtonColumnX, 700);
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    std::string pdf = folder.path() + "graf.pdf";
    std::optional<std::string> jpgAnswer;
    std::string jpgStart;
    std::string jpgSuggested;
    ViewerServices services;
    std::unique_ptr<TWGraf> window;
    int beeps = 0;
    std::function<void()> previousBeep;
};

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
    QPushButton* station = window->Stations().StationButton(1);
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

// What a key or a button leaves behind.
struct Outcome {
    DateTime viewStart;
    int timeSpanIndex;
    int checkedSpan; // the radio button the time-axis dialog shows
    int beeps;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "start " << std::setprecision(12) << o.viewStart << " span " << o.timeSpanIndex << " shown "
               << o.checkedSpan << " beeps " << o.beeps;
}

class WindowKeysTest : public WindowNavigationTest {
protected:
    TTidsAkse& tidsAkse() { return window->Navigation().TidsAkse(); }

    int checkedSpan()
    {
        for (int i = kFirstSpanIndex; i <= kLastSpanIndex; ++i)
            if (tidsAkse().SpanButton(i)->isChecked())
                return i;
        return 0;
    }

    // From `span` and a window start, as drawn, do `act` and draw again.
    template <typename Act>
    Outcome after(int span, DateTime viewStart, Act act)
    {
        state().TimeSpanIndex = span;
        tidsAkse().SpanButton(span)->setChecked(true);
        state().ViewStart = viewStart;
        redrawNow(); // sets the length of the big steps
        beeps = 0;
        act();
        window->repaint();
        return {state().ViewStart, state().TimeSpanIndex, checkedSpan(), beeps};
    }

    // A tool window counts as active while its owner is, so this waits
    // for the application's active window itself. A window manager may
    // refuse a window that has only just been mapped: ask again.
    static void activate(QWidget& w)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (QApplication::activeWindow() != &w)
                w.activateWindow();
            return QApplication::activeWindow() == &w;
        }));
    }
};

// Each key does what its button does, in the middle of the year and at
// its bounds, on the main window and on the time-axis dialog with the
// focus on one of its radio buttons (which would otherwise take the
// arrows).
TEST_F(WindowKeysTest, EveryKeyAgainstItsButton)
{
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    const DateTime nearStart = state().YearStart + 0.1;
    const DateTime nearEnd = state().YearEnd - 2.1;
    // The button is a step button, or else the radio button of a span.
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int span;
        DateTime from;
        QPushButton* TTidsAkse::*step;
        int spanButton;
    };
    const Case cases[] = {
        {"Left", Qt::Key_Left, {}, 8, mid, &TTidsAkse::Button2, 0},
        {"Left at the start", Qt::Key_Left, {}, 3, state().YearStart, &TTidsAkse::Button2, 0},
        {"Right", Qt::Key_Right, {}, 1, mid, &TTidsAkse::Button3, 0},
        {"Right at the end", Qt::Key_Right, {}, 8, nearEnd + 0.05, &TTidsAkse::Button3, 0},
        {"PageUp", Qt::Key_PageUp, {}, 9, mid, &TTidsAkse::Button1, 0},
        {"PageUp past the start", Qt::Key_PageUp, {}, 7, nearStart, &TTidsAkse::Button1, 0},
        {"PageDown", Qt::Key_PageDown, {}, 5, mid, &TTidsAkse::Button4, 0},
        {"PageDown past the end", Qt::Key_PageDown, {}, 8, nearEnd, &TTidsAkse::Button4, 0},
        {"+", Qt::Key_Plus, {}, 8, mid, nullptr, 7},
        {"+ on the keypad", Qt::Key_Plus, Qt::KeypadModifier, 2, mid, nullptr, 1},
        {"-", Qt::Key_Minus, {}, 8, mid, nullptr, 9},
        {"- near the end", Qt::Key_Minus, {}, 11, state().YearEnd - 29, nullptr, 12},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 7, mid, &TTidsAkse::Nu, 0},
    };
    const auto byButton = [&](const Case& c) {
        if (c.step)
            (tidsAkse().*c.step)->click();
        else
            tidsAkse().SpanButton(c.spanButton)->click();
    };
    const auto onMainWindow = [&](const Case& c) {
        activate(*window);
        QTest::keyClick(window.get(), c.key, c.modifiers);
    };
    const auto onDialog = [&](const Case& c) {
        tidsAkse().show();
        activate(tidsAkse());
        QRadioButton* focused = tidsAkse().SpanButton(c.span);
        focused->setFocus();
        QTest::keyClick(focused, c.key, c.modifiers);
    };
    for (const Case& c : cases) {
        const Outcome expected = after(c.span, c.from, [&] { byButton(c); });
        EXPECT_EQ(after(c.span, c.from, [&] { onMainWindow(c); }), expected) << c.what;
        EXPECT_EQ(after(c.span, c.from, [&] { onDialog(c); }), expected) << c.what << " on the dialog";
        tidsAkse().hide();
    }
}

// The keys without a button: the ends of the year, silently, and no span
// beyond the shortest and the longest, with a beep.
TEST_F(WindowKeysTest, HomeEndAndTheSpanBounds)
{
    activate(*window);
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    const auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(window.get(), k); }; };
    EXPECT_EQ(after(8, mid, key(Qt::Key_Home)), (Outcome{state().YearStart, 8, 8, 0}));
    EXPECT_EQ(after(8, state().YearStart, key(Qt::Key_Home)), (Outcome{state().YearStart, 8, 8, 0}));
    EXPECT_EQ(after(12, mid, key(Qt::Key_End)), (Outcome{state().YearEnd - 84, 12, 12, 0}));
    EXPECT_EQ(after(1, mid, key(Qt::Key_Plus)), (Outcome{mid, 1, 1, 1}));
    const DateTime march = *encodeDate(2013, 3, 1);
    EXPECT_EQ(after(12, march, key(Qt::Key_Minus)), (Outcome{march, 12, 12, 1}));
    // Without the dialog ever shown.
    EXPECT_FALSE(tidsAkse().isVisible());
}

// Ctrl+End and "Nu" put the newest row of the stations drawn at the
// window's right end, from wherever the window is, and the live follow
// keeps it there; End stays the year's last window.
TEST_F(WindowKeysTest, CtrlEndAndNuGoBackToTheNewestRowAndFollowFromThere)
{
    activate(*window);
    QPushButton* nu = tidsAkse().findChild<QPushButton*>(QStringLiteral("Nu"));
    ASSERT_NE(nu, nullptr);
    EXPECT_EQ(nu->text(), QStringLiteral("Nu"));
    const DateTime mid = *encodeDate(2013, 6, 15) + 0.25;
    // One day in steps of three hours; the newest row is 23:50 on 11 March.
    const Outcome onNewest{*encodeDate(2013, 3, 11), 7, 7, 0};
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier); }), onNewest);
    EXPECT_EQ(after(7, state().YearStart, [&] { nu->click(); }), onNewest);
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End); }),
              (Outcome{state().YearEnd - 1, 7, 7, 0}));

    EXPECT_EQ(after(7, mid, [&] { nu->click(); }), onNewest);
    std::ofstream(folder.path() + "Data2013/STA1303m.dat", std::ios::binary | std::ios::app)
        << test::dataRow(289, 12, 3, 0, 10, 0) << "\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().ViewStart == *encodeDate(2013, 3, 11) + 0.125; }, 5000));

    // Without a station drawn there is no newest row: a beep, no move.
    SetStationMark(state(), 1, false);
    EXPECT_EQ(after(7, mid, [&] { QTest::keyClick(window.get(), Qt::Key_End, Qt::ControlModifier); }),
              (Outcome{mid, 7, 7, 1}));
}

// In the Y dialog the keys are its own: text in its entries, nothing on
// its button; the time window stays where it is.
TEST_F(WindowKeysTest, TheYDialogsEntriesKeepTheirKeys)
{
    QTest::mouseClick(window->Yvalg, Qt::LeftButton);
    TYselect& y = window->Navigation().Yselect();
    activate(y);
    y.Edit1->setFocus();
    y.Edit1->setText(QStringLiteral("15"));
    const DateTime start = state().ViewStart;
    const int span = state().TimeSpanIndex;
    QTest::keyClick(y.Edit1, Qt::Key_Home);
    QTest::keyClicks(y.Edit1, QStringLiteral("-"));
    QTest::keyClick(y.Edit1, Qt::Key_End);
    QTest::keyClick(y.Edit1, Qt::Key_Left);
    QTest::keyClicks(y.Edit1, QStringLiteral("+"));
    QTest::keyClick(y.Edit1, Qt::Key_PageUp);
    QTest::keyClick(y.Edit1, Qt::Key_PageUp);
    EXPECT_EQ(y.Edit1->text(), QStringLiteral("-1+5"));
    y.Button1->setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Plus})
        QTest::keyClick(y.Button1, key);
    EXPECT_EQ(state().ViewStart, start);
    EXPECT_EQ(state().TimeSpanIndex, span);
    EXPECT_EQ(beeps, 0);
}

} // namespace
} // namespace kurvato
