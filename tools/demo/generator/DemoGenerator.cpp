/*
 * Builds a complete demo installation in one folder: station configurations, two years of measured
 * data, a map picture, information pages, batch jobs and the system file. generateDemo runs the
 * steps in order: it prepares the folder, checks the station places against the map, then writes
 * the parts and gathers names and totals in a report. The data step spreads the stations over
 * several threads, which share the report under a lock. Checks that fail throw std::runtime_error.
 */
#include "generator/DemoGenerator.h"

#include "generator/DemoLogger.h"
#include "generator/DemoMap.h"
#include "generator/DemoStations.h"
#include "writer/InstallationWriter.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace kurvato::demo {

namespace {

constexpr int kOldYear = 2025, kNewYear = 2026;

std::string slash(std::string folder)
{
    // An empty folder name stays empty, so paths built from it remain relative instead of starting
    // at "/".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Seconds since 1 January 00:00 of the minute's year.
std::int64_t secondOfYear(Minute m)
{
    const DayInfo& d = dayInfo(m);
    // Minutes since the year began, times 60: 2 January 00:10 is minute 1450, so 87000.
    return (m - minuteOf(d.year, 1, 1)) * 60;
}

// ------------------------------------------------------------ data

} // namespace

// Writes one station's rows year by year, with a sampler callback that decides for each moment
// whether a row is written and what it holds. A station without a data span or a model gives zero
// totals and no files.
DemoStationData writeDemoStationData(const std::string& root, const DemoStation& s)
{
    DemoStationData out;
    if (s.dataFrom >= s.dataTo || !s.makeModel)
        return out;
    std::unique_ptr<StationModel> model = s.makeModel();

    // The logger state across both years.
    const LoggerEvent* pending = nullptr;
    // Both variables live outside the year loop, so an event that spans New Year is still settled
    // by the first row after it.
    int skipped = 0;
    auto sampler = [&](const SampleTime& t, Sample& sample) {
        const Minute m = minuteOf(t.year, t.month, t.day, t.hour, t.minute);
        // The span is half open: a row at dataFrom is written, one at dataTo is not. Rows dropped
        // here are not counted as skipped.
        if (m < s.dataFrom || m >= s.dataTo) {
            sample.write = false;
            return;
        }
        for (const LoggerEvent& e : s.events)
            if (m >= e.from && m < e.to) {
                // Nothing is written during an event, but the rows left out are counted and the
                // event is remembered. If another event follows directly, the later one decides
                // how numbering resumes, while the count runs on.
                sample.write = false;
                pending = &e;
                ++skipped;
                return;
            }
        if (pending) {
            // The first row after an event settles the record number. For lost records the skipped
            // rows are added, so a proposed 100 after 5 skipped rows becomes 105, wrapping at
            // kRecordNoLimit. Other kinds start again from the event's own number.
            sample.recordNo = pending->kind == LoggerEvent::Kind::LostRecords
                                  ? (sample.recordNo + skipped) % kRecordNoLimit
                                  : pending->restartAt;
            pending = nullptr;
            skipped = 0;
        }
        sampleDemoStation(s, *model, m, sample);
    };

    // The seed comes from the station id alone, which must start with a number for stoi: id 101
    // gives 101 * 31 + 5 = 3136.
    Rng first(std::uint64_t(std::stoi(s.cfg.id)) * 31 + 5);
    int record = int(first.next() % kRecordNoLimit);
    for (int year : {kOldYear, kNewYear}) {
        StationYearOptions o;
        o.year = year;
        o.intervalSeconds = year == kOldYear ? s.interval2025 : s.interval2026;
        const Minute yearStart = minuteOf(year, 1, 1), yearEnd = minuteOf(year + 1, 1, 1);
        // Cuts the station's span to this year; a year outside the span leaves from >= to and is
        // skipped.
        const Minute from = std::max(s.dataFrom, yearStart), to = std::min(s.dataTo, yearEnd);
        if (from >= to)
            continue;
        // Whole multiples of the interval from midnight, as a logger keeps them.
        const std::int64_t step = o.intervalSeconds;
        // Rounds up, so no row falls before the span. With a step of 600, a start at second 3660
        // becomes 4259 / 600 * 600 = 4200.
        o.beginSecond = (secondOfYear(from) + step - 1) / step * step;
        // When the data reach the end of the year, -1 is passed in place of a second count.
        o.endSecond = to == yearEnd ? -1 : secondOfYear(to);
        o.firstRecordNo = record;
        o.lastMonthInCurrentFile = to != yearEnd; // the running month is in the "000" file
        const WriteResult r = writeStationYear(root + dataFolderName(year), s.cfg.id, o, sampler);
        // The next year carries on from the number where this one stopped.
        record = r.nextRecordNo;
        out.rows += r.rows;
        out.bytes += r.bytes;
        out.files += r.files;
    }
    return out;
}

namespace {

// ------------------------------------------------------------ information pages

std::string escapeHtml(const std::string& text)
{
    // A single pass over the input, so the "&" of an inserted entity is not escaped again: "a<b"
    // becomes "a&lt;b".
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string infoPage(const DemoStation& s)
{
    // The station's infoHtml goes in as markup, while names, units and the summary are escaped as
    // plain text.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"da\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapeHtml(s.baseName)
        + "</title>\n<style>\nbody { font-family: sans-serif; margin: 2em; max-width: 50em; }\n"
          "table { border-collapse: collapse; margin-bottom: 1em; }\n"
          "td, th { border: 1px solid #bbb; padding: 2px 8px; text-align: left; }\n"
          "th { background: #e8eef5; }\n.foot { color: #666; font-size: small; }\n</style>\n</head>\n<body>\n"
        + s.infoHtml + "\n<p>Kort fortalt: " + escapeHtml(s.summary) + ".</p>\n";
    html += "<h2>Analoge kanaler</h2>\n<table>\n<tr><th>Kanal</th><th>Navn</th><th>Enhed</th>"
            "<th>Nedre</th><th>Øvre</th><th>Justering</th></tr>\n";
    for (int i = 1; i <= 6; ++i) {
        // Channel numbers shown on the page start at 1, array indexes at 0: A1 is analog[0].
        const AnalogChannelConfig& a = s.cfg.analog[std::size_t(i - 1)];
        if (!a.inUse)
            continue;
        html += "<tr><td>A" + std::to_string(i) + "</td><td>" + escapeHtml(a.name) + "</td><td>" + escapeHtml(a.unit)
                + "</td><td>" + formatNumber(a.lowerLimit) + "</td><td>" + formatNumber(a.upperLimit) + "</td><td>"
                + escapeHtml(a.adjustment.text()) + "</td></tr>\n";
    }
    html += "</table>\n<h2>Digitale indgange</h2>\n<table>\n<tr><th>Indgang</th><th>Navn</th></tr>\n";
    for (int n = 1; n <= 8; ++n) {
        const DigitalInputConfig& d = s.cfg.digital[std::size_t(n - 1)];
        // An input in use but without a name is listed by its number, such as "Indgang 3".
        if (d.inUse)
            html += "<tr><td>D" + std::to_string(n) + "</td><td>"
                    + escapeHtml(d.name.empty() ? "Indgang " + std::to_string(n) : d.name) + "</td></tr>\n";
    }
    html += "</table>\n<p>Station-id " + escapeHtml(s.cfg.id) + ", position " + s.cfg.latitude + " " + s.cfg.longitude
            + ".</p>\n"
              "<p class=\"foot\">Fjordby Vand A/S, Driftscentralen, tlf. 70 10 20 30 "
              "(demoinstallation; alle oplysninger er opdigtede).</p>\n</body>\n</html>\n";
    return html;
}

// ------------------------------------------------------------ jobs and system file

std::vector<RunJob> demoJobs()
{
    return {
        {"Fjordby ; målesystem",
         "jpg\\ ; billedmappe, relativt til arbejdsmappen",
         "Flowoversigt ; billedets navn",
         "1280,1024 ; bredde, højde",
         "9,0,300 ; 1 uge, Y-akse fra 0 til 300 l/s",
         {{"101", "A1_3,A2MF, ; Fjordby VV: udpumpet, råvand som middel (fed)"},
          {"201", "A1_11,A2_2, ; renseanlæg ind og ud"},
          {"141", "A1_5,"},
          {"142", "A1_6,"},
          {"143", "A1_8,"}}},
        {"Fjordby",
         "jpg\\",
         "Pumpestationer",
         "AUTO ; 573 x 430",
         "AUTO ; læses ikke: 2 døgn og automatisk Y-akse",
         {{"211", "A1,D1,D2, ; niveau og pumper"},
          {"212", "A1_2,D1_9,D2_13,"},
          {"221", "A1_6,D1_1, ; regnvandsbassin: niveau og overløb"}}},
        {"Fjordby",
         "jpg\\",
         "FjordbyVV_minut",
         "1024,768",
         "4,0,100 ; 2 timer, Y-akse fra 0 til 100 l/s",
         {{"101", "A1F_3,A2_2,D1,D2,D3,D5,"}}},
    };
}

SystemFile demoSystemFile(int stations)
{
    SystemFile f;
    // The year is written out here, so it must be changed together with kNewYear.
    f.rootAndYear = ".\\DATA2026\\";
    f.info = {"Fjordby Vand A/S",
              "Målesystem for drikkevand og spildevand, " + std::to_string(stations) + " målestationer",
              "Driftscentralen, Havnevej 4, Fjordby, tlf. 70 10 20 30", "Kort: Fjordby.bmp, 960 x 680 punkter"};
    f.mapBounds = MapFrame::boundsLine();
    f.more = {"; Demoinstallation skrevet af kurvato-demo. Linje 0: rod og år, linje 5: kortets kanter."};
    return f;
}

// Every station sits on land, inside the picture, where the viewer will put it.
void checkStationPlaces(const std::vector<DemoStation>& stations, const DemoMap& map)
{
    for (const DemoStation& s : stations) {
        const QPoint p = MapFrame::viewerPosition(s.cfg.latitude, s.cfg.longitude);
        // The margin is 15 pixels to each side and 10 above and below. An x of 15 passes and 14
        // does not; on the right, the last x allowed is kWidth - 16.
        if (p.x() - 15 < 0 || p.y() - 10 < 0 || p.x() + 15 >= MapFrame::kWidth || p.y() + 10 >= MapFrame::kHeight
            || !map.isLand(QPointF(p)))
            throw std::runtime_error("Demo station " + s.baseName + " is not on land inside the map");
    }
}

} // namespace

// Leaves an empty folder to write into, or throws. A folder with content is emptied only if it
// holds the marker file of an earlier demo, so a mistyped path does not cost someone their files.
void prepareDemoFolder(const std::string& folder)
{
    const fs::path dir(folder);
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            throw std::runtime_error("Cannot create the folder " + folder + ": " + ec.message());
        return;
    }
    if (!fs::is_directory(dir, ec))
        throw std::runtime_error(folder + " exists and is not a folder");
    // A folder that can't be opened also gives an end iterator and would look empty, so the error
    // code is checked before the result is used.
    const bool empty = fs::directory_iterator(dir, ec) == fs::directory_iterator();
    if (ec)
        throw std::runtime_error("Cannot read the folder " + folder + ": " + ec.message());
    if (empty)
        return;
    if (!fs::is_regular_file(dir / kDemoMarkerFile, ec))
        throw std::runtime_error(folder + " is not empty and holds no earlier demo (no " + kDemoMarkerFile
                                 + " file); refusing to delete it");
    // The paths are collected first, because removing entries while iterating leaves it open which
    // of them the iterator still visits.
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir))
        entries.push_back(e.path());
    for (const fs::path& p : entries) {
        fs::remove_all(p, ec); // a symbolic link is removed, not followed
        if (ec)
            throw std::runtime_error("Cannot remove " + p.string() + ": " + ec.message());
    }
}

