#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "platform/TextFormats.h"
#include "support/BindMount.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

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
        ASSERT_TRUE(w.FormCreate({"Vand"}));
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

} // namespace
} // namespace kurvato
