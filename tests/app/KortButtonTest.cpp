/*
 * Follows the map button from the main window to the opened station page. The fixture builds an
 * installation whose map is small enough to work out label positions by hand, `startWithBounds`
 * writes the system file and shows the window, and the tests then click the button or look whether
 * it is there. Messages go to a scripted prompt and pages to a recording opener, so both can be
 * read afterwards.
 */
#include "app/TWGraf.h"

#include "installation/InstallationFixture.h"
#include "map/MapLabel.h"
#include "map/TShowIE.h"
#include "map/TVisKort.h"
#include "support/OpenerScript.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace kurvato {
namespace {

std::string stationCfg(const std::string& id, const std::string& latitude, const std::string& longitude)
{
    std::string text = test::cfgFile(id);
    const std::size_t line1 = text.find("\r\n") + 2;
    const std::size_t line3 = text.find("\r\n", text.find("\r\n", line1) + 2) + 2;
    return text.replace(line1, line3 - line1, latitude + "\r\n" + longitude + "\r\n");
}

// A system with a 120 x 100 map of one minute by one minute (7200 columns
// and 6000 rows per degree) and two stations on it.
class KortButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        services.prompt = &prompt;
        services.opener = QString::fromStdString(desktop.program());
        services.showSplash = false;
        services.screen = QRect(0, 0, 1024, 768);

        QImage picture(120, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(QString::fromStdString(folder.path() + "Vand.bmp"), "BMP");
        // 55.4012N is 12 of 60 seconds above the lower edge, so 20 of 100 rows, and y is 80;
        // 12.1530E is 30 of 60 seconds from the left, half of 120 columns, and x is 60.
        folder.write("101 Nord.cfg", stationCfg("ST1", "55.4012N", "12.1530E")); // 60,80
        folder.write("102 Syd.cfg", stationCfg("ST2", "55.4030N", "12.1530E"));  // 60,50
        for (const char* id : {"ST1", "ST2"})
            folder.write(std::string("Data2013/") + id + "1303m.dat", test::dataRow(1, 10, 3, 0, 0, 0) + "\r\n");
        // Station 101 alone gets a page, so the other label leads to the message.
        page = folder.write("MSinfo/101.html", "<html></html>");
    }

    std::unique_ptr<TWGraf> startWithBounds(const std::string& bounds)
    {
        folder.write("Vand.bib", test::joinLines({folder.path() + "DATA2013\\", "", "", "", "", bounds}));
        auto w = std::make_unique<TWGraf>(services);
        EXPECT_TRUE(w->FormCreate({}));
        w->show();
        return w;
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    ViewerServices services;
    test::OpenerScript desktop;
    std::string page;
};

TEST_F(KortButtonTest, OpensTheMapWhoseLabelsOpenTheStationPages)
{
    auto w = startWithBounds("55.4100N,12.1500E,55.4000N,12.1600E ; one minute");
    ASSERT_TRUE(w->Kort->isVisible());

    bool mapOpened = false;
    // Set up before the click, which does not return until `done` closes the map.
    test::whenModalOpens<TVisKort>([&](TVisKort& map) {
        mapOpened = true;
        EXPECT_EQ(map.windowTitle(), QString("Kort over målestationer i Vand"));
        EXPECT_EQ(map.size(), QSize(120, 100));
        ASSERT_TRUE(map.StationLabel(1) && map.StationLabel(2));
        // A label sits 15 left of and 10 above its station's point: 60,80 gives 45,70.
        EXPECT_EQ(map.StationLabel(1)->pos(), QPoint(45, 70));
        EXPECT_EQ(map.StationLabel(2)->pos(), QPoint(45, 40));
        QTest::mouseClick(map.StationLabel(1), Qt::LeftButton);
        QTest::mouseClick(map.StationLabel(2), Qt::LeftButton); // no page for 102
        EXPECT_TRUE(map.isVisible()) << "the map stays open";
        map.done(0);
    });
    QTest::mouseClick(w->Kort, Qt::LeftButton);

    EXPECT_TRUE(mapOpened);
    // The opener runs on its own, so its record is complete only when no start is pending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->ShowIE().PendingOpeners() == 0; }, 10000));
    EXPECT_EQ(desktop.opened(), std::vector<std::string>{page});
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kNoInfoPageText);
}

TEST_F(KortButtonTest, StaysHiddenWithoutBounds)
{
    // The map picture is there each time; blanks or a mere remark after `;` count as no bounds.
    for (const char* bounds : {"", "  ", "; no map yet"}) {
        auto w = startWithBounds(bounds);
        EXPECT_TRUE(w->Kort->isHidden()) << '"' << bounds << '"';
    }
}

} // namespace
} // namespace kurvato