namespace {

// The stations' data files, on both cores: the stations are independent of
// each other.
void writeDemoData(const std::string& root, const std::vector<DemoStation>& stations, DemoReport& report)
{
    // The year folders are made before any worker runs, so the threads find them in place.
    for (int year : {kOldYear, kNewYear})
        fs::create_directories(root + dataFolderName(year));
    // Each worker takes the next index with one atomic increment, so no station is written twice,
    // and a worker that gets a long one does not hold up the rest.
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::string failure;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < stations.size();) {
            try {
                const DemoStationData d = writeDemoStationData(root, stations[i]);
                // The slow writing is done before the lock is taken; only the adding up is
                // serialised.
                const std::lock_guard<std::mutex> lock(mutex);
                report.rows += d.rows;
                report.dataBytes += d.bytes;
                report.dataFiles += d.files;
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(mutex);
                // An exception that left a thread would end the program, so its text is kept for
                // the caller's thread. The worker goes on with the next station; if several fail,
                // the last text stored is the one reported.
                failure = e.what();
            }
        }
    };
    // The shared tables are built once, before the threads start.
    weather();
    waterUse(Weather::first());
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1, and 16
    // cores become 4.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: with 4 threads, 3 are started here.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    // All threads are joined by now, so failure can be read without the lock.
    if (!failure.empty())
        throw std::runtime_error(failure);
}

} // namespace

