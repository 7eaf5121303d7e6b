/*
 * Starts the real main window on small installations in a temporary folder and checks what it
 * chose, drew and asked. A test writes the system and station files first, then calls `start`,
 * which passes the parameters to `FormCreate` and keeps the result in `started`; only then is the
 * window shown, painted or pressed. Lambdas and a scripted prompt in `services` stand in for the
 * system and year dialogs and the messages and record them, and graphs are compared as grabbed
 * images.
 */
#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "installation/StartupLogic.h"
#include "stations/StationColumn.h"
#include "stations/TAccFParam.h"
#include "stations/TChannels.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>

namespace kurvato {
namespace {

using test::cfgFile;
using test::dataRow;
using test::joinLines;

// Seven characters holding a value with one decimal.
std::string field(double v)
{
    // Counts in tenths and sets the point before the last digit: 20 becomes 200, then `20.0`, then
    // gets three blanks in front. The text must not be longer than seven characters, or the
    // unsigned count of blanks would wrap round.
    std::string digits = std::to_string(int(std::lround(v * 10)));
    digits.insert(digits.size() - 1, ".");
    return std::string(7 - digits.size(), ' ') + digits;
}

// Two days of ten-minute rows in March 2013 with a wave on channel 1.
std::string twoDaysOfRows(double phase)
{
    // Two days of 144 rows make the 288 the tests expect. Channel 1 swings between 10 and 90 and
    // the second value stays at 20; a different phase gives two stations curves that can be told
    // apart.
    return test::tenMinuteRows(
        10, 11, 3, [phase](int record) { return field(50 + 40 * std::sin(record / 20.0 + phase)) + field(20); });
}

// `here` is declared after `folder` and so is destroyed before it. The prompt and picker that
// `services` points to live as long as the fixture, longer than the windows the tests hold.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        services.prompt = &prompt;
        services.colourPicker = &picker;
        services.opener = QStringLiteral("true");
        // Keeps the offered names, so an empty list later proves that no question was asked, and
        // answers with the index the test has set.
        services.systemDialog = [this](const std::vector<std::string>& entries, int) {
            systemsOffered.push_back(entries);
            return systemChoice;
        };
        services.yearDialog = [this](const std::vector<std::string>& entries, int) {
            yearsOffered.push_back(entries);
            return 0;
        };
        services.showSplash = false;
        services.screen = QRect(0, 0, 1024, 768);
    }

    void writeSystem(const std::string& name, const std::string& mapBounds = "")
    {
        // The folder is written as DATA2013 with a backslash while the rows go to Data2013/, so on
        // a case-sensitive file system a start succeeds only if the program matches such names.
        // The sixth line holds the map bounds, empty meaning none.
        folder.write(name + ".bib", joinLines({folder.path() + "DATA2013\\", "", "", "", "", mapBounds}));
    }

    // Stations A and B with data, C without.
    void writeStations()
    {
        folder.write("A.cfg", cfgFile("STA"));
        folder.write("B.cfg", cfgFile("STB"));
        folder.write("C.cfg", cfgFile("STC"));
        folder.write("Data2013/STA1303m.dat", twoDaysOfRows(0));
        folder.write("Data2013/STB1303m.dat", twoDaysOfRows(2));
    }

    std::unique_ptr<TWGraf> start(const std::vector<std::string>& parameters = {})
    {
        // The window is returned after a failed start as well, so look at `started` before relying
        // on it.
        auto w = std::make_unique<TWGraf>(services);
        started = w->FormCreate(ParseCommandLine(parameters));
        return w;
    }

