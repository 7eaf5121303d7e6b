// The demo generator: the installation it writes is complete, every data row
// reads by the fixed-column layout, stations sit on land on the map, jobs
// name what exists, and the output is the same on every run.
#include "generator/DemoGenerator.h"
#include "generator/DemoMap.h"
#include "generator/DemoStations.h"
#include "writer/InstallationWriter.h"

#include "platform/DateTime.h"
#include "platform/FileSearch.h"
#include "platform/TextFile.h"
#include "platform/TextFormats.h"
#include "support/TempFolder.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace kurvato::demo {
namespace {

using kurvato::test::TempFolder;

std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> l;
    const ReadError e = readTextLines(path, l);
    EXPECT_EQ(e.status, ReadStatus::Ok) << path << ": " << e.message;
    return l;
}

std::string bytes(const fs::path& path)
{
    std::vector<char> b;
    EXPECT_EQ(readFileBytes(path.string(), b).status, ReadStatus::Ok) << path;
    return std::string(b.begin(), b.end());
}

// Station configuration lines by station identifier.
std::map<std::string, std::vector<std::string>> configs(const std::string& root)
{
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& name : findEntries(root, "*.cfg", EntryKind::Files)) {
        auto l = lines(root + name);
        out[l.at(0)] = l;
    }
    return out;
}

void checkKeyFiles(const std::string& root, const DemoReport& report)
{
    EXPECT_TRUE(fs::is_regular_file(root + kDemoMarkerFile));
    const auto bib = lines(root + "Fjordby.bib");
    ASSERT_GE(bib.size(), 7u);
    EXPECT_EQ(bib[0], ".\\DATA2026\\");
    EXPECT_EQ(bib[5].substr(0, 35), "56.0500N,11.3000E,55.4500N,12.2000E");
    EXPECT_EQ(bib[5][35], ';');
    EXPECT_EQ(findEntries(root, "*.bib", EntryKind::Files).size(), 1u);

    const auto cfgs = findEntries(root, "*.cfg", EntryKind::Files);
    EXPECT_GE(cfgs.size(), 24u);
    EXPECT_EQ(cfgs.size(), report.stations.size());
    for (const std::string& c : cfgs) {
        const auto l = lines(root + c);
        EXPECT_EQ(l.size(), 41u) << c;
        EXPECT_EQ(c.substr(0, 3), l[0]) << "the map opens InfoDir + first three characters + .html";
    }
    EXPECT_EQ(report.stationsWithoutData.size(), 1u);

    EXPECT_FALSE(findEntries(root + "Data2025", "*.dat", EntryKind::Files).empty());
    EXPECT_FALSE(findEntries(root + "Data2026", "*.dat", EntryKind::Files).empty());
    EXPECT_FALSE(findEntries(root + "Data2026", "???26000.dat", EntryKind::Files).empty());

    QImage map;
    ASSERT_TRUE(map.load(QString::fromStdString(root + "Fjordby.bmp")));
    EXPECT_EQ(map.width(), MapFrame::kWidth);
    EXPECT_EQ(map.height(), MapFrame::kHeight);

    const auto pages = findEntries(root + "MSinfo", "*.html", EntryKind::Files);
    EXPECT_GE(pages.size(), 5u);
    EXPECT_LT(pages.size(), cfgs.size()) << "some stations have no page";

    const auto jobs = findEntries(root, "*.run", EntryKind::Files);
    EXPECT_GE(jobs.size(), 2u);
    EXPECT_LT(report.dataBytes, 150ll << 20);
}

// The station's data files of `year` in `folder`: its month files, then its
// current file.
std::vector<std::string> dataFilesOf(const std::string& folder, const std::string& id, int year)
{
    std::vector<std::string> files;
    for (int m = 1; m <= 12; ++m)
        if (fileExists(folder + monthFileName(id, year, m)))
            files.push_back(monthFileName(id, year, m));
    if (fileExists(folder + currentFileName(id, year)))
        files.push_back(currentFileName(id, year));
    return files;
}