DemoReport generateDemo(const std::string& folderArg)
{
    prepareDemoFolder(folderArg);
    const std::string root = slash(folderArg);
    // The marker is written before anything else, so a run that stops halfway leaves a folder the
    // next run may empty.
    writeFile(root + kDemoMarkerFile, "Written by kurvato-demo: a demo installation of Kurvato.\n"
                                      "kurvato-demo empties this folder when it writes the demo again.\n");

    DemoReport report;
    const DemoMap map;
    std::vector<DemoStation> stations = demoStations();
    // Done before any station file is written, so a misplaced station stops the run early.
    checkStationPlaces(stations, map);

    // Station configuration files.
    for (const DemoStation& s : stations) {
        writeStationCfg(root + s.baseName + ".cfg", s.cfg);
        report.stations.push_back(s.baseName);
        // The same test as in writeDemoStationData: these stations get a configuration file but no
        // data.
        if (s.dataFrom >= s.dataTo)
            report.stationsWithoutData.push_back(s.baseName);
    }
    std::sort(report.stations.begin(), report.stations.end());

    writeDemoData(root, stations, report);

    // Map picture.
    const QImage picture = map.render();
    const std::string mapPath = root + kDemoSystemName + ".bmp";
    if (!picture.save(QString::fromStdString(mapPath), "BMP"))
        throw std::runtime_error("Cannot write the map picture " + mapPath);

    // Information pages, for some stations.
    fs::create_directories(root + "MSinfo");
    for (const DemoStation& s : stations) {
        // A station without text of its own gets no page and is not listed in the report.
        if (s.infoHtml.empty())
            continue;
        const std::string name = s.cfg.id + ".html";
        writeFile(root + "MSinfo/" + name, infoPage(s));
        report.infoPages.push_back(name);
    }

    // Batch jobs and the measuring-system file.
    for (const RunJob& job : demoJobs()) {
        // Cuts the name at the first space, which drops a trailing remark: "Flowoversigt ;
        // billedets navn" gives "Flowoversigt". With no space, find returns npos and the whole
        // name is kept.
        std::string name = job.pictureName.substr(0, job.pictureName.find(' '));
        writeRunFile(root + name + ".run", job);
        report.jobs.push_back(name);
    }
    writeSystemFile(root + kDemoSystemName + ".bib", demoSystemFile(int(stations.size())));
    return report;
}

} // namespace kurvato::demo
