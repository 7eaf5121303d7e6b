#pragma once
// The demo's measuring stations: configuration, place on the map, the
// model behind the readings, sampling, logger mishaps and information page.

#include "generator/DemoModels.h"
#include "writer/InstallationWriter.h"

#include <QPointF>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kurvato::demo {

// Something that happened to a station's logger while it was not writing
// rows: [from, to) has no rows; the first row after it gets a record number
// that breaks the series.
struct LoggerEvent {
    enum class Kind {
        LostRecords, // the rows were stored but lost: numbers jump by the count
        Restart,     // the logger was restarted or replaced: numbers start again
    };
    Kind kind = Kind::Restart;
    Minute from = 0, to = 0;
    int restartAt = 0;
};

struct DemoStation {
    std::string baseName; // configuration file name without ".cfg"; begins with the id
    QPointF pixel;        // place on the map picture
    StationConfig cfg;    // latitude and longitude are filled from `pixel`
    std::array<int, 6> signalOfChannel{-1, -1, -1, -1, -1, -1};    // model signal per analog channel
    std::array<int, 6> decimals{2, 2, 2, 2, 2, 2};                 // of the raw values in the rows
    std::array<int, 8> bitOfInput{-1, -1, -1, -1, -1, -1, -1, -1}; // model bit per digital input
    std::function<std::unique_ptr<StationModel>()> makeModel;
    int interval2025 = 600, interval2026 = 600; // seconds between rows
    Minute dataFrom = 0, dataTo = 0;            // rows in [dataFrom, dataTo); empty: no data files
    std::vector<LoggerEvent> events;
    std::string summary;  // one line for the report and the information page
    std::string infoHtml; // body of the information page; empty: no page
};

// The end of the demo's data: the last rows are from 14 April 2026 09:50
// (09:59 for the one-minute station); April lies in the "000" files.
Minute demoDataStart();
Minute demoDataEnd();

std::vector<DemoStation> demoStations();

// The raw value a logger stores for a display value under an adjustment
// (the inverse of the viewer's value x factor, value / factor, value + offset).
double rawValue(double display, const Adjustment& adjustment);

} // namespace kurvato::demo