// The full reading of a row as the viewer does it: its record number, its
// time in `year` (and in `month`, for a month file), and each analog field
// a number where the station's configuration `c` has the channel in use and
// blank where not.
void checkRowReads(const std::string& r, const std::string& where, int year, int month,
                   const std::vector<std::string>& c)
{
    const std::string yy = std::to_string(year % 100);
    const auto record = parseInt32(std::string_view(r).substr(4, 4));
    ASSERT_TRUE(record && *record >= 0 && *record <= 9999) << where;
    // RowTime: "dd-mm" + "-" + yy + " HH:mm:ss" with the year's two digits.
    const auto t = parseDateTime(r.substr(9, 5) + "-" + yy + r.substr(14, 9));
    ASSERT_TRUE(t.has_value()) << where;
    ASSERT_EQ(decodeDate(*t).year, year) << where;
    if (month != 0) {
        ASSERT_EQ(decodeDate(*t).month, month) << where;
    }
    for (int j = 1; j <= 6; ++j) {
        const std::string field = r.substr(std::size_t(7 * j + 16), 7);
        const bool inUse = c[std::size_t(5 * j - 2)].find(';') == std::string::npos;
        if (inUse) {
            ASSERT_TRUE(parseNumber(field).has_value()) << "A" << j << where;
        } else {
            ASSERT_EQ(field, "       ") << "A" << j << where;
        }
    }
}

