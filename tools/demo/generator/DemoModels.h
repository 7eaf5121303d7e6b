#pragma once
// Simulations of the demo's stations. Each model steps minute by minute
// through the demo period (tanks fill and empty, pumps switch on and off
// with the levels, sewers swell with rain) and is read at the sampling
// times. A reading holds the model's signals in display units; the station
// definition maps them onto configured channels and inputs.

#include "generator/DemoWorld.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kurvato::demo {

struct Reading {
    std::array<double, 8> signal{};
    std::uint16_t bits = 0; // bit b = model input b
};

using Period = std::pair<Minute, Minute>; // [from, to)

inline bool within(Minute m, const std::vector<Period>& periods)
{
    for (const auto& p : periods)
        if (m >= p.first && m < p.second)
            return true;
    return false;
}

class StationModel {
public:
    explicit StationModel(std::uint64_t seed) : rng_(seed), measureRng_(seed ^ 0xA5A5A5A5u), seed_(seed) {}
    virtual ~StationModel() = default;

    // Advances to the end of minute m (never backwards) and reads the model.
    Reading read(Minute m);
    void advanceTo(Minute m);

protected:
    virtual void step(Minute m) = 0;                // simulate the minute ending at m
    virtual void measure(Minute m, Reading& r) = 0; // instantaneous readings at m
    // A visit by the staff on some weekdays: [start, end) minutes of the day.
    bool staffVisit(Minute m, double probability = 0.3) const;

    // The dynamics and the measurement noise draw from separate generators,
    // so that two copies of a model run alike however often they are read.
    Rng rng_;
    Rng measureRng_;
    std::uint64_t seed_;

private:
    Minute now_ = std::numeric_limits<Minute>::min();
};

// ----------------------------------------------------------- drinking water

struct WaterworksParams {
    double meanDemand = 40;                     // l/s
    double rawCapacity = 65;                    // l/s while the raw water pumps run
    double tankArea = 450;                      // m2 of the clear water tank
    double rawOnLevel = 2.3, rawOffLevel = 3.9; // m
    double pumpCapacity = 40;                   // l/s per clean water pump
    int pumps = 3;
    double pressure = 4.2; // bar at the outlet
    int backwashEveryDays = 3, backwashPhase = 0;
    double waterTemperature = 8.4;
    std::vector<Period> alarms; // the pressure dips and the alarm input
};

// Signals: 0 outflow, 1 raw water inflow, 2 tank level, 3 pressure,
// 4 water temperature. Bits: 0..2 clean water pumps, 3 backwash, 4 raw
// water pumps, 5 door, 6 alarm.
class WaterworksModel : public StationModel {
public:
    WaterworksModel(std::uint64_t seed, WaterworksParams p);
    bool rawPumpsOn() const { return rawOn_ && !backwash_; }
    double rawCapacity() const { return p_.rawCapacity; }
    using StationModel::advanceTo;

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    WaterworksParams p_;
    Ar1 demandNoise_{0.035, 40};
    double level_ = 3.0, demand_ = 0, raw_ = 0;
    int running_ = 1; // clean water pumps running
    bool rawOn_ = false, backwash_ = false;
};

// Signals: 0..2 flow of wells 1..3, 3..5 groundwater depth at wells 1..3
// (m below terrain). Bits: 0..2 well pumps. Follows a copy of the
// waterworks it feeds, so its pumps run exactly when that one's raw water
// pumps do.
class WellFieldModel : public StationModel {
public:
    WellFieldModel(std::uint64_t seed, std::uint64_t worksSeed, const WaterworksParams& works, double staticDepth);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    bool wellRuns(Minute m, int well) const;
    WaterworksModel works_;
    double staticDepth_;
    std::array<double, 3> depth_{};
    std::array<double, 3> bias_{};
};

struct TankParams {
    double meanDemand = 25;                              // l/s drawn by the area
    double supply = 55;                                  // l/s while filling
    double area = 350;                                   // m2
    double onLevel = 3.5, offLevel = 6.5, initial = 5.0; // m
};

// A water tower or an elevated reservoir filled by pumps that follow its
// level. Signals: 0 level, 1 inflow, 2 outflow, 3 inflow - outflow.
// Bits: 0 filling, 1 door.
class TankModel : public StationModel {
public:
    TankModel(std::uint64_t seed, TankParams p);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    TankParams p_;
    Ar1 demandNoise_{0.04, 30};
    double level_, demand_ = 0;
    bool filling_ = false;
};

