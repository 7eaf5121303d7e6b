#pragma once
// The world the demo stations measure: a calendar in whole minutes, a
// seeded random generator, the weather (rain and air temperature) and the
// daily pattern of water use. Everything is a pure function of fixed seeds.

#include <cmath>
#include <cstdint>
#include <vector>

namespace kurvato::demo {

// Minutes since 1 January 2025 00:00 (the demo's epoch).
using Minute = std::int64_t;
inline constexpr int kEpochYear = 2025;
inline constexpr Minute kMinutesPerDay = 1440;

struct DayInfo {
    int year = 0, month = 0, day = 0;
    int weekday = 0;      // 0 = Monday
    bool holiday = false; // Sunday pattern of use (weekends, public holidays)
};

// Day `d` since the epoch (0 = 1 January 2025), for the two demo years.
const DayInfo& dayInfo(Minute minute);
Minute minuteOf(int year, int month, int day, int hour = 0, int minute = 0);
inline double hourOfDay(Minute m) { return double(m % kMinutesPerDay) / 60.0; }

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    double normal()
    {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        const double u = 1.0 - uniform(), v = uniform();
        const double r = std::sqrt(-2.0 * std::log(u));
        spare_ = r * std::sin(6.283185307179586 * v);
        haveSpare_ = true;
        return r * std::cos(6.283185307179586 * v);
    }
    double exponential(double mean) { return -mean * std::log(1.0 - uniform()); }

private:
    std::uint64_t state_;
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

// A first-order autoregressive noise with standard deviation `sigma` and a
// correlation time of `tau` steps.
class Ar1 {
public:
    Ar1(double sigma, double tau) : a_(std::exp(-1.0 / tau)), s_(sigma * std::sqrt(1.0 - a_ * a_)) {}
    double next(Rng& rng) { return x_ = a_ * x_ + s_ * rng.normal(); }
    double value() const { return x_; }

private:
    double a_, s_, x_ = 0.0;
};

// Rain and air temperature, one value per minute over the demo period.
class Weather {
public:
    Weather();
    // Rain intensity in mm/h during the minute that ends at `m`.
    double rain(Minute m) const;
    // Air temperature, degrees Celsius.
    double airTemperature(Minute m) const;
    // Slow soil wetness 0..1 (rain of the last weeks); drives infiltration
    // into sewers and the groundwater table.
    double wetness(Minute m) const;

    static Minute first() { return minuteOf(2025, 6, 20); }
    static Minute last() { return minuteOf(2026, 4, 30); }

private:
    std::size_t index(Minute m) const;
    std::vector<float> rain_;    // per minute
    std::vector<float> wetness_; // per minute
    std::vector<float> anomaly_; // per hour, temperature anomaly
};

const Weather& weather();

// Water use relative to its mean (about 1.0 over a year) at minute `m`:
// the daily pattern of weekdays or holidays, the season and garden watering
// in dry summer weather. No noise.
double waterUse(Minute m);
// The same seen at a sewage pumping station: `delayMinutes` later and
// flattened by the pipes.
double sewageDryWeather(Minute m, double delayMinutes = 60.0);

} // namespace kurvato::demo
