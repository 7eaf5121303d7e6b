#pragma once
// A demo station's logger going on: appends the station's next rows to its
// current ("000") file of the newest demo year, as the real loggers do
// while the viewer is open. Record numbers and the time step go on from
// the file's last rows; the values come from the station's model.

#include "generator/DemoStations.h"

#include <memory>
#include <string>

namespace kurvato::demo {

// The row a demo station's logger writes at minute m: the model read and
// mapped onto the station's channels and inputs.
void sampleDemoStation(const DemoStation& station, StationModel& model, Minute m, Sample& sample);

class DemoLogger {
public:
    // The logger of the station with identifier `stationId` (empty: the
    // first station, in the viewer's order, with a current file) of the demo
    // written into `root`. Throws std::runtime_error when there is none.
    DemoLogger(const std::string& root, const std::string& stationId);

    const std::string& file() const { return file_; }
    const DemoStation& station() const { return station_; }

    // Appends the next row (in one write, with its CR LF) and returns it;
    // empty once the year is full.
    std::string appendNext();

private:
    DemoStation station_;
    std::unique_ptr<StationModel> model_;
    std::string file_;
    int recordNo_ = 0;
    Minute next_ = 0;
    Minute step_ = 10;
    Minute yearEnd_ = 0;
};

} // namespace kurvato::demo