struct BoosterParams {
    double meanFlow = 10;                             // l/s
    double inletPressure = 3.0, outletPressure = 4.5; // bar
    double secondPumpFlow = 16;                       // l/s
};

// Signals: 0 flow, 1 inlet pressure, 2 outlet pressure. Bits: 0, 1 pumps.
class BoosterModel : public StationModel {
public:
    BoosterModel(std::uint64_t seed, BoosterParams p);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    BoosterParams p_;
    Ar1 demandNoise_{0.05, 20};
    double flow_ = 0;
};

struct Leak {
    Minute from = 0, to = 0;   // the leak grows from `from` and is repaired at `to`
    double start = 0, end = 0; // l/s
};

struct MeterParams {
    double meanFlow = 8;     // l/s used by the district
    double background = 0.6; // l/s lost all the time
    double pressure = 3.8;   // bar at no flow
    double headLoss = 0.002; // bar per (l/s)^2
    std::vector<Leak> leaks;
};

// A district meter well. Signals: 0 flow, 1 pressure.
class MeterModel : public StationModel {
public:
    MeterModel(std::uint64_t seed, MeterParams p);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    MeterParams p_;
    Ar1 demandNoise_{0.06, 15};
    double flow_ = 0;
};

// ------------------------------------------------------------ wastewater

struct SewageParams {
    double dryFlow = 4;        // l/s mean dry weather inflow
    double infiltration = 3;   // l/s at full soil wetness
    double area = 2.0;         // ha of paved area connected
    double runoffMinutes = 20; // time constant of the runoff
    double delayMinutes = 60;  // travel time of the sewage
    double sumpArea = 12;      // m2
    double pumpFlow = 30;      // l/s of one pump
    double startLevel = 1.5, stopLevel = 0.5, secondLevel = 2.0, alarmLevel = 2.3, overflowLevel = 2.6; // m
    std::vector<Period> outages; // no power: the pumps stand still
};

// Signals: 0 sump level, 1 pumped flow, 2 inflow, 3 overflow flow.
// Bits: 0, 1 pumps, 2 overflow, 3 power failure, 4 high level, 5 door.
class SewagePumpModel : public StationModel {
public:
    SewagePumpModel(std::uint64_t seed, SewageParams p);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    SewageParams p_;
    Ar1 inflowNoise_{0.08, 25};
    double level_, runoff_ = 0, inflow_ = 0, pumped_ = 0, overflow_ = 0;
    std::array<bool, 2> pump_{};
    int lead_ = 0;
};

// Signals: 0 inflow, 1 outflow, 2 dissolved oxygen, 3 temperature, 4 pH.
// Bits: 0, 1 blowers, 2 bypass, 3 rain mode, 4 alarm.
class TreatmentPlantModel : public StationModel {
public:
    explicit TreatmentPlantModel(std::uint64_t seed);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    Ar1 inflowNoise_{0.05, 30};
    double runoff_ = 0, inflow_ = 0, outflow_ = 60, oxygen_ = 1.5, bypass_ = 0;
    bool blower1_ = false, blower2_ = false;
};

// A storm water basin with a throttled outlet and an overflow weir.
// Signals: 0 level, 1 outflow, 2 inflow. Bits: 0 overflow.
class BasinModel : public StationModel {
public:
    explicit BasinModel(std::uint64_t seed);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    double level_ = 0.45, runoff_ = 0, outflow_ = 0, overflow_ = 0;
};

// A combined sewer overflow chamber. Signals: 0 level, 1 overflow flow,
// 2 flow on to the plant. Bits: 0 overflow.
class OverflowModel : public StationModel {
public:
    explicit OverflowModel(std::uint64_t seed);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    Ar1 inflowNoise_{0.07, 20};
    double runoff_ = 0, inflow_ = 0;
};

// Signals: 0 rain since the previous reading (mm), 1 air temperature.
// Bits: 0 tipping bucket switch, 1 heater.
class RainGaugeModel : public StationModel {
public:
    explicit RainGaugeModel(std::uint64_t seed);

protected:
    void step(Minute m) override;
    void measure(Minute m, Reading& r) override;

private:
    double sinceReading_ = 0, bucket_ = 0;
    bool tipState_ = false;
};

} // namespace kurvato::demo