    // Presses station n and, in its channel dialog, runs `choose` and OK.
    void press(TWGraf& w, int n, const std::function<void(TChannels&)>& choose)
    {
        // Must come before the click below, which returns only when the dialog has closed.
        // `choose` is captured by copy because it runs later.
        test::whenModalOpens<TChannels>([choose](TChannels& d) {
            choose(d);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        QTest::mouseClick(w.stationColumn().buttonWidget(n), Qt::LeftButton);
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    ViewerServices services;
    std::vector<std::vector<std::string>> systemsOffered;
    std::vector<std::vector<std::string>> yearsOffered;
    int systemChoice = 0;
    bool started = false;
};

TEST_F(MainWindowTest, NormalStartShowsTheFirstStationWithItsFirstChannel)
{
    writeSystem("Vand");
    writeStations();
    auto w = start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(systemsOffered.empty());
    EXPECT_TRUE(yearsOffered.empty());

    ViewerState& s = w->State();
    EXPECT_EQ(s.SystemName, "Vand");
    EXPECT_EQ(s.ScreenWidth, 1024);
    EXPECT_EQ(s.ButtonsPerPage, 22);
    EXPECT_EQ(s.ButtonColumnX, 964);
    EXPECT_EQ(s.CurrentStation, 1);
    EXPECT_TRUE(s.AnalogSelected(1)[1]);
    EXPECT_EQ(s.StationButtons(1).Tag, 1);
    EXPECT_TRUE(w->stationColumn().buttonWidget(1)->font().bold());
    EXPECT_FALSE(w->stationColumn().buttonWidget(2)->font().bold());
    ASSERT_TRUE(s.StationData(1));
    EXPECT_EQ(s.StationData(1)->size(), 288u);
    // Station 2 has a file, but its rows are read only once its button is pressed.
    EXPECT_FALSE(s.StationData(2));
    EXPECT_NE(s.ViewStart, 0);
    EXPECT_EQ(w->windowTitle().toStdString(), InitialCaption() + "  " + folder.path() + "            Data for : 2013");

    EXPECT_EQ(w->stationColumn().buttonWidget(3)->geometry(), QRect(964, 54, 50, 20));
    // Distances from the lower edge, 22 apart for buttons 20 high: Yvalg is at y = 768 - 201 =
    // 567, Jpg at 699.
    const std::pair<QPushButton*, int> commands[] = {{w->Yvalg, 201}, {w->Tid, 179},  {w->Mark, 157}, {w->MesBox, 135},
                                                     {w->Kort, 113},  {w->Print, 91}, {w->Jpg, 69}};
    for (auto [button, fromBottom] : commands)
        EXPECT_EQ(button->geometry(), QRect(964, 768 - fromBottom, 50, 20)) << button->text().toStdString();
    EXPECT_EQ(w->Jpg->text(), QStringLiteral("JPG"));
    EXPECT_TRUE(w->MesBox->isHidden());
    EXPECT_TRUE(w->Kort->isHidden()); // no map picture

    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

TEST_F(MainWindowTest, MapButtonNeedsThePictureAndTheMapBounds)
{
    writeStations();
    // Not a readable picture, but its presence is enough for the start to take it as the map.
    folder.write("Vand.bmp", "BM");
    writeSystem("Vand");
    {
        auto w = start();
        ASSERT_TRUE(started);
        EXPECT_EQ(w->State().MapFileName, "Vand.bmp");
        // `isHidden` and not `isVisible`, which is false for a child until the window itself is
        // shown.
        EXPECT_FALSE(w->Kort->isHidden());
        w->show();
        EXPECT_TRUE(w->Kort->isHidden()); // no bounds in line 5
    }
    writeSystem("Vand", "55.4012N,12.1530E,55.3000N,12.3000E");
    auto w = start();
    w->show();
    EXPECT_TRUE(w->Kort->isVisible());
}

TEST_F(MainWindowTest, SystemDialogOnlyWhenThereIsAChoice)
{
    writeStations();
    writeSystem("Spildevand");
    writeSystem("Vand");
    systemChoice = 1;
    auto w = start();
    ASSERT_TRUE(started);
    ASSERT_EQ(systemsOffered.size(), 1u);
    EXPECT_EQ(systemsOffered[0], (std::vector<std::string>{"Spildevand", "Vand"}));
    EXPECT_EQ(w->State().SystemName, "Vand");

    // A system named on the command line needs no dialog; a missing one does.
    systemsOffered.clear();
    w = start({"Spildevand"});
    EXPECT_TRUE(systemsOffered.empty());
    EXPECT_EQ(w->State().SystemName, "Spildevand");
    w = start({"Kloak"});
    EXPECT_EQ(systemsOffered.size(), 1u);
}

TEST_F(MainWindowTest, TooManyParametersAsks)
{
    writeSystem("Vand");
    writeStations();
    prompt.queueAnswer(MessageResult::Cancel);
    auto w = start({"a", "b", "c"});
    EXPECT_FALSE(started);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "For mange parametre!!!");
    EXPECT_EQ(w->State().stationCount(), 0);

    // OK starts normally; two parameters get the same question.
    prompt.clear();
    w = start({"Vand", "x"});
    EXPECT_TRUE(started);
    EXPECT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(w->State().stationCount(), 3);
}

TEST_F(MainWindowTest, NoStationWithDataEndsTheStart)
{
    writeSystem("Vand");
    folder.write("A.cfg", cfgFile("STA"));
    // The data folder exists and holds a file, yet none for station STA, so it is the search by
    // station that finds nothing.
    folder.write("Data2013/OTHER1301m.dat", "x\r\n");
    auto w = start();
    EXPECT_FALSE(started);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Data filer mangler");
    EXPECT_EQ(prompt.messages()[0].text, "Der findes ingen data filer for Vand\r\n   Program afsluttes !  ");
}

TEST_F(MainWindowTest, AutoRunAsSystemNameSkipsTheYearDialogAndDoesNotPaint)
{
    writeSystem("Vand");
    writeStations();
    // A second year, which brings up the year dialog in a normal start, as the end of the test
    // shows.
    folder.write("Data2012/STA1201m.dat", twoDaysOfRows(0));
    auto w = start({"autorun"});
    ASSERT_TRUE(started);
    EXPECT_TRUE(w->State().AutoRun);
    EXPECT_TRUE(yearsOffered.empty());
    w->show();
    const QImage picture = w->grab().toImage();
    EXPECT_EQ(picture.pixel(200, 200), picture.pixel(10, 10)); // no graph drawn

    // Without AutoRun both years are offered.
    w = start();
    ASSERT_EQ(yearsOffered.size(), 1u);
    EXPECT_EQ(yearsOffered[0], (std::vector<std::string>{"2012", "2013"}));
}

// KURVATO_PAINT_LOG: a line per repaint, telling a drawing of the graph
// from a showing of the kept picture; nothing without it.
TEST_F(MainWindowTest, PaintLogWritesALinePerRepaintWhenSet)
{
    writeSystem("Vand");
    writeStations();
    const auto repaintsLogged = [this](bool logged) {
        if (logged)
            qputenv("KURVATO_PAINT_LOG", "1");
        auto w = start();
        // Cleared before the window is shown, so the setting must have been taken during the
        // start; clearing it also keeps it from later tests in the process.
        qunsetenv("KURVATO_PAINT_LOG");
        w->show();
        testing::internal::CaptureStderr();
        // The first grab is expected to draw the graph and the second to show the kept picture;
        // the pattern wants the two lines in this order.
        w->grab();
        w->grab();
        return testing::internal::GetCapturedStderr();
    };
    const std::string size = "[0-9]+x[0-9]+: ";
    const std::regex lines("kurvato: gentegning " + size
                           + "tegning [0-9]+\\.[0-9]{3} ms, kopiering [0-9]+\\.[0-9]{3} ms\n" + "kurvato: gentegning "
                           + size + "gemt billede, kopiering [0-9]+\\.[0-9]{3} ms\n");
    const std::string out = repaintsLogged(true);
    EXPECT_TRUE(std::regex_search(out, lines)) << out;
    EXPECT_EQ(repaintsLogged(false).find("gentegning"), std::string::npos);
}

// The graph part of the window, without the button column.
QImage graphOf(TWGraf& w) { return w.grab().toImage().copy(0, 0, w.State().ButtonColumnX, w.height()); }

TEST_F(MainWindowTest, PressingAStationAddsItToTheGraph)
{
    writeSystem("Vand");
    writeStations();
    auto w = start();
    ASSERT_TRUE(started);
    w->show();
    const QImage before = graphOf(*w);

    press(*w, 2, [](TChannels& d) { test::tick(d.SelBox[1]); });

    ViewerState& s = w->State();
    EXPECT_EQ(s.StationButtons(1).Tag, 1);
    EXPECT_EQ(s.StationButtons(2).Tag, 1);
    EXPECT_TRUE(w->stationColumn().buttonWidget(2)->font().bold());
    ASSERT_TRUE(s.StationData(2));
    const QImage after = graphOf(*w);
    EXPECT_NE(before, after);

    // Station C has no data: refused, disabled, the graph as it was.
    QTest::mouseClick(w->stationColumn().buttonWidget(3), Qt::LeftButton);
    EXPECT_EQ(prompt.messages().back().caption, "Datafil(er) findes IKKE");
    EXPECT_FALSE(w->stationColumn().buttonWidget(3)->isEnabled());
    EXPECT_EQ(s.CurrentStation, 2);
    EXPECT_EQ(graphOf(*w), after);

    // Deselecting station 2 takes it out again.
    press(*w, 2, [](TChannels& d) { QTest::mouseClick(d.SletAD, Qt::LeftButton); });
    // `SletAD` clears the choices and the OK from `press` confirms it; with no channel left the
    // tag is 0.
    EXPECT_EQ(s.StationButtons(2).Tag, 0);
    EXPECT_FALSE(w->stationColumn().buttonWidget(2)->font().bold());
    EXPECT_EQ(graphOf(*w), before);
}

TEST_F(MainWindowTest, GarbageRowsNeverCrashTheWindow)
{
    writeSystem("Vand");
    writeStations();
    // Broken lines, an empty file, bare line ends, and rows of the usual form that hold nan, inf,
    // 31 February and 1e999, which is beyond a double.
    const std::string contents[] = {
        "garbage\r\n\r\n\xff\xfe;;;;\r\n12-34 56:78:90 x\r\n",
        "",
        "\r\n\r\n",
        dataRow(1, 10, 3, 0, 0, 0, "  nan  inf", "2") + "\r\n" + dataRow(2, 31, 2, 0, 0, 0, "1e999", ""),
    };
    for (const std::string& rows : contents) {
        SCOPED_TRACE(rows);
        folder.write("Data2013/STB1303m.dat", rows);
        auto w = start();
        ASSERT_TRUE(started);
        w->show();
        // Messages from the start are dropped so that the count below covers the press and the
        // paints.
        prompt.clear();
        press(*w, 2, [](TChannels& d) {
            test::tick(d.SelBox[1]);
            test::tick(d.MeanBox[1]);
            d.AccBox[1]->setChecked(true);
            d.OffsetEdit[1]->setText("*1e4000");
        });
        for (int i = 0; i < 3; ++i) {
            w->grab();
            // Lets queued events run, so a message sent after a paint is counted too.
            QTest::qWait(5);
        }
        // However often it is painted, a reading error is told at most
        // once (a drawing's message in a notice).
        EXPECT_LE(prompt.messages().size() + prompt.notices().size(), 1u);
        // Here the count must be exactly one: garbage rows may not pass in silence.
        if (rows == contents[0]) {
            EXPECT_EQ(prompt.notices().size(), 1u);
        }
        w->AccFParam().hide();
    }
}

TEST_F(MainWindowTest, UsersTextFormatsComeBackAtTheEnd)
{
    writeSystem("Vand");
    writeStations();
    // Danish has a decimal comma. The window works with a point while it lives, and destroying it
    // at the end of the block has to bring the comma back.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    {
        auto w = start();
        EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    }
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // The default locale belongs to the whole process, so it is reset for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace kurvato
