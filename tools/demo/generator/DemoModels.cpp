/*
 * Simulates the stations minute by minute. read() first brings the state forward with step(), once
 * for each minute passed, and then lets measure() turn the state into signals and status bits.
 * step() draws its noise from rng_ and measure() from measureRng_, so how often a station is read
 * does not change how its water flows. Rain and wetness come from weather(), which the models
 * share, so a shower shows at several stations at once. Flows are in l/s and levels in metres;
 * kCubicMetresPerLsMinute joins the two.
 */
#include "generator/DemoModels.h"

#include "writer/InstallationWriter.h"

#include <algorithm>
#include <cmath>

namespace kurvato::demo {

namespace {

constexpr double kPi = 3.141592653589793;
// Litres per second that fall on one hectare at one mm/h.
constexpr double kLitresPerHectareMm = 10000.0 * 0.001 * 1000.0 / 3600.0;
// Cubic metres in one minute at one l/s.
constexpr double kCubicMetresPerLsMinute = 0.06;
constexpr Minute kWarmUp = 3 * kMinutesPerDay;

double relax(double value, double target, double minutes)
{
    // One minute of a first-order lag: after `minutes` steps towards a fixed target about 37 % of
    // the gap is left. With 12 minutes each step closes 8 % of it. The exponential form never
    // overshoots, however short the time.
    return value + (target - value) * (1.0 - std::exp(-1.0 / minutes));
}

int dayOfYear(Minute m)
{
    // Counts from 0, so 1 January is day 0 and the peak days given to seasonCos are counted in the
    // same way.
    const DayInfo& d = dayInfo(m);
    return dayNumber(d.year, d.month, d.day) - dayNumber(d.year, 1, 1);
}

double seasonCos(Minute m, double peakDay) { return std::cos(2 * kPi * (dayOfYear(m) - peakDay) / 365.25); }

// Weeks change on Mondays; 1 January 2025 was a Wednesday.
Minute weekIndex(Minute m) { return (m / kMinutesPerDay + 2) / 7; }

// Head over a sharp weir of `width` metres that passes `flow` l/s.
double weirHead(double flow, double width) { return std::pow(flow / (1700.0 * width), 2.0 / 3.0); }

std::uint16_t bit(int b, bool on) { return on ? std::uint16_t(1u << b) : std::uint16_t(0); }

} // namespace

// ------------------------------------------------------------ base

Reading StationModel::read(Minute m)
{
    // The order matters, as measure() only describes the state that step() has left. Reading the
    // same minute twice runs no step the second time but draws new measuring noise.
    advanceTo(m);
    Reading r;
    measure(m, r);
    return r;
}

void StationModel::advanceTo(Minute m)
{
    // The smallest Minute marks a model that has never run. It starts three days early, or at the
    // first minute with weather, so that levels and lags have settled by the first reading.
    if (now_ == std::numeric_limits<Minute>::min())
        now_ = std::max(m - kWarmUp, Weather::first());
    // Time only goes forward: for a minute before now_ nothing is stepped and the state stays that
    // of the later minute. Callers must read in rising order.
    while (now_ < m)
        step(++now_);
}

bool StationModel::staffVisit(Minute m, double probability) const
{
    const Minute day = m / kMinutesPerDay;
    const DayInfo& d = dayInfo(m);
    if (d.weekday >= 5 || d.holiday)
        return false;
    // A new generator seeded from station and day gives the same draws at every minute of that
    // day, so the visit has one fixed start and length without being stored. Visits start between
    // 8:00 and 13:00 and last 20 to 100 minutes.
    Rng r(seed_ * 7919u + std::uint64_t(day) * 104729u);
    if (r.uniform() >= probability)
        return false;
    const double start = 8.0 * 60 + r.uniform(0, 300);
    const double length = r.uniform(20, 100);
    const double minuteOfDay = double(m % kMinutesPerDay);
    return minuteOfDay >= start && minuteOfDay < start + length;
}

// ------------------------------------------------------------ waterworks

WaterworksModel::WaterworksModel(std::uint64_t seed, WaterworksParams p) : StationModel(seed), p_(std::move(p)) {}

// The pumps are chosen from the level left by the minute before, and only then is the level moved
// on. A second clean water pump starts when demand passes 90 % of one pump's capacity and stops
// below 70 % of it, with at most one change a minute.
void WaterworksModel::step(Minute m)
{
    const double h = hourOfDay(m);
    const Minute day = m / kMinutesPerDay;
    backwash_ = day % p_.backwashEveryDays == p_.backwashPhase && h >= 2.0 && h < 2.0 + 25.0 / 60.0;
    demand_ = p_.meanDemand * waterUse(m) * (1.0 + demandNoise_.next(rng_));
    // Between the two levels the old state is kept, which prevents switching at every ripple.
    // rawOnLevel must therefore be the lower one.
    if (level_ < p_.rawOnLevel)
        rawOn_ = true;
    else if (level_ > p_.rawOffLevel)
        rawOn_ = false;
    raw_ = rawPumpsOn() ? p_.rawCapacity * (1.0 + 0.004 * rng_.normal()) : 0.0;
    // Clean water pumps in stages, with a margin against flickering.
    if (running_ < p_.pumps && demand_ > 0.9 * running_ * p_.pumpCapacity)
        ++running_;
    else if (running_ > 1 && demand_ < 0.7 * (running_ - 1) * p_.pumpCapacity)
        --running_;
    const double wash = backwash_ ? 14.0 : 0.0;
    // A surplus of 50 l/s is 3 m³ a minute, which lifts a tank of 300 m² by 1 cm. Wash water
    // leaves the tank like demand does.
    level_ += (raw_ - demand_ - wash) * kCubicMetresPerLsMinute / p_.tankArea;
    level_ = std::clamp(level_, 0.3, 4.8);
}

void WaterworksModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    const bool alarm = within(m, p_.alarms);
    r.signal[0] = demand_ * (1.0 + 0.003 * n.normal());
    r.signal[1] = raw_;
    r.signal[2] = level_ + 0.004 * n.normal();
    // The loss grows with the square of the demand: 100 l/s costs 0.2, and an alarm period takes
    // off another 0.9.
    r.signal[3] = p_.pressure - 0.00002 * demand_ * demand_ - (alarm ? 0.9 : 0.0) + 0.012 * n.normal();
    r.signal[4] = p_.waterTemperature + 0.35 * seasonCos(m, 240) + 0.02 * n.normal();
    const int running = running_;
    // The leading pump changes weekly and the others follow in a ring: with three pumps, lead 2
    // and two running, bits 2 and 0 are set. Bit 3 is the backwash, so there is room for three
    // pumps.
    const int lead = int(weekIndex(m) % p_.pumps);
    for (int k = 0; k < running; ++k)
        r.bits |= bit((lead + k) % p_.pumps, true);
    r.bits |= bit(3, backwash_) | bit(4, rawPumpsOn()) | bit(5, staffVisit(m)) | bit(6, alarm);
}

