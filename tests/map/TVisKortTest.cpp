/*
 * Checks the map window from the picture file to the saved copy. The fixture writes a plain
 * picture, fills the viewer state with bounds and stations, and gives the window two callbacks
 * that record page openings and save requests. LoadMapBounds() comes before BuildMap(), which
 * loads the picture and puts a label on it for each station that can be placed. A click on a label
 * leads to the page callback; a click elsewhere asks for a file name and writes the picture with a
 * text list of the label rectangles. Problems end up as messages in the scripted prompt.
 */
#include "map/TVisKort.h"

#include "map/MapLabel.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace kurvato {
namespace {

const QColor kSea(30, 60, 140);

// Binary mode keeps CR LF as two bytes on every platform, so line ends can be compared. A file
// that cannot be opened gives an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The limits leave room for the small colour changes of JPEG, in which the map is saved. The sea
// colour is far outside them, with red at 30 and green at 60.
bool isYellow(QRgb p) { return qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) < 60; }

// An installation with a 400 x 300 map of 56.0000N / 8.0000E / 55.0000N /
// 10.0000E (200 columns, 300 rows per degree) and its stations.
class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(kSea);
        ASSERT_TRUE(picture.save(QString::fromStdString(root.path() + "Fjord.bmp"), "BMP"));
        state.RootDir = root.path();
        state.InfoDir = root.path() + "MSinfo/";
        state.MapFileName = "Fjord.bmp";
        // The bounds are read from index 5, in the order top, left, bottom, right.
        state.SystemLines = {"", "", "", "", "", "56.0000N,8.0000E,55.0000N,10.0000E ; Fjordby", ""};
        addStation("101 Nord", "55.3000N", "9.0000E"); // 200,150
        addStation("Åbro", "55.4800N", "8.3000E");     // 100,60
        addStation("Fejl", "", "9.0000E");             // does not read
        addStation("AB", "55.1000N", "9.3000E");       // 300,250
    }

    // The list of names and the station records have to stay in step, so each call sets the longer
    // list and then writes all the records again; nothing depends on records outliving a change of
    // the list.
    void addStation(const std::string& name, const std::string& latitude, const std::string& longitude)
    {
        MSOpl s;
        s.StationName = name;
        s.LatitudeText = latitude;
        s.LongitudeText = longitude;
        std::vector<std::string> names = state.StationList();
        names.push_back(name);
        state.setStationList(names);
        stations.push_back(s);
        // Stations are numbered from 1 in the state but from 0 in the vector.
        for (int i = 1; i <= state.stationCount(); ++i)
            state.Stations(i) = stations[std::size_t(i - 1)];
    }

    // Makes the window on first use and returns the same one afterwards, so a test can change the
    // state before it exists and later calls work on a window already used.
    TVisKort& window()
    {
        if (!map) {
            map = std::make_unique<TVisKort>(
                state, prompt,
                [this](QWidget* owner, const std::string& path) {
                    openedBy = owner;
                    opened.push_back(path);
                },
                [this](QWidget*, const SaveMapRequest& request) {
                    requests.push_back(request);
                    // Read when the save is asked for, so a test must set the answer before the
                    // click or FClick().
                    return answer;
                });
        }
        return *map;
    }

    // Builds the map as "Kort" does and shows it without a modal loop.
    TVisKort& openMap()
    {
        TVisKort& w = window();
        // The labels get their places from the bounds, so these must be loaded before the map is
        // built.
        w.LoadMapBounds();
        EXPECT_TRUE(w.BuildMap(state.RootDir, state.MapFileName));
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    test::TempFolder root;
    ViewerState state;
    std::vector<MSOpl> stations;
    ScriptedPrompt prompt;
    // Declared after the state and the prompt it is built with, so that it is destroyed before
    // them.
    std::unique_ptr<TVisKort> map;
    std::vector<std::string> opened;
    QWidget* openedBy = nullptr;
    std::vector<SaveMapRequest> requests;
    std::string answer;
};