// Every row of the data file `f` of station `id`: its length and fixed
// characters, the rows in time order after `previousKey` (the last row of
// the file before), and the full reading of the first and last rows and a
// sample between.
void checkFileRows(const std::string& folder, const std::string& f, const std::string& id, int year,
                   const std::vector<std::string>& c, std::string& previousKey)
{
    const auto rows = lines(folder + f);
    ASSERT_FALSE(rows.empty()) << f;
    const bool monthly = f.substr(f.size() - 5) == "m.dat";
    const int month = monthly ? std::stoi(f.substr(id.size() + 2, 2)) : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& r = rows[i];
        const auto where = [&] { return f + ": " + r; };
        ASSERT_EQ(r.size(), std::size_t(kRowLength)) << where();
        // The fixed characters, by hand for every row.
        ASSERT_TRUE(r.compare(0, 4, "    ") == 0 && r[8] == ' ' && r[11] == '-' && r[14] == ' ' && r[17] == ':'
                    && r[20] == ':' && r[65] == ' ')
            << where();
        for (std::size_t k = r.size() - 8; k < r.size(); ++k)
            ASSERT_TRUE(r[k] == '0' || r[k] == '1') << where();
        // Day, month and time as one sortable key: ascending everywhere.
        const std::string key = r.substr(12, 2) + r.substr(9, 2) + r.substr(15, 8);
        ASSERT_GT(key, previousKey) << where();
        previousKey = key;
        if (i % 37 != 0 && i + 1 != rows.size())
            continue;
        checkRowReads(r, where(), year, month, c);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void checkEveryRowReadsByTheLayout(const std::string& root)
{
    const auto cfg = configs(root);
    for (const int year : {2025, 2026}) {
        const std::string folder = root + "Data" + std::to_string(year) + "/";
        const std::string yy = std::to_string(year % 100);
        for (const auto& [id, c] : cfg) {
            const std::vector<std::string> files = dataFilesOf(folder, id, year);
            // Nothing else belongs to the station.
            EXPECT_EQ(findEntries(folder, id + yy + "???.dat", EntryKind::Files).size(), files.size()) << id;
            std::string previousKey;
            for (const std::string& f : files) {
                checkFileRows(folder, f, id, year, c, previousKey);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

void checkRecordNumbersWrapAndBreak(const std::string& root)
{
    // Fjordby VV logs every minute in 2026: its record numbers pass 9999.
    std::vector<int> records;
    for (int m = 1; m <= 3; ++m)
        for (const auto& r : lines(root + "Data2026/" + monthFileName("101", 2026, m)))
            records.push_back(*parseInt32(std::string_view(r).substr(4, 4)));
    int wraps = 0, others = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i] == records[i - 1] + 1)
            continue;
        (records[i - 1] == 9999 && records[i] == 0 ? wraps : others)++;
    }
    EXPECT_GE(wraps, 10);
    EXPECT_EQ(others, 0);

    // PS Østerlev: no rows during the power failure, then a restart at 0.
    const auto feb = lines(root + "Data2026/" + monthFileName("213", 2026, 2));
    bool restart = false;
    for (std::size_t i = 1; i < feb.size(); ++i)
        if (feb[i].substr(9, 14) == "11-02 20:10:00") {
            EXPECT_EQ(feb[i - 1].substr(9, 14), "11-02 14:20:00");
            EXPECT_EQ(feb[i].substr(4, 4), "   0");
            restart = true;
        }
    EXPECT_TRUE(restart);
}

// Each "A<n>" and "D<n>" of a job line's selection names an analog channel
// or digital input that the station's configuration `c` has in use.
void checkSelection(std::string sel, const std::vector<std::string>& c)
{
    for (std::size_t comma; (comma = sel.find(',')) != std::string::npos; sel.erase(0, comma + 1)) {
        const std::string token = sel.substr(0, comma);
        ASSERT_GE(token.size(), 2u);
        const int n = token[1] - '0';
        if (token[0] == 'A') {
            EXPECT_EQ(c[std::size_t(5 * n - 2)].find(';'), std::string::npos) << token;
        } else if (token[0] == 'D') {
            EXPECT_EQ(c[std::size_t(32 + n)].find(';'), std::string::npos) << token;
        }
    }
}

void checkJobsNameStationsAndChannelsThatExist(const std::string& root)
{
    const auto cfg = configs(root);
    for (const std::string& job : findEntries(root, "*.run", EntryKind::Files)) {
        SCOPED_TRACE(job);
        const auto l = lines(root + job);
        ASSERT_GE(l.size(), 6u);
        EXPECT_EQ(cutComment(l[0]), "Fjordby");
        EXPECT_EQ(cutComment(l[1]), "jpg\\");
        const std::string size = toUpperAscii(cutComment(l[3]));
        EXPECT_TRUE(size == "AUTO" || size.find(',') != std::string::npos);
        for (std::size_t k = 5; k < l.size(); ++k) {
            const std::string id = l[k].substr(0, l[k].find(','));
            ASSERT_TRUE(cfg.count(id)) << id;
            const auto& c = cfg.at(id);
            EXPECT_TRUE(fileExists(root + "Data2026/" + monthFileName(id, 2026, 3))) << id;
            checkSelection(cutComment(l[k].substr(l[k].find(',') + 1)), c);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Each job's picture from the real program: its legend stands whole inside
// the picture, so the five columns inside the picture's right-hand frame
// line stay background.
void checkJobPicturesHoldTheirLegends(const std::string& root, const DemoReport& report)
{
    for (const std::string& job : report.jobs) {
        SCOPED_TRACE(job);
        QProcess batch;
        batch.setWorkingDirectory(QString::fromStdString(root));
        batch.start(QStringLiteral(KURVATO_EXECUTABLE), {QStringLiteral("AUTORUN"), QString::fromStdString(job)});
        ASSERT_TRUE(batch.waitForFinished(60000));
        ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
        QImage picture;
        ASSERT_TRUE(picture.load(QString::fromStdString(root + "jpg/" + toLowerAscii(job) + ".jpg")));
        int inked = 0;
        for (int x = picture.width() - 6; x < picture.width() - 1; ++x)
            for (int y = 1; y < picture.height() - 1; ++y)
                inked += qGray(picture.pixel(x, y)) < 160;
        EXPECT_EQ(inked, 0) << "a legend line runs off the picture";
    }
}

TEST(DemoMap, StationsSitOnLandWithReadableLabels)
{
    const DemoMap map;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetrics fm(font);
    std::vector<std::pair<std::string, QRect>> labels;
    for (const DemoStation& s : demoStations()) {
        SCOPED_TRACE(s.baseName);
        const QPoint p = MapFrame::viewerPosition(s.cfg.latitude, s.cfg.longitude);
        EXPECT_LE(std::abs(p.x() - s.pixel.x()), 1);
        EXPECT_LE(std::abs(p.y() - s.pixel.y()), 1);
        EXPECT_TRUE(map.isLand(QPointF(p)));
        const QRect label(p.x() - 15, p.y() - 10,
                          std::max(30, fm.horizontalAdvance(QString::fromStdString(s.baseName)) + 6), 20);
        EXPECT_TRUE(QRect(0, 0, MapFrame::kWidth, MapFrame::kHeight).contains(label));
        if (s.dataFrom >= s.dataTo)
            continue; // not on the map: discovery drops it
        for (const auto& [other, rect] : labels)
            EXPECT_FALSE(rect.intersects(label)) << "overlaps " << other;
        labels.emplace_back(s.baseName, label);
    }
}

TEST(DemoMap, ViewerPlacingFollowsPart35)
{
    // The bounds of the map and a point in its middle, as the viewer reads them.
    EXPECT_EQ(MapFrame::boundsLine().substr(0, 35), "56.0500N,11.3000E,55.4500N,12.2000E");
    EXPECT_EQ(MapFrame::viewerPosition("55.5500N", "11.5500E"), QPoint(480, 340));
    EXPECT_EQ(MapFrame::latitudeText(QPointF(480, 340)), "55.5500N");
    EXPECT_EQ(MapFrame::longitudeText(QPointF(480, 340)), "11.5500E");
}

TEST(DemoFolder, RefusesAForeignFolderAndEmptiesAnEarlierDemo)
{
    TempFolder t;
    t.write("mine/notes.txt", "keep me");
    EXPECT_THROW(prepareDemoFolder(t.path() + "mine"), std::runtime_error);
    EXPECT_TRUE(fs::exists(t.path() + "mine/notes.txt"));
    t.write("file", "x");
    EXPECT_THROW(prepareDemoFolder(t.path() + "file"), std::runtime_error);

    t.write("old/" + std::string(kDemoMarkerFile), "");
    t.write("old/Data2026/x.dat", "row");
    prepareDemoFolder(t.path() + "old");
    EXPECT_TRUE(fs::is_empty(t.path() + "old"));
    prepareDemoFolder(t.path() + "new/sub");
    EXPECT_TRUE(fs::is_directory(t.path() + "new/sub"));
}

TEST(DemoGenerator, WritesACompleteInstallation)
{
    TempFolder t;
    const std::string root = t.path() + "demo/";
    const DemoReport report = generateDemo(root);
    checkKeyFiles(root, report);
    checkEveryRowReadsByTheLayout(root);
    checkRecordNumbersWrapAndBreak(root);
    checkJobsNameStationsAndChannelsThatExist(root);
    checkJobPicturesHoldTheirLegends(root, report);

    // The same bytes again: stations written alone (the demo writes them on
    // several threads) and the map drawn once more. One full demo is
    // enough for this test; the stations below cover every kind of timing
    // (one-minute rows, a well field following its waterworks, a restart,
    // lost records, a late start).
    const std::string again = t.path() + "again/";
    for (int year : {2025, 2026})
        fs::create_directories(again + dataFolderName(year));
    std::size_t compared = 0;
    for (const DemoStation& s : demoStations()) {
        const std::string id = s.cfg.id;
        if (id != "101" && id != "111" && id != "121" && id != "132" && id != "143" && id != "213")
            continue;
        writeDemoStationData(again, s);
        for (int year : {2025, 2026}) {
            const std::string folder = "Data" + std::to_string(year) + "/";
            const auto names = findEntries(root + folder, id + "*.dat", EntryKind::Files);
            EXPECT_EQ(findEntries(again + folder, id + "*.dat", EntryKind::Files), names);
            for (const std::string& n : names) {
                ASSERT_EQ(bytes(root + folder + n), bytes(again + folder + n)) << n;
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, 50u);
    QImage first;
    ASSERT_TRUE(first.load(QString::fromStdString(root + "Fjordby.bmp")));
    EXPECT_TRUE(first == DemoMap().render().convertToFormat(first.format()));
}

} // namespace
} // namespace kurvato::demo