// ------------------------------------------------------------ well field

WellFieldModel::WellFieldModel(std::uint64_t seed, std::uint64_t worksSeed, const WaterworksParams& works,
                               double staticDepth)
    : StationModel(seed), works_(worksSeed, works), staticDepth_(staticDepth)
{
    // Each well keeps its deviation of up to 4 % for the model's whole life, so the wells differ
    // steadily and not just by noise.
    for (auto& b : bias_)
        b = rng_.uniform(-0.04, 0.04);
    depth_.fill(staticDepth);
}

// Two of the three wells run whenever raw water is pumped; the resting one changes each week, so
// in week 4 it is well 1.
bool WellFieldModel::wellRuns(Minute m, int well) const { return works_.rawPumpsOn() && well != int(weekIndex(m) % 3); }

void WellFieldModel::step(Minute m)
{
    // The model carries a waterworks simulation of its own. It must reach minute m first, because
    // wellRuns reads its pump state.
    works_.advanceTo(m);
    // These are depths down to the water: wet weather makes them smaller, and pumping adds a
    // drawdown for each well.
    const double base = staticDepth_ - 1.4 * weather().wetness(m) + 0.25 * seasonCos(m, 270);
    static constexpr double drawdown[3] = {2.2, 3.1, 2.6};
    for (int k = 0; k < 3; ++k) {
        const bool runs = wellRuns(m, k);
        // The water sinks quickly when a pump starts (12 minutes) and comes back slowly after it
        // stops (45 minutes).
        depth_[std::size_t(k)] = relax(depth_[std::size_t(k)], base + (runs ? drawdown[k] : 0.0), runs ? 12.0 : 45.0);
    }
}

void WellFieldModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    for (int k = 0; k < 3; ++k) {
        const bool runs = wellRuns(m, k);
        r.signal[std::size_t(k)] = runs ? works_.rawCapacity() / 2.0 * (1.0 + bias_[std::size_t(k)]) + 0.15 * n.normal()
                                        : 0.0;
        r.signal[std::size_t(3 + k)] = depth_[std::size_t(k)] + 0.008 * n.normal();
        r.bits |= bit(k, runs);
    }
}

// ------------------------------------------------------------ tanks

TankModel::TankModel(std::uint64_t seed, TankParams p) : StationModel(seed), p_(p), level_(p.initial) {}

void TankModel::step(Minute m)
{
    demand_ = p_.meanDemand * waterUse(m) * (1.0 + demandNoise_.next(rng_));
    if (level_ < p_.onLevel)
        filling_ = true;
    else if (level_ > p_.offLevel)
        filling_ = false;
    // The inflow drops as the tank fills, from the full supply at onLevel to 5 % less at offLevel.
    // The two levels must differ, or this divides by zero.
    const double in = filling_ ? p_.supply * (1.0 - 0.05 * (level_ - p_.onLevel) / (p_.offLevel - p_.onLevel)) : 0.0;
    level_ += (in - demand_) * kCubicMetresPerLsMinute / p_.area;
    level_ = std::max(level_, 0.2);
}

void TankModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    // Repeats the inflow formula of step() with measuring noise added; the two have to be changed
    // together.
    const double in = filling_ ? p_.supply * (1.0 - 0.05 * (level_ - p_.onLevel) / (p_.offLevel - p_.onLevel))
                                     + 0.2 * n.normal()
                               : 0.0;
    const double out = demand_ * (1.0 + 0.004 * n.normal());
    r.signal[0] = level_ + 0.005 * n.normal();
    r.signal[1] = in;
    r.signal[2] = out;
    // Taken from the two noisy values, so the net flow agrees exactly with the inflow and outflow
    // in the same row.
    r.signal[3] = in - out;
    r.bits = bit(0, filling_) | bit(1, staffVisit(m, 0.12));
}

// ------------------------------------------------------------ booster

BoosterModel::BoosterModel(std::uint64_t seed, BoosterParams p) : StationModel(seed), p_(p) {}

void BoosterModel::step(Minute m) { flow_ = p_.meanFlow * waterUse(m) * (1.0 + demandNoise_.next(rng_)); }

void BoosterModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    const double use = waterUse(m);
    const double pin = p_.inletPressure - 0.35 * (use - 1.0) - 0.0012 * flow_ * flow_ + 0.015 * n.normal();
    const bool second = flow_ > p_.secondPumpFlow;
    // The leading pump alternates from day to day. It is always on, and the other joins only at
    // high flow.
    const int lead = int((m / kMinutesPerDay) % 2);
    r.signal[0] = std::max(0.0, flow_ * (1.0 + 0.005 * n.normal()));
    r.signal[1] = pin;
    r.signal[2] = p_.outletPressure - (second ? 0.0 : 0.02) + 0.02 * n.normal();
    r.bits = bit(lead, true) | bit(1 - lead, second);
}