TEST_F(MapWindowTest, ShowsThePictureWithALabelPerPlacedStation)
{
    TVisKort& w = openMap();
    EXPECT_EQ(w.windowTitle(), QString("Kort over målestationer i Fjord"));
    EXPECT_EQ(w.size(), QSize(400, 300));
    EXPECT_TRUE(prompt.messages().empty());

    MapLabel* nord = w.StationLabel(1);
    ASSERT_TRUE(nord);
    // The station is at column 200, row 150, and the label's corner is 15 left of and 10 above it.
    EXPECT_EQ(nord->pos(), QPoint(185, 140));
    EXPECT_EQ(nord->text(), QString("101 Nord"));
    EXPECT_TRUE(nord->font().bold());
    EXPECT_EQ(nord->size(), nord->sizeHint()) << "sized to its text";
    ASSERT_TRUE(w.StationLabel(2));
    EXPECT_EQ(w.StationLabel(2)->text(), QString("Åbro"));
    EXPECT_FALSE(w.StationLabel(3)) << "coordinates that do not read leave the station off";
    // The listed rectangles are 30 x 20 whatever the text, while the labels themselves are as
    // large as their text needs. Åbro, 12 minutes below the top and 30 from the left edge, is at
    // 0.2 * 300 = 60 and 0.5 * 200 = 100.
    EXPECT_EQ(w.LabelRects(),
              (std::vector<std::string>{"101 Nord 185,140,215,160", "Åbro 85,50,115,70", "AB 285,240,315,260"}));

    // Opening again rebuilds: no label is left over from before.
    ASSERT_TRUE(w.BuildMap(state.RootDir, state.MapFileName));
    // Three labels and not six: the old ones must be gone when BuildMap() returns, as labels
    // merely waiting for deletion would still be found here.
    EXPECT_EQ(w.findChildren<MapLabel*>().size(), 3);
    EXPECT_EQ(w.LabelRects().size(), 3u);
}

TEST_F(MapWindowTest, ALabelClickOpensTheStationsPage)
{
    TVisKort& w = openMap();
    QTest::mouseClick(w.StationLabel(1), Qt::LeftButton);
    // A station keeps its number when one before it is left off, so AB is label 4 although it is
    // the third shown.
    QTest::mouseClick(w.StationLabel(4), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{state.InfoDir + "101.html", state.InfoDir + "AB.html"}));
    EXPECT_EQ(openedBy, &w);
    EXPECT_TRUE(requests.empty()) << "a label click does not save the map";

    // A double-click opens the page once. Its events as the window system
    // gives them: press, release, press, double-click, release.
    opened.clear();
    QTest::mouseClick(w.StationLabel(1), Qt::LeftButton);
    QTest::mousePress(w.StationLabel(1), Qt::LeftButton);
    QTest::mouseDClick(w.StationLabel(1), Qt::LeftButton);
    QTest::mouseRelease(w.StationLabel(1), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{state.InfoDir + "101.html"});
    // Whatever held back the second opening must not last beyond the double-click, or this click
    // would be lost.
    QTest::mouseClick(w.StationLabel(1), Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2u) << "the next click counts again";
}

TEST_F(MapWindowTest, AClickElsewhereSavesPictureAndLabelList)
{
    // A folder other than the root shows that the request does not start from the last one used;
    // after the save, OutputDir is the folder of the answer.
    state.OutputDir = "/elsewhere/";
    answer = root.path() + "out/new/kortmap.jpg"; // the folder does not exist yet
    TVisKort& w = openMap();
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 280));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Gem kort over Fjord");
    EXPECT_EQ(requests[0].folder, state.RootDir);
    EXPECT_EQ(requests[0].suggestedName, "fjordmap");
    EXPECT_EQ(state.OutputDir, root.path() + "out/new/");

    const QImage saved(QString::fromStdString(answer));
    ASSERT_EQ(saved.size(), QSize(400, 300));
    // Window and picture have the same size, so the label's place in the window is also its place
    // in the saved picture.
    const QRect label = w.StationLabel(1)->geometry();
    int yellow = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            yellow += isYellow(saved.pixel(x, y));
    // Bold black text covers much of a small label.
    EXPECT_GT(yellow, label.width() * label.height() / 4) << "the label is in the picture";
    EXPECT_FALSE(isYellow(saved.pixel(20, 280)));

    // The list is in Latin-1, with Å as the single byte C5. The literal is split because the b
    // that follows would count as a hex digit.
    EXPECT_EQ(readBytes(root.path() + "out/new/kortmap.txt"), "101 Nord 185,140,215,160\r\n\xC5"
                                                              "bro 85,50,115,70\r\nAB 285,240,315,260\r\n");
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, kMapSavedText);
}

