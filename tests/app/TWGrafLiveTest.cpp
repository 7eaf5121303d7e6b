#include "app/MainWindowFixture.h"
#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "platform/TextFormats.h"
#include "support/BindMount.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace kurvato {
namespace {

using test::cfgFile;
using test::dataRow;
using test::joinLines;
using test::tenMinuteRows;

DateTime at(int month, int day, int hour, int minute)
{
    return *encodeDate(2013, month, day) + *encodeTime(hour, minute, 0);
}

// The main window on station A with two days of rows, following its files.
class MainWindowLiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        test::WriteOneStation(folder, "A.cfg", tenMinuteRows(10, 11, 3));
        services = test::QuietServices(prompt);
        services.systemDialog = [](const std::vector<std::string>&, int) { return 0; };
        services.live = {std::chrono::milliseconds(20), std::chrono::milliseconds(500)};
    }

    void append(const std::string& name, const std::string& text)
    {
        std::ofstream(folder.path() + "Data2013/" + name, std::ios::binary | std::ios::app) << text;
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    ViewerServices services;
};

TEST_F(MainWindowLiveTest, RowsAndTheWindowFollowTheFiles)
{
    TWGraf w(services);
    ASSERT_TRUE(w.FormCreate(ParseCommandLine({"Vand"})));
    w.show();
    ViewerState& s = w.State();
    ASSERT_EQ(s.StationData(1)->size(), 288u);
    EXPECT_NEAR(s.ViewStart, at(3, 10, 0, 0), 1e-9);

    // A row just past the window's end moves it by one step of six hours.
    append("STA1303m.dat", dataRow(289, 12, 3, 0, 10, 0) + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(s.StationData(1)->size(), std::size_t(289), 5000);
    EXPECT_NEAR(s.ViewStart, at(3, 10, 6, 0), 1e-9);

    // A new month's file: the window goes along to its newest row.
    folder.write("Data2013/STA1304m.dat", dataRow(290, 1, 4, 12, 0, 0) + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(s.StationData(1)->size(), std::size_t(290), 5000);
    EXPECT_NEAR(s.ViewStart, at(3, 30, 12, 0), 1e-9);

    // March rewritten with one day: read again, the window stays.
    folder.write("Data2013/STA1303m.dat", tenMinuteRows(10, 10, 3));
    QTRY_COMPARE_WITH_TIMEOUT(s.StationData(1)->size(), std::size_t(145), 5000);
    EXPECT_NEAR(s.ViewStart, at(3, 30, 12, 0), 1e-9);
    EXPECT_TRUE(prompt.messages().empty());
}

// The installation on a share that other machines write to (a FUSE mount
// here, which inotify cannot see into, as with NFS and SMB): rows written
// behind the mount reach the window all the same.
TEST_F(MainWindowLiveTest, RowsWrittenBehindAShareAreFollowed)
{
    test::TempFolder mountPoint;
    const test::BindMount share(folder.path(), mountPoint.path());
    ASSERT_EQ(share.error(), "");
    here.reset();
    here.emplace(mountPoint.path());
    folder.write("Vand.bib", joinLines({mountPoint.path() + "DATA2013\\", "", "", "", "", ""}));
    services.live.poll = std::chrono::milliseconds(100);
    {
        TWGraf w(services);
        ASSERT_TRUE(w.FormCreate(ParseCommandLine({"Vand"})));
        w.show();
        ViewerState& s = w.State();
        ASSERT_EQ(s.StationData(1)->size(), 288u);

        append("STA1303m.dat", dataRow(289, 12, 3, 0, 10, 0) + "\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(s.StationData(1)->size(), std::size_t(289), 5000);
        EXPECT_NEAR(s.ViewStart, at(3, 10, 6, 0), 1e-9);
        folder.write("Data2013/STA1304m.dat", dataRow(290, 1, 4, 12, 0, 0) + "\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(s.StationData(1)->size(), std::size_t(290), 5000);
        EXPECT_TRUE(prompt.messages().empty());
    }
    here.reset(); // out of the mount before it goes
}

// The loggers start on the next year while the window shows the newest
// row: the window moves on to the new year's folder and says so without a
// box.
TEST_F(MainWindowLiveTest, AtTheNewYearTheWindowMovesOnToTheNextYearsFolder)
{
    folder.write("Data2013/STA1312m.dat", tenMinuteRows(30, 31, 12));
    TWGraf w(services);
    ASSERT_TRUE(w.FormCreate(ParseCommandLine({"Vand"})));
    w.show();
    ViewerState& s = w.State();
    ASSERT_NEAR(s.ViewStart, at(12, 30, 0, 0), 1e-9);
    ASSERT_TRUE(w.windowTitle().endsWith(QStringLiteral("Data for : 2013")));

    folder.write("Data2014/STA1401m.dat", joinLines({dataRow(1, 1, 1, 0, 0, 0), dataRow(2, 1, 1, 0, 10, 0)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.YearText == "2014"; }, 5000));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("Data for : 2014")));
    EXPECT_EQ(s.DataDir, folder.path() + "Data2014/");
    EXPECT_EQ(s.StationData(1)->size(), 2u);
    EXPECT_EQ(s.ViewStart, *encodeDate(2014, 1, 1));
    ASSERT_EQ(prompt.notices().size(), 1u);
    EXPECT_EQ(prompt.notices()[0].caption, "Nyt år");
    EXPECT_TRUE(prompt.messages().empty());

    // And follows the new year's rows from there.
    std::ofstream(folder.path() + "Data2014/STA1401m.dat", std::ios::binary | std::ios::app)
        << dataRow(3, 3, 1, 0, 10, 0) << "\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.StationData(1)->size() == 3; }, 5000));
    EXPECT_NEAR(s.ViewStart, *encodeDate(2014, 1, 1) + 0.25, 1e-9); // one step of six hours
}

// A station without data files at the start: a press finds none and
// disables its button; once its files come the button is enabled and a
// press draws it.
TEST_F(MainWindowLiveTest, AStationsButtonIsEnabledWhenItsFirstFilesCome)
{
    folder.write("B.cfg", cfgFile("STB"));
    TWGraf w(services);
    ASSERT_TRUE(w.FormCreate(ParseCommandLine({"Vand"})));
    w.show();
    QPushButton* b = w.findChildren<QPushButton*>().value(0);
    for (QPushButton* button : w.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("B"))
            b = button;
    ASSERT_EQ(b->text(), QStringLiteral("B"));
    b->click();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, "Datafil(er) findes IKKE");
    EXPECT_FALSE(b->isEnabled());

    folder.write("Data2013/STB1303m.dat", tenMinuteRows(10, 10, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->isEnabled(); }, 5000));
    EXPECT_TRUE(w.State().Stations(2).HasData);
}