// ------------------------------------------------------------ district meter

MeterModel::MeterModel(std::uint64_t seed, MeterParams p) : StationModel(seed), p_(std::move(p)) {}

void MeterModel::step(Minute m)
{
    double leak = 0.0;
    // A leak grows evenly from start to end, so one going from 1 to 3 l/s adds 2 halfway. Leaks
    // that overlap add up. `to` itself is excluded, and the condition also rules out a division by
    // zero.
    for (const Leak& l : p_.leaks)
        if (m >= l.from && m < l.to)
            leak += l.start + (l.end - l.start) * double(m - l.from) / double(l.to - l.from);
    flow_ = p_.meanFlow * waterUse(m) * (1.0 + demandNoise_.next(rng_)) + p_.background + leak;
}

void MeterModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    r.signal[0] = std::max(0.0, flow_ + 0.03 * n.normal());
    r.signal[1] = p_.pressure - p_.headLoss * flow_ * flow_ - 0.15 * (waterUse(m) - 1.0) + 0.01 * n.normal();
}

// ------------------------------------------------------------ sewage pumps

SewagePumpModel::SewagePumpModel(std::uint64_t seed, SewageParams p)
    : StationModel(seed), p_(std::move(p)), level_((p_.startLevel + p_.stopLevel) / 2)
{
}

void SewagePumpModel::step(Minute m)
{
    const Weather& w = weather();
    // 10 hectares at 3.6 mm/h give 100 l/s, which the runoff approaches with a delay and leaves
    // again as slowly after the rain.
    runoff_ = relax(runoff_, p_.area * w.rain(m) * kLitresPerHectareMm, p_.runoffMinutes);
    const double dry = p_.dryFlow * sewageDryWeather(m, p_.delayMinutes) * (1.0 + inflowNoise_.next(rng_));
    inflow_ = std::max(0.0, dry + p_.infiltration * w.wetness(m) + runoff_);
    const bool power = !within(m, p_.outages);
    if (!power) {
        // In an outage the sump only fills. When power returns, a pump starts by the ordinary
        // level rule below.
        pump_ = {false, false};
    } else {
        if (!pump_[0] && !pump_[1] && level_ >= p_.startLevel) {
            lead_ = 1 - lead_; // the pumps take turns
            pump_[std::size_t(lead_)] = true;
        }
        // The second pump joins only while the leading one runs, and then stays on until both stop
        // at stopLevel.
        if (pump_[std::size_t(lead_)] && level_ >= p_.secondLevel)
            pump_[std::size_t(1 - lead_)] = true;
        if (level_ <= p_.stopLevel)
            pump_ = {false, false};
    }
    const int running = int(pump_[0]) + int(pump_[1]);
    // Two pumps in the same pipe deliver 1.75 times the flow of one, not double. A higher level in
    // the sump helps them by 4 % per metre.
    pumped_ = running == 0 ? 0.0 : p_.pumpFlow * (running == 1 ? 1.0 : 1.75) * (1.0 + 0.04 * (level_ - 1.0));
    level_ += (inflow_ - pumped_) * kCubicMetresPerLsMinute / p_.sumpArea;
    overflow_ = 0.0;
    if (level_ > p_.overflowLevel && inflow_ > pumped_) {
        // At the weir the surplus runs over with the head that carries it.
        overflow_ = inflow_ - pumped_;
        // The level is set, not summed up, so it cannot climb further while the weir runs: a
        // surplus of 170 l/s stands 0.22 m above the crest.
        level_ = p_.overflowLevel + weirHead(overflow_, 1.0);
    }
    level_ = std::max(level_, 0.05);
}

void SewagePumpModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    r.signal[0] = level_ + 0.004 * n.normal();
    // The absolute value keeps the noise of a stopped pump from showing a negative flow.
    r.signal[1] = pumped_ > 0 ? pumped_ + 0.3 * n.normal() : std::fabs(0.04 * n.normal());
    r.signal[2] = inflow_;
    r.signal[3] = overflow_;
    r.bits = bit(0, pump_[0]) | bit(1, pump_[1]) | bit(2, overflow_ > 0) | bit(3, within(m, p_.outages))
             | bit(4, level_ > p_.alarmLevel) | bit(5, staffVisit(m, 0.12));
}

// ------------------------------------------------------------ treatment plant

TreatmentPlantModel::TreatmentPlantModel(std::uint64_t seed) : StationModel(seed) {}

namespace {
constexpr double kPlantCapacity = 330.0; // l/s through the plant; more is bypassed
}

void TreatmentPlantModel::step(Minute m)
{
    const Weather& w = weather();
    runoff_ = relax(runoff_, 28.0 * w.rain(m) * kLitresPerHectareMm, 50.0);
    const double dry = 70.0 * sewageDryWeather(m, 150.0) * (1.0 + inflowNoise_.next(rng_));
    inflow_ = dry + 45.0 * w.wetness(m) + runoff_;
    // An inflow of 400 l/s sends 70 past the plant and 330 through it.
    bypass_ = std::max(0.0, inflow_ - kPlantCapacity);
    const double treated = std::min(inflow_, kPlantCapacity);
    outflow_ = relax(outflow_, treated, 150.0);
    // Intermittent aeration: blower 1 follows the oxygen, blower 2 helps at
    // high load.
    const double load = treated / 85.0;
    if (oxygen_ < 0.7)
        blower1_ = true;
    else if (oxygen_ > 2.1)
        blower1_ = false;
    // The second blower needs the first one running and more than 136 l/s through the plant (1.6 ×
    // 85).
    blower2_ = blower1_ && load > 1.6;
    const double uptake = 0.05 * load + 0.02;
    const double supply = (blower1_ ? 0.15 : 0.0) + (blower2_ ? 0.10 : 0.0);
    // Supply fades as oxygen nears 8, and uptake slows once it is below 0.24. The value therefore
    // swings between the switching levels instead of running away.
    oxygen_ = std::max(0.05, oxygen_ + supply * (1.0 - oxygen_ / 8.0) - uptake * std::min(1.0, oxygen_ / 0.3 + 0.2));
}

void TreatmentPlantModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    const double h = hourOfDay(m);
    const double treated = std::min(inflow_, kPlantCapacity);
    r.signal[0] = treated + 0.8 * n.normal();
    r.signal[1] = outflow_ + 0.6 * n.normal();
    r.signal[2] = std::max(0.0, oxygen_ + 0.03 * n.normal());
    // Warmest around day 215 and at 17:00 each day; rain water cools it by up to 1 degree, reached
    // at 100 l/s of runoff.
    r.signal[3] = 11.5 + 5.0 * seasonCos(m, 215) + 0.25 * std::cos(2 * kPi * (h - 17.0) / 24.0)
                  - 1.0 * std::min(1.0, runoff_ / 100.0) + 0.03 * n.normal();
    r.signal[4] = 7.25 + 0.07 * std::sin(2 * kPi * (h - 10.0) / 24.0) - 0.1 * std::min(1.0, runoff_ / 150.0)
                  + 0.015 * n.normal();
    r.bits = bit(0, blower1_) | bit(1, blower2_) | bit(2, bypass_ > 0) | bit(3, inflow_ > 160.0)
             | bit(4, bypass_ > 40.0);
}

// ------------------------------------------------------------ basin

BasinModel::BasinModel(std::uint64_t seed) : StationModel(seed) {}

namespace {
constexpr double kBasinArea = 1200.0, kBasinPermanent = 0.40, kBasinWeir = 2.60;
}