TEST_F(MapWindowTest, SavingTakesTheExtensionOffForTheTextFile)
{
    answer = root.path() + "fjord.kort.jpg";
    // Only the last extension is replaced, so the dot inside the name survives: fjord.kort.jpg
    // gives fjord.kort.txt.
    openMap().FClick();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(root.path() + "fjord.kort.txt")));
}

TEST_F(MapWindowTest, CancellingTheSaveWritesNothing)
{
    state.OutputDir = "/elsewhere/";
    answer = "";
    openMap().FClick();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(state.OutputDir, state.RootDir) << "the save always starts from the root";
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(MapWindowTest, AFailedSaveIsReported)
{
    // A plain file of that name makes it impossible to create the folder, whatever rights the user
    // has.
    root.write("blocked", "a file where the folder should be");
    answer = root.path() + "blocked/kortmap.jpg";
    openMap().FClick();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_NE(prompt.messages()[0].text, kMapSavedText);
    // As the graph's save says it: the folder, not the picture, failed.
    EXPECT_EQ(prompt.messages()[0].text.rfind("Mappen " + root.path() + "blocked/ kan ikke oprettes:\r\n", 0), 0u)
        << prompt.messages()[0].text;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path() + "blocked/kortmap.txt")));
}

TEST_F(MapWindowTest, UnusableBoundsOpenThePictureWithoutLabels)
{
    // The first line has equal top and bottom, so there is no height to divide the rows by; the
    // second holds no numbers. Both go through the same window, so the second result must replace
    // the first.
    for (const char* line : {"56.0000N,8.0000E,56.0000N,10.0000E", "top,left,bottom,right"}) {
        state.SystemLines[5] = line;
        prompt.clear();
        TVisKort& w = window();
        // True does not mean that the bounds can be used; BoundsStatus() tells that, and the one
        // message follows from it.
        EXPECT_TRUE(w.LoadMapBounds()) << line;
        ASSERT_TRUE(w.BuildMap(state.RootDir, state.MapFileName)) << line;
        EXPECT_EQ(w.size(), QSize(400, 300));
        EXPECT_TRUE(w.findChildren<MapLabel*>().isEmpty()) << line;
        EXPECT_TRUE(w.LabelRects().empty());
        ASSERT_EQ(prompt.messages().size(), 1u) << line;
        EXPECT_EQ(prompt.messages()[0].text, MapBoundsProblemText(w.BoundsStatus()));
    }
    state.SystemLines[5] = "";
    EXPECT_FALSE(window().LoadMapBounds());
}

TEST_F(MapWindowTest, APictureThatDoesNotLoadIsReported)
{
    root.write("Broken.bmp", "not a picture");
    // openMap() would not do here, as it expects BuildMap() to succeed.
    TVisKort& w = window();
    w.LoadMapBounds();
    for (const char* name : {"Broken.bmp", "Missing.bmp", ""}) {
        prompt.clear();
        EXPECT_FALSE(w.BuildMap(state.RootDir, name)) << name;
        ASSERT_EQ(prompt.messages().size(), 1u) << name;
        EXPECT_EQ(prompt.messages()[0].text, "Kortet " + state.RootDir + name + " kan ikke indlæses");
    }
}

} // namespace
} // namespace kurvato
