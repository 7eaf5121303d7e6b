#pragma once
// The benchmarks' installation: three stations with a year of one-minute
// rows each, six analog channels and three digital inputs per station, all
// of them chosen, on a 1920 x 1080 picture, with the 12-week window from
// 5 May.

#include "model/ViewerState.h"
#include "platform/DateTime.h"
#include "writer/InstallationWriter.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kurvato::bench {

constexpr int kYear = 2025;
constexpr int kStations = 3;

// The signals of one station's year, channels as a pumping station logs
// them: a flow with its daily rhythm and some noise, a smooth level, a
// noisy pressure, a slow temperature, a pump current following the pump,
// and rain in showers; inputs for the pump, an alarm and a valve. With
// `noisy` every channel jumps by up to 8 % of the axis from one minute to
// the next: the hardest case for drawing. The rows come minute by minute,
// as the random numbers follow one another.
class StationYearSignals {
public:
    StationYearSignals(int station, bool noisy) : station_(station), noisy_(noisy), seed_(12345u + unsigned(station)) {}

    // The row of one minute of the day `day`.`month` (`dayOfYear` from 0).
    void appendRow(StationRows& rows, int month, int day, int dayOfYear, int minute)
    {
        constexpr double kTwoPi = 6.283185307179586;
        const double daily = kTwoPi * (minute / 1440.0 + station_ * 0.1);
        const double yearly = kTwoPi * dayOfYear / 365.0;
        const int hour = minute / 60;
        const bool pump = (dayOfYear * 24 + hour + station_) % 7 < 3;
        const bool alarm = (dayOfYear % 11 == 3 && hour == 5);
        const bool valve = ((dayOfYear * 24 + hour) / 5) % 2 == 1;
        if (uniform() > 0.9995)
            rain_ = 5 + 10 * (uniform() + 1);
        rain_ = rain_ > 0.05 ? rain_ * 0.98 : 0;
        double values[6] = {
            30 + 20 * std::sin(daily) + 2 * uniform(),
            60 + 15 * std::sin(daily + 1) + 0.1 * uniform(),
            45 + 3 * std::sin(daily * 2) + 1 * uniform(),
            10 + 8 * std::sin(yearly) + 2 * std::sin(daily),
            pump ? 20 + 0.5 * uniform() : 0,
            rain_,
        };
        if (noisy_)
            for (int j = 0; j < 6; ++j)
                values[j] = 50 + 40 * std::sin(daily + j) + 8 * uniform();
        demo::AnalogRow analog{};
        for (std::size_t j = 0; j < 6; ++j)
            analog[j] = demo::AnalogValue::of(values[j], 2);
        const std::uint8_t digital = std::uint8_t((pump ? 1 : 0) | (alarm ? 2 : 0) | (valve ? 4 : 0));
        char row[demo::kRowLength];
        demo::formatRow(row, record_++, {day, month, hour, minute % 60, 0}, analog, digital);
        rows.append(std::string_view(row, sizeof row));
    }

private:
    double uniform() // -1 .. 1
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return double(seed_ >> 8) / double(1u << 23) - 1.0;
    }

    int station_;
    bool noisy_;
    unsigned seed_;
    double rain_ = 0;
    int record_ = 0;
};

// A year of one-minute rows for one station (StationYearSignals).
inline std::unique_ptr<StationRows> stationYear(int station, bool noisy)
{
    auto rows = std::make_unique<StationRows>();
    const int days = demo::daysInYear(kYear);
    rows->reserveText(std::size_t(days) * 1440 * (demo::kRowLength + 1));
    StationYearSignals signals(station, noisy);
    int dayOfYear = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= demo::daysInMonth(kYear, month); ++day, ++dayOfYear)
            for (int minute = 0; minute < 1440; ++minute)
                signals.appendRow(*rows, month, day, dayOfYear, minute);
    return rows;
}

inline ViewerState makeState(bool noisy)
{
    return [noisy] {
        ViewerState s;
        s.ScreenWidth = 1920;
        s.ScreenHeight = 1080;
        s.YearText = std::to_string(kYear);
        s.YearShort = s.YearText.substr(2, 2);
        s.YearStart = *encodeDate(kYear, 1, 1);
        s.YearEnd = *encodeDate(kYear + 1, 1, 1);
        s.TimeSpanIndex = 12;
        s.ViewStart = *encodeDate(kYear, 5, 5);
        s.YMin = 0;
        s.YMax = 100;
        std::vector<std::string> names;
        for (int i = 1; i <= kStations; ++i)
            names.push_back("Station" + std::to_string(i));
        s.setStationList(names);
        for (int st = 1; st <= kStations; ++st) {
            s.StationButtons(st).Tag = 1;
            MSOpl& record = s.Stations(st);
            record.StationName = s.StationButtons(st).Caption;
            for (int j = 1; j <= 6; ++j) {
                s.AnalogSelected(st)[j] = true;
                record.AEnabled[j] = true;
                record.AOp[j] = ' ';
                record.AName[j] = "Kanal " + std::to_string(j);
                record.AUnit[j] = "l/s";
            }
            for (int k = 1; k <= 3; ++k) {
                s.DigitalSelected(st)[k] = true;
                record.DEnabled[k] = true;
                record.DName[k] = "Pumpe " + std::to_string(k);
            }
            s.StationData(st) = stationYear(st, noisy);
        }
        return s;
    }();
}

} // namespace kurvato::bench