void BasinModel::step(Minute m)
{
    runoff_ = relax(runoff_, 10.0 * weather().rain(m) * kLitresPerHectareMm, 15.0);
    // The outflow follows the square root of the height above the permanent water and is limited
    // to 22 l/s at the weir. At 0.95 m a quarter of the height is used, which gives 11 l/s. The
    // level test also keeps the root from a negative number.
    outflow_ = level_ > kBasinPermanent
                   ? 22.0 * std::sqrt(std::min(1.0, (level_ - kBasinPermanent) / (kBasinWeir - kBasinPermanent)))
                   : 0.0;
    level_ += (runoff_ - outflow_) * kCubicMetresPerLsMinute / kBasinArea;
    overflow_ = 0.0;
    if (level_ > kBasinWeir && runoff_ > outflow_) {
        overflow_ = runoff_ - outflow_;
        // As in the sewage sump, the level is set from the surplus, here over a weir 3 metres
        // wide.
        level_ = kBasinWeir + weirHead(overflow_, 3.0);
    }
    // Summer evaporation lowers the permanent water a little.
    if (level_ <= kBasinPermanent + 0.01)
        level_ = std::max(kBasinPermanent - 0.12, level_ - 0.00004 * std::max(0.0, seasonCos(m, 200)));
}

void BasinModel::measure(Minute, Reading& r)
{
    Rng& n = measureRng_;
    r.signal[0] = level_ + 0.004 * n.normal();
    r.signal[1] = std::max(0.0, outflow_ + 0.1 * n.normal());
    r.signal[2] = runoff_;
    r.bits = bit(0, overflow_ > 0);
}

// ------------------------------------------------------------ overflow chamber

OverflowModel::OverflowModel(std::uint64_t seed) : StationModel(seed) {}

namespace {
constexpr double kThrottle = 140.0; // l/s passed on to the plant
}

void OverflowModel::step(Minute m)
{
    const Weather& w = weather();
    runoff_ = relax(runoff_, 14.0 * w.rain(m) * kLitresPerHectareMm, 25.0);
    const double dry = 32.0 * sewageDryWeather(m, 90.0) * (1.0 + inflowNoise_.next(rng_));
    // The chamber stores nothing: measure() splits this inflow directly, without a level carried
    // from minute to minute.
    inflow_ = dry + 20.0 * w.wetness(m) + runoff_;
}

void OverflowModel::measure(Minute, Reading& r)
{
    Rng& n = measureRng_;
    const double over = std::max(0.0, inflow_ - kThrottle);
    const double on = std::min(inflow_, kThrottle);
    // Up to the throttle the level rises from 0.20 to 1.40 m; once water runs over it starts from
    // 1.45. An inflow of 200 l/s passes on 140, spills 60 and stands at about 1.52 m.
    r.signal[0] = (over > 0 ? 1.45 + std::pow(over / 1000.0 / 3.4, 2.0 / 3.0)
                            : 0.20 + 1.2 * std::pow(on / kThrottle, 0.6))
                  + 0.004 * n.normal();
    r.signal[1] = over;
    r.signal[2] = on;
    r.bits = bit(0, over > 0);
}

// ------------------------------------------------------------ rain gauge

RainGaugeModel::RainGaugeModel(std::uint64_t seed) : StationModel(seed) {}

void RainGaugeModel::step(Minute m)
{
    bucket_ += weather().rain(m) / 60.0;
    // A loop, because heavy rain can tip the bucket more than once a minute. The rest stays in the
    // bucket: at 6 mm/h it gains 0.1 mm a minute and tips about every second one.
    while (bucket_ >= 0.2) { // one tip of the bucket
        bucket_ -= 0.2;
        sinceReading_ += 0.2;
        tipState_ = !tipState_;
    }
}

void RainGaugeModel::measure(Minute m, Reading& r)
{
    Rng& n = measureRng_;
    const double t = weather().airTemperature(m);
    r.signal[0] = sinceReading_;
    r.signal[1] = t + 0.05 * n.normal();
    // The signal is the rain since the previous reading, so reading has a side effect: a second
    // read of the same minute gives zero.
    sinceReading_ = 0.0;
    r.bits = bit(0, tipState_) | bit(1, t < 2.0);
}

} // namespace kurvato::demo
