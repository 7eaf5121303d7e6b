#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "platform/TextFormats.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QImage>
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
        folder.write("Vand.bib", joinLines({folder.path() + "DATA2013\\", "", "", "", "", ""}));
        folder.write("A.cfg", cfgFile("STA"));
        folder.write("Data2013/STA1303m.dat", tenMinuteRows(10, 11, 3));
        services.prompt = &prompt;
        services.opener = QStringLiteral("true");
        services.systemDialog = [](const std::vector<std::string>&, int) { return 0; };
        services.yearDialog = [](const std::vector<std::string>&, int) { return 0; };
        services.showSplash = false;
        services.screen = QRect(0, 0, 1024, 768);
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
    ASSERT_TRUE(w.FormCreate({"Vand"}));
    w.show();
    ViewerState& s = w.State();
    ASSERT_EQ(s.StationData(1)->size(), 288u);
    EXPECT_NEAR(s.ViewStart, at(3, 10, 0, 0), 1e-9);

    // A row just past the window's end moves it by one step of six hours.
    append("STA1303m.dat", dataRow(289, 12, 3, 0, 10, 0) + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.StationData(1)->size() == std::size_t(289); }, 5000));
    EXPECT_NEAR(s.ViewStart, at(3, 10, 6, 0), 1e-9);

    // A new month's file: the window goes along to its newest row.
    folder.write("Data2013/STA1304m.dat", dataRow(290, 1, 4, 12, 0, 0) + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.StationData(1)->size() == std::size_t(290); }, 5000));
    EXPECT_NEAR(s.ViewStart, at(3, 30, 12, 0), 1e-9);

    // March rewritten with one day: read again, the window stays.
    folder.write("Data2013/STA1303m.dat", tenMinuteRows(10, 10, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.StationData(1)->size() == std::size_t(145); }, 5000));
    EXPECT_NEAR(s.ViewStart, at(3, 30, 12, 0), 1e-9);
    EXPECT_TRUE(prompt.messages().empty());
}

QImage graphOf(TWGraf& w) { return w.grab().toImage().copy(0, 0, w.State().ButtonColumnX, w.height()); }

TEST_F(MainWindowLiveTest, ARowWrittenInPartsIsNeverAMessageOnceItIsWhole)
{
    TWGraf w(services);
    ASSERT_TRUE(w.FormCreate({"Vand"}));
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
    ASSERT_TRUE(fresh.FormCreate({"Vand"}));
    fresh.show();
    EXPECT_EQ(fresh.State().ViewStart, s.ViewStart);
    EXPECT_EQ(graphOf(fresh), graphOf(w));
    EXPECT_EQ(prompt.notices().size(), 1u);
    EXPECT_TRUE(prompt.messages().empty());
}

} // namespace
} // namespace kurvato