QImage graphOf(TWGraf& w) { return w.grab().toImage().copy(0, 0, w.State().ButtonColumnX, w.height()); }

TEST_F(MainWindowLiveTest, ARowWrittenInPartsIsNeverAMessageOnceItIsWhole)
{
    TWGraf w(services);
    ASSERT_TRUE(w.FormCreate(ParseCommandLine({"Vand"})));
    w.show();
    ViewerState& s = w.State();
    ASSERT_EQ(s.StationData(1)->size(), 288u);

    // The first part of a row; the logger goes quiet longer than the
    // settle time, so it is taken as it is and the drawing reports it.
    const std::string row = dataRow(289, 11, 3, 23, 55, 0);
    append("STA1303m.dat", row.substr(0, 13));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.standingNotices().size() == std::size_t(1); }, 5000));
    EXPECT_EQ(prompt.standingNotices()[0].caption, "Fejl i datafil");
    EXPECT_EQ(s.StationData(1)->size(), 289u);

    // The rest comes: the message is no longer true and goes, and the
    // window shows what a fresh start shows.
    append("STA1303m.dat", row.substr(13) + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.standingNotices().empty(); }, 5000));
    EXPECT_EQ(s.StationData(1)->size(), 289u);
    TWGraf fresh(services);
    ASSERT_TRUE(fresh.FormCreate(ParseCommandLine({"Vand"})));
    fresh.show();
    EXPECT_EQ(fresh.State().ViewStart, s.ViewStart);
    EXPECT_EQ(graphOf(fresh), graphOf(w));
    EXPECT_EQ(prompt.notices().size(), 1u);
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
