/*
 * Builds the demo's calendar, weather and water use as tables and answers look-ups in them. The
 * tables are function-local statics filled on first use: water use reads the weather, and both
 * read the calendar, so the first waterUse call may build all three. Within the weather, rain
 * comes first and soil wetness is derived from it; dry spells then drive garden watering. Random
 * numbers come from fixed seeds and depend on the order of draws, so an added or dropped draw
 * changes the values after it.
 */
#include "generator/DemoWorld.h"

#include "writer/InstallationWriter.h"

#include <algorithm>
#include <stdexcept>

namespace kurvato::demo {

namespace {

constexpr double kPi = 3.141592653589793;
// 2025 and 2026 fill 730 entries, so the table runs on to 2 January 2027.
constexpr int kTableDays = 365 + 366 + 1;

struct Calendar {
    std::vector<DayInfo> days;
    Calendar()
    {
        days.reserve(kTableDays);
        int weekday = 2; // 1 January 2025 was a Wednesday
        for (int year = kEpochYear; int(days.size()) < kTableDays; ++year)
            for (int month = 1; month <= 12 && int(days.size()) < kTableDays; ++month)
                for (int day = 1; day <= daysInMonth(year, month) && int(days.size()) < kTableDays; ++day) {
                    DayInfo d{year, month, day, weekday, false};
                    // Set from the list alone. Ordinary Saturdays and Sundays stay false here,
                    // which is why useTable also tests weekday >= 5.
                    d.holiday = isHoliday(year, month, day);
                    days.push_back(d);
                    weekday = (weekday + 1) % 7;
                }
    }
    // Danish public holidays and the days around Christmas that look like
    // Sundays in the water use.
    static bool isHoliday(int y, int m, int d)
    {
        struct H {
            int y, m, d;
        };
        static constexpr H list[] = {
            {2025, 1, 1},   {2025, 4, 17},  {2025, 4, 18},  {2025, 4, 21},  {2025, 5, 29},  {2025, 6, 5},
            {2025, 6, 9},   {2025, 12, 24}, {2025, 12, 25}, {2025, 12, 26}, {2025, 12, 31}, {2026, 1, 1},
            {2026, 4, 2},   {2026, 4, 3},   {2026, 4, 6},   {2026, 5, 14},  {2026, 5, 25},  {2026, 6, 5},
            {2026, 12, 24}, {2026, 12, 25}, {2026, 12, 26}, {2026, 12, 31},
        };
        for (const H& h : list)
            if (h.y == y && h.m == m && h.d == d)
                return true;
        return false;
    }
};

const Calendar& calendar()
{
    static const Calendar c;
    return c;
}

// A bell around `centre` on the 24-hour circle.
double bump(double h, double centre, double width)
{
    // Takes the shorter way round the clock, so an evening bell reaches past midnight: h = 0.5
    // with centre 22.5 gives 22, then min(22, 2) = 2 hours.
    double d = std::fmod(std::fabs(h - centre), 24.0);
    d = std::min(d, 24.0 - d);
    const double z = d / width;
    return std::exp(-0.5 * z * z);
}

// Water use of one minute before the season and watering: the daily shape.
double dailyShape(double h, bool holiday)
{
    // The divisor brings the day's mean close to 1 (about 0.98); the holiday curve averages about
    // 1.06, so holidays use some 8 % more. Changing a bell's height or width shifts these means.
    if (!holiday)
        return (0.34 + 1.45 * bump(h, 7.2, 1.0) + 0.55 * bump(h, 12.0, 2.5) + 1.1 * bump(h, 19.0, 1.9)
                + 0.3 * bump(h, 22.5, 1.0))
               / 0.90;
    return (0.38 + 1.25 * bump(h, 9.6, 1.6) + 0.6 * bump(h, 13.0, 2.5) + 1.05 * bump(h, 18.8, 2.0)
            + 0.3 * bump(h, 23.0, 1.2))
           / 0.97 * 1.03;
}

// Water use per minute and its running sum (for the sewers' smoothing).
struct UseTable {
    Minute first;
    std::vector<float> use;
    std::vector<double> prefix; // prefix[i] = sum of use[0..i)
};

} // namespace

const DayInfo& dayInfo(Minute minute)
{
    // Integer division rounds towards zero, so minute -1 would land on day 0; negative minutes get
    // -1 instead and are rejected below.
    const Minute d = minute >= 0 ? minute / kMinutesPerDay : -1;
    const auto& days = calendar().days;
    if (d < 0 || d >= Minute(days.size()))
        throw std::out_of_range("dayInfo: outside the demo's calendar");
    return days[std::size_t(d)];
}

Minute minuteOf(int year, int month, int day, int hour, int minute)
{
    return Minute(dayNumber(year, month, day) - dayNumber(kEpochYear, 1, 1)) * kMinutesPerDay + hour * 60 + minute;
}

// ------------------------------------------------------------ weather

namespace {

// One shower or front added to the rain of each minute from `first` on.
void addRainEvent(std::vector<float>& rain, Minute first, Rng& rng, Minute start, int duration, double peak,
                  bool convective)
{
    double modulation = 1.0;
    for (int k = 0; k < duration; ++k) {
        const Minute m = start + k;
        // Skipped minutes also skip the draw below, so an event cut off by the period's end uses
        // fewer random numbers.
        if (m < first || m >= Weather::last())
            continue;
        if (k % 10 == 0)
            modulation = std::clamp(1.0 + 0.3 * rng.normal(), 0.5, 1.5);
        // The middle of the minute keeps u strictly between 0 and 1, so the sines stay positive
        // for the fractional power. The square root moves a shower's peak to u = 0.25, about 14
        // minutes into a 55-minute one; a front peaks halfway.
        const double u = (k + 0.5) / duration;
        // Showers peak early and die away; fronts rise and fall evenly.
        const double shape = convective ? std::pow(std::sin(kPi * std::sqrt(u)), 2.0)
                                        : std::pow(std::sin(kPi * u), 1.3);
        rain[std::size_t(m - first)] += float(peak * shape * modulation);
    }
}

// The mean days between two rain events in `month`.
double meanGapDays(int month)
{
    // July and August 3.0, September to November 1.8, December to February 2.2, and March to June
    // 3.2.
    return month >= 7 && month <= 8 ? 3.0 : month >= 9 && month <= 11 ? 1.8 : month == 12 || month <= 2 ? 2.2 : 3.2;
}

// Random showers and fronts, with the season's frequency.
void addRandomRain(std::vector<float>& rain, Rng& rng)
{
    const Minute first = Weather::first();
    for (Minute t = first + Minute(rng.exponential(2.0 * kMinutesPerDay)); t < Weather::last();) {
        const int month = dayInfo(t).month;
        const bool summer = month >= 5 && month <= 9;
        // Outside May to September the && stops before the draw, so those months use one random
        // number less per event.
        const bool convective = summer && rng.uniform() < 0.5;
        int duration;
        double peak;
        if (convective) {
            duration = int(rng.uniform(15, 100));
            peak = 5.0 + std::min(rng.exponential(9.0), 40.0);
        } else {
            duration = int(rng.uniform(90, 600));
            peak = rng.uniform(0.4, 2.6);
        }
        addRainEvent(rain, first, rng, t, duration, peak, convective);
        // Counting from the end of this event and adding an hour keeps random events from
        // overlapping.
        t += duration + Minute(rng.exponential(meanGapDays(month) * kMinutesPerDay)) + 60;
    }
}

} // namespace

Weather::Weather()
{
    const Minute n = last() - first();
    rain_.assign(std::size_t(n), 0.0f);
    wetness_.assign(std::size_t(n), 0.0f);

    Rng rng(20250701);
    const auto addEvent = [&](Minute start, int duration, double peak, bool convective) {
        addRainEvent(rain_, first(), rng, start, duration, peak, convective);
    };
    // Random rain takes its draws before the fixed events, so a new fixed event placed last leaves
    // all earlier rain unchanged. Fixed events add to whatever rain is already there.
    addRandomRain(rain_, rng);
    // The events the demo's story is about.
    addEvent(minuteOf(2025, 8, 14, 16, 20), 55, 62.0, true);     // the August cloudburst
    addEvent(minuteOf(2025, 10, 22, 3, 0), 16 * 60, 5.0, false); // autumn storm
    addEvent(minuteOf(2026, 2, 10, 22, 0), 20 * 60, 4.5, false); // the storm of the power failure
    addEvent(minuteOf(2026, 4, 12, 13, 0), 3 * 60, 7.0, true);   // a spring shower, two days before the end

    // Soil wetness: a leaky store of rain that dries faster in summer.
    double store = 25.0;
    // Needs the finished rain_. The store is in mm, hence mm/h divided by 60 for one minute, and
    // decays with a time constant of 8 days in May to September, otherwise 20. Wetness stays below
    // 1: a store of 25 gives 0.5, one of 75 gives 0.75.
    for (std::size_t i = 0; i < rain_.size(); ++i) {
        const int month = dayInfo(first() + Minute(i)).month;
        const double days = month >= 5 && month <= 9 ? 8.0 : 20.0;
        store = store * std::exp(-1.0 / (days * kMinutesPerDay)) + rain_[i] / 60.0;
        wetness_[i] = float(store / (store + 25.0));
    }

    // Temperature anomaly: slow weather systems, one value per hour.
    Rng trng(20260101);
    Ar1 anomaly(3.0, 72.0);
    anomaly_.resize(std::size_t(n / 60 + 2));
    // The noise starts at exactly 0; 200 discarded hours, nearly three correlation times, let it
    // reach its full spread before the first stored value.
    for (int k = 0; k < 200; ++k)
        anomaly.next(trng);
    for (float& a : anomaly_)
        a = float(anomaly.next(trng));
}

std::size_t Weather::index(Minute m) const
{
    // Minutes outside the period read its first or last entry instead of failing. airTemperature
    // can still throw, because it asks dayInfo first.
    return std::size_t(std::clamp<Minute>(m - first(), 0, Minute(rain_.size()) - 1));
}

double Weather::rain(Minute m) const { return rain_[index(m)]; }
double Weather::wetness(Minute m) const { return wetness_[index(m)]; }

double Weather::airTemperature(Minute m) const
{
    const DayInfo& d = dayInfo(m);
    const double doy = double(dayNumber(d.year, d.month, d.day) - dayNumber(d.year, 1, 1));
    // Runs from 0 degrees in winter to 17 around 25 July; the daily swing below varies between 1.5
    // and 3 degrees either way and peaks at 15:00.
    const double seasonal = 8.5 + 8.5 * std::cos(2 * kPi * (doy - 205.0) / 365.25);
    const double diurnalAmplitude = 1.5 + 1.5 * (0.5 + 0.5 * std::cos(2 * kPi * (doy - 180.0) / 365.25));
    const double diurnal = diurnalAmplitude * std::cos(2 * kPi * (hourOfDay(m) - 15.0) / 24.0);
    const double pos = double(index(m)) / 60.0;
    // Interpolates between hourly values: index 90 gives pos 1.5, so half of entry 1 and half of
    // entry 2. The limit keeps h + 1 inside the vector.
    const std::size_t h = std::min(std::size_t(pos), anomaly_.size() - 2);
    const double frac = pos - double(h);
    const double anomaly = anomaly_[h] * (1.0 - frac) + anomaly_[h + 1] * frac;
    const double rainCooling = -0.8 * std::min(rain(m), 3.0);
    return seasonal + diurnal + anomaly + rainCooling;
}

const Weather& weather()
{
    static const Weather w;
    return w;
}

// ------------------------------------------------------------ water use

namespace {

const UseTable& useTable()
{
    static const UseTable table = [] {
        UseTable t;
        t.first = Weather::first();
        const Minute n = Weather::last() - t.first;
        t.use.resize(std::size_t(n));
        t.prefix.resize(std::size_t(n) + 1);
        const Weather& w = weather();
        double dryMinutes = 0.0; // minutes since the last real rain
        t.prefix[0] = 0.0;
        for (Minute i = 0; i < n; ++i) {
            const Minute m = t.first + i;
            const DayInfo& d = dayInfo(m);
            const double h = hourOfDay(m);
            const bool holiday = d.holiday || d.weekday >= 5;
            const double doy = double(dayNumber(d.year, d.month, d.day) - dayNumber(d.year, 1, 1));
            const double season = 1.0 + 0.12 * std::cos(2 * kPi * (doy - 196.0) / 365.25);
            // Counts on through the whole year, but starts at 0 with the table, so no watering can
            // appear in its first three days.
            dryMinutes = w.rain(m) > 0.3 ? 0.0 : dryMinutes + 1.0;
            double watering = 0.0;
            // Watering starts after three dry days and reaches full strength after seven: five dry
            // days give (7200 - 4320) / 5760 = 0.5, which halves both bells.
            if (d.month >= 5 && d.month <= 9 && dryMinutes > 3 * kMinutesPerDay)
                watering = std::min(1.0, (dryMinutes - 3 * kMinutesPerDay) / (4.0 * kMinutesPerDay))
                           * (0.45 * bump(h, 20.5, 1.4) + 0.25 * bump(h, 6.0, 0.8));
            // The night after a holiday still looks like the holiday's evening.
            double shape = dailyShape(h, holiday);
            // At midnight the previous day's curve counts fully, at 01:30 half, at 03:00 not at
            // all. This avoids a jump where a workday meets a holiday, in either direction.
            if (h < 3.0) {
                const DayInfo& before = dayInfo(std::max<Minute>(m - kMinutesPerDay, 0));
                const bool holidayBefore = before.holiday || before.weekday >= 5;
                shape += (1.0 - h / 3.0) * (dailyShape(h, holidayBefore) - shape);
            }
            t.use[std::size_t(i)] = float(shape * season + watering);
            // Summed in double, since a float total over some 450,000 minutes would lose
            // precision.
            t.prefix[std::size_t(i) + 1] = t.prefix[std::size_t(i)] + t.use[std::size_t(i)];
        }
        return t;
    }();
    return table;
}

} // namespace

double waterUse(Minute m)
{
    const UseTable& t = useTable();
    const Minute i = std::clamp<Minute>(m - t.first, 0, Minute(t.use.size()) - 1);
    return t.use[std::size_t(i)];
}

// Averages 90 minutes of use around the delayed time with two prefix look-ups instead of a loop.
// For noon and a 60-minute delay the window is 10:15 to 11:45.
double sewageDryWeather(Minute m, double delayMinutes)
{
    const UseTable& t = useTable();
    const Minute n = Minute(t.use.size());
    const Minute centre = m - Minute(delayMinutes) - t.first;
    const Minute a = std::clamp<Minute>(centre - 45, 0, n - 1);
    // At least a + 1, so the window holds one minute or more even beyond the table's ends and the
    // division below never meets zero.
    const Minute b = std::clamp<Minute>(centre + 45, a + 1, n);
    const double mean = (t.prefix[std::size_t(b)] - t.prefix[std::size_t(a)]) / double(b - a);
    // Leaves a mean of 1 at 1 but pulls a peak of 2 down to 1.75.
    return 0.25 + 0.75 * mean; // the pipes flatten the peaks
}

} // namespace kurvato::demo
