/*
 * Lets an already written demo file keep growing. The constructor picks a station, takes the
 * record number, time and step from the last rows of its current file and makes a fresh model.
 * After that appendNext works from these counters in memory and does not read the file again: it
 * samples the model at the next minute, formats one row, appends it and moves the counters on.
 * sampleDemoStation is the link between a model's reading and the channels and inputs of a row.
 */
#include "generator/DemoLogger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace kurvato::demo {

namespace {

constexpr int kYear = 2026; // the newest demo year, whose current files grow

struct RowAt {
    int recordNo = 0;
    Minute minute = 0;
};

// Record number (columns 5-8) and time (day-month in 10-14, time in 16-23)
// of a demo row.
RowAt readRow(const std::string& row)
{
    if (row.size() < 23)
        throw std::runtime_error("unexpected row: " + row);
    // Offsets count from zero: day at 9, month at 12, hour at 15, minute at 18. The year is not
    // taken from the row but set to kYear. std::stoi skips leading blanks, so padded numbers
    // parse.
    const auto number = [&](std::size_t at, std::size_t length) { return std::stoi(row.substr(at, length)); };
    return {number(4, 4), minuteOf(kYear, number(12, 2), number(9, 2), number(15, 2), number(18, 2))};
}

std::vector<std::string> rowsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are dropped so that the last element is the last real row, which the
        // constructor relies on.
        if (line.find_first_not_of(" \t") != std::string::npos)
            rows.push_back(line);
    }
    return rows;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

void sampleDemoStation(const DemoStation& s, StationModel& model, Minute m, Sample& sample)
{
    const Reading r = model.read(m);
    for (std::size_t j = 0; j < 6; ++j) {
        const AnalogChannelConfig& a = s.cfg.analog[j];
        const int signal = s.signalOfChannel[j];
        // A negative signal index means that the model has nothing for this channel; it is then
        // absent, like a channel not in use.
        sample.analog[j] = a.inUse && signal >= 0
                               ? AnalogValue::of(rawValue(r.signal[std::size_t(signal)], a.adjustment), s.decimals[j])
                               : AnalogValue::absent();
    }
    sample.digital = 0;
    for (int k = 1; k <= 8; ++k) {
        const int b = s.bitOfInput[std::size_t(k - 1)];
        // Bit b of the model's reading becomes input k, so the two numberings are independent.
        if (b >= 0 && s.cfg.digital[std::size_t(k - 1)].inUse && (r.bits >> b) & 1)
            sample.digital |= inputBit(k);
    }
}

DemoLogger::DemoLogger(const std::string& root, const std::string& stationId)
{
    std::vector<DemoStation> stations = demoStations();
    std::sort(stations.begin(), stations.end(),
              [](const DemoStation& a, const DemoStation& b) { return lower(a.baseName) < lower(b.baseName); });
    const std::string folder = (root.empty() || root.back() == '/' ? root : root + "/") + dataFolderName(kYear) + "/";
    for (const DemoStation& s : stations) {
        const std::string path = folder + currentFileName(s.cfg.id, kYear);
        // With an empty stationId the first station in sorted order that has both a model and an
        // existing file wins.
        if ((stationId.empty() || stationId == s.cfg.id) && s.makeModel && std::ifstream(path).good()) {
            station_ = s;
            file_ = path;
            break;
        }
    }
    if (file_.empty())
        throw std::runtime_error(stationId.empty() ? "no station with a current file in " + folder
                                                   : "station " + stationId + " has no current file in " + folder);
    const std::vector<std::string> rows = rowsOf(file_);
    if (rows.empty())
        throw std::runtime_error(file_ + " holds no rows");
    const RowAt last = readRow(rows.back());
    // The time step the logger keeps: the last two rows', else the
    // station's interval.
    step_ = std::max<Minute>(1, station_.interval2026 / 60);
    // Only a positive difference counts: rows at 10:00 and 10:10 give a step of 10, while two rows
    // with the same time keep the station's interval.
    if (rows.size() >= 2) {
        const RowAt before = readRow(rows[rows.size() - 2]);
        if (last.minute > before.minute)
            step_ = last.minute - before.minute;
    }
    recordNo_ = (last.recordNo + 1) % kRecordNoLimit;
    next_ = last.minute + step_;
    yearEnd_ = minuteOf(kYear + 1, 1, 1);
    model_ = station_.makeModel();
}

std::string DemoLogger::appendNext()
{
    if (next_ >= yearEnd_)
        return {};
    Sample sample;
    sampleDemoStation(station_, *model_, next_, sample);
    const DayInfo& day = dayInfo(next_);
    const int minuteOfDay = int(next_ % kMinutesPerDay);
    std::string row = formatRow(recordNo_, {day.day, day.month, minuteOfDay / 60, minuteOfDay % 60, 0}, sample.analog,
                                sample.digital);
    // One write: the viewer never sees a row without its line end for long.
    const std::string line = row + std::string(kWindowsLineEnd);
    // Without O_CREAT a file that has disappeared is an error and is not started anew.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + file_ + ": " + std::strerror(errno));
    const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    if (written != ssize_t(line.size()))
        throw std::runtime_error("cannot append to " + file_);
    // The counters move only after a complete write, so a call after a failure uses the same
    // record number and minute again.
    recordNo_ = (recordNo_ + 1) % kRecordNoLimit;
    next_ += step_;
    return row;
}

} // namespace kurvato::demo
