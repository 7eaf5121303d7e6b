/*
 * Builds the fixed list of simulated stations for the demo, each tying a logger configuration to a
 * model that supplies its readings. demoStations() runs the add functions in turn; each one fills
 * a Builder per station, pushes the finished DemoStation, and a last pass derives the coordinates
 * from the map pixel. Index tables lead from a configured channel to a model signal and from an
 * input to a model bit, and a stored factory creates the model. Model seeds come from the station
 * number, which lets a well field re-run the waterworks it feeds, provided both use the same seed
 * and parameters. rawValue() turns a display value back into the one before the channel's
 * adjustment.
 */
#include "generator/DemoStations.h"

#include "generator/DemoMap.h"

namespace kurvato::demo {

namespace {

// One analog channel in use.
struct Ch {
    // Index into Reading::signal of the station's model. It is independent of the channel number,
    // so a station can reorder or leave out signals.
    int signal;
    std::string name;
    std::string unit;
    // The upper limit comes first. The tables below fill this struct by position, so {3, "Flow
    // ind/ud", "l/s", 80, -80, 1} means 80 down to -80 with one decimal.
    double upper, lower;
    int decimals = 2;
    // An op of ' ' means an offset, so {' ', 0.3} adds 0.3 to the raw value to get the display
    // value; see rawValue().
    Adjustment adjustment{' ', 0.0};
    std::optional<long> colour = std::nullopt;
    std::string upperComment = {};
};

// One digital input in use.
struct In {
    // Bit number in Reading::bits. The tables give -1 to inputs that none of the model's bits
    // describes, such as the tower's overflow and low level inputs.
    int bit;
    std::string name;
    std::optional<long> colour = std::nullopt;
};

// The adjustment that changes nothing: rawValue() subtracts 0. It also fills the adjustment's
// place where an entry has to go on to the colour, as the fields are positional.
constexpr Adjustment kPlain{' ', 0.0};

// Assembles one DemoStation through chained calls that each return the same object. The
// constructor sets the id that model() needs; the other calls can come in any order, except that
// from() and noData() overwrite each other's start. Channel and input numbers count from 1 as on
// the logger, while the arrays behind them count from 0.
class Builder {
public:
    Builder(std::string baseName, QPointF pixel, std::string summary)
    {
        s_.baseName = std::move(baseName);
        // Takes the id from the stored name, since the parameter has just been moved from. The
        // first three characters must be digits because model() parses them: "101 VV Fj" gives
        // "101".
        s_.cfg.id = s_.baseName.substr(0, 3);
        s_.pixel = pixel;
        s_.summary = std::move(summary);
        // Stations cover the whole demo period unless from() or noData() narrows it.
        s_.dataFrom = demoDataStart();
        s_.dataTo = demoDataEnd();
    }
    Builder& analog(int channel, const Ch& c)
    {
        // The channel must be at least 1 and within the array: a 0 would become -1 and wrap to a
        // huge std::size_t index.
        AnalogChannelConfig& a = s_.cfg.analog[std::size_t(channel - 1)];
        a.inUse = true;
        a.name = c.name;
        a.unit = c.unit;
        a.upperLimit = c.upper;
        a.lowerLimit = c.lower;
        a.upperComment = c.upperComment;
        a.adjustment = c.adjustment;
        a.colour = c.colour;
        // The signal and the decimals sit outside cfg in parallel arrays under the same index, so
        // they have to be set together with the channel.
        s_.signalOfChannel[std::size_t(channel - 1)] = c.signal;
        s_.decimals[std::size_t(channel - 1)] = c.decimals;
        return *this;
    }
    // A channel not in use, with the text its name line keeps.
    Builder& unused(int channel, std::string line = ";")
    {
        // Stores only the text and leaves inUse alone, so calling this after analog() for the same
        // channel does not switch that channel off.
        s_.cfg.analog[std::size_t(channel - 1)].unusedLine = std::move(line);
        return *this;
    }
    Builder& input(int n, const In& in)
    {
        DigitalInputConfig& d = s_.cfg.digital[std::size_t(n - 1)];
        d.inUse = true;
        d.name = in.name;
        d.colour = in.colour;
        // May be -1, which is stored as it is; whoever reads this table must test for it before
        // shifting by it.
        s_.bitOfInput[std::size_t(n - 1)] = in.bit;
        return *this;
    }
    Builder& unusedInput(int n, std::string line)
    {
        s_.cfg.digital[std::size_t(n - 1)].unusedLine = std::move(line);
        return *this;
    }
    // Stores a factory instead of a model. The arguments are taken by value and captured by copy,
    // so temporaries such as fjordbyWorks() may be passed, and each call of the factory starts a
    // new model from the same seed and parameters. Model's constructor must take the seed first,
    // followed by the arguments in the order given here.
    template <typename Model, typename... Args>
    Builder& model(Args... args)
    {
        // Station 101 gets 101 * 1000 + 17 = 101017. The formula must stay equal to the one in
        // seedOf(), or the well fields would follow a waterworks that runs differently from the
        // real station. std::stoi throws if the id does not begin with a number.
        const std::uint64_t seed = std::uint64_t(std::stoi(s_.cfg.id)) * 1000 + 17;
        s_.makeModel = [=]() -> std::unique_ptr<StationModel> { return std::make_unique<Model>(seed, args...); };
        return *this;
    }
    // Logging intervals in seconds for the two years: station 101 passes 600 and 60 for ten
    // minutes in 2025 and one minute in 2026. Stations that skip this call keep the values
    // DemoStation starts with.
    Builder& intervals(int in2025, int in2026)
    {
        s_.interval2025 = in2025;
        s_.interval2026 = in2026;
        return *this;
    }
    Builder& from(Minute m)
    {
        // Moves only the start; the end stays at demoDataEnd() unless noData() has cleared it.
        s_.dataFrom = m;
        return *this;
    }
    Builder& noData()
    {
        // Equal ends make the range empty. The one station that uses this also sets no model.
        s_.dataFrom = s_.dataTo = 0;
        return *this;
    }
    Builder& event(LoggerEvent e)
    {
        s_.events.push_back(e);
        return *this;
    }
    Builder& info(std::string html)
    {
        s_.infoHtml = std::move(html);
        return *this;
    }
    // Returns a copy, so the builder keeps its state and the caller owns an independent station.
    DemoStation done() const { return s_; }

private:
    DemoStation s_;
};

// The seed Builder::model() gives the station with this id, for models that have to re-run another
// station's model. seedOf(103) is 103017.
std::uint64_t seedOf(int id) { return std::uint64_t(id) * 1000 + 17; }

// Used by station 101 and by well field 111, whose pumps follow a copy of this waterworks. Change
// the values here and not at one of the stations, or the two will drift apart. Fields not set keep
// the struct's defaults, such as three pumps and a backwash every 3 days.
WaterworksParams fjordbyWorks()
{
    WaterworksParams p;
    p.meanDemand = 42;
    p.rawCapacity = 68;
    p.tankArea = 520;
    p.pumpCapacity = 38;
    p.pressure = 4.3;
    // Stations 101, 102 and 103 share the default cycle of 3 days and take the phases 0, 1 and 2,
    // so no two of them have the same one.
    p.backwashPhase = 0;
    p.waterTemperature = 8.6;
    // A Period excludes its end, so this one covers the 45 minutes from 03:12 up to and including
    // 03:56.
    p.alarms = {{minuteOf(2026, 3, 18, 3, 12), minuteOf(2026, 3, 18, 3, 57)}};
    return p;
}

// Shared by station 103 and well field 112 for the same reason as fjordbyWorks(): both must
// simulate the same waterworks.
WaterworksParams oesterlevWorks()
{
    WaterworksParams p;
    p.meanDemand = 14;
    p.rawCapacity = 24;
    p.tankArea = 200;
    p.pumpCapacity = 18;
    p.pumps = 2;
    p.pressure = 4.0;
    p.backwashPhase = 2;
    p.waterTemperature = 9.1;
    return p;
}

// Sets the five values that differ at every pumping station; levels, runoff time and delay keep
// their defaults until the caller changes them. All five are plain doubles, so the compiler will
// not notice a swapped pair.
SewageParams sewage(double dry, double infiltration, double area, double sump, double pump)
{
    SewageParams p;
    p.dryFlow = dry;
    p.infiltration = infiltration;
    p.area = area;
    p.sumpArea = sump;
    p.pumpFlow = pump;
    return p;
}

// The channels and inputs most sewage pumping stations share.
Builder& pumpingStation(Builder& b, const Adjustment& levelAdjustment, int levelDecimals, double maxFlow,
                        const Adjustment& flowAdjustment = kPlain, int flowDecimals = 1)
{
    // Takes channels 1 and 2 and inputs 1 to 5; callers chain further channels and inputs onto the
    // returned builder. The comment text repeats the default overflowLevel of 2.6 m, so a station
    // with another overflow level needs its own text.
    b.analog(1, {0, "Niveau", "m", 3.0, 0.0, levelDecimals, levelAdjustment, std::nullopt, "overløbskant 2.6 m"})
        .analog(2, {1, "Flow ud", "l/s", maxFlow, 0.0, flowDecimals, flowAdjustment})
        .input(1, {0, "Pumpe 1"})
        .input(2, {1, "Pumpe 2"})
        .input(3, {2, "Overløb", 1})
        .input(4, {3, "Strømsvigt"})
        .input(5, {4, "Højt niveau"});
    return b;
}

// Joins the parts as they are, without escaping, so both heading and body must already be valid
// HTML.
std::string page(const std::string& heading, const std::string& body) { return "<h1>" + heading + "</h1>\n" + body; }

} // namespace

// Fixed dates instead of the clock, so the period is the same whenever the generator runs.
Minute demoDataStart() { return minuteOf(2025, 7, 1); }
Minute demoDataEnd() { return minuteOf(2026, 4, 14, 10, 0); }

double rawValue(double display, const Adjustment& a)
{
    if (a.op == '*')
        return display / a.operand;
    if (a.op == '/')
        return display * a.operand;
    // Any op other than '*' and '/' counts as an offset. A negative operand raises the raw value:
    // with -0.2, a display value of 5.0 gives 5.2.
    return display - a.operand;
}

namespace {

// The waterworks of Fjordby, Nørrestrand and Østerlev.
void addWaterworks(std::vector<DemoStation>& list)
{
    {
        Builder b("101 VV Fj", {575, 395}, "vandværk, 3 rentvandspumper, minutdata fra 2026");
        // The upper limit of 120 l/s leaves room for all three pumps at 38 l/s each, 114 l/s
        // together. The level is stored in centimetres, 3.47 m as 347, which is why it needs no
        // decimals. Channel 5 is unused but keeps its name text, so the temperature stays on
        // channel 6.
        b.analog(1, {0, "Flow ud", "l/s", 120, 0, 1, kPlain, 3, "3 pumper"})
            .analog(2, {1, "Flow råvand", "l/s", 100, 0, 2, {'*', 2}})
            .analog(3, {2, "Niveau rentvand", "m", 5, 0, 0, {'/', 100}, 6})
            .analog(4, {3, "Tryk ud", "bar", 6, 0, 1, {'/', 10}, 33023})
            .unused(5, "Ledningsevne;")
            .analog(6, {4, "Vandtemperatur", "°C", 15, 0, 2})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(3, {2, "Pumpe 3"})
            .input(4, {3, "Filterskyl", 10})
            .input(5, {4, "Råvandspumper"})
            .input(7, {5, "Dør åben"})
            .input(8, {6, "Alarm lavt tryk", 1})
            .model<WaterworksModel>(fjordbyWorks())
            .intervals(600, 60)
            .info(page("101 Fjordby Vandværk",
                       "<p>Hovedværket for Fjordby by. Råvand fra Kildeplads Nord (station 111), "
                       "iltning og to åbne sandfiltre, rentvandstank på 2.600 m³ og tre "
                       "frekvensstyrede rentvandspumper.</p>\n"
                       "<p>Siden 1. januar 2026 logges der hvert minut; før da hvert 10. minut.</p>"));
        list.push_back(b.done());
    }
    {
        // No well field follows this waterworks, so its parameters can stay local instead of
        // having a function of their own.
        WaterworksParams p;
        p.meanDemand = 18;
        p.rawCapacity = 30;
        p.tankArea = 260;
        p.pumpCapacity = 24;
        p.pumps = 2;
        p.pressure = 4.1;
        p.backwashPhase = 1;
        p.waterTemperature = 8.9;
        Builder b("102 VV Nø", {232, 240}, "vandværk med egne boringer, 2 rentvandspumper");
        // Input 3 is left out because model bit 2 belongs to a third pump and this works has two.
        // The backwash therefore stays on input 4, as at station 101.
        b.analog(1, {0, "Flow ud", "l/s", 50, 0, 1})
            .analog(2, {2, "Niveau", "m", 4, 0, 2, kPlain, 6})
            .analog(3, {3, "Tryk ud", "bar", 6, 0, 2})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(4, {3, "Skylning"})
            .input(5, {4, "Boringspumper"})
            .model<WaterworksModel>(p)
            .info(page("102 Nørrestrand Vandværk",
                       "<p>Mindre vandværk fra 1964, renoveret 2019. Forsyner Nørrestrand og "
                       "sommerhusområdet langs Strandvejen.</p>"));
        list.push_back(b.done());
    }
    {
        Builder b("103 VV Øs", {820, 385}, "vandværk, råvand fra Kildeplads Syd");
        b.analog(1, {0, "FLOW ud", "l/s", 40, 0, 1, kPlain, 3})
            .analog(2, {1, "Flow råvand", "l/s", 40, 0, 1})
            .analog(3, {2, "Niveau rentvand", "m", 5, 0, 2})
            .analog(4, {3, "Tryk", "bar", 6, 0, 2})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(4, {3, "Filterskyl"})
            .model<WaterworksModel>(oesterlevWorks());
        list.push_back(b.done());
    }
}

// The western waterworks.
void addWesternWaterworks(std::vector<DemoStation>& list)
{
    {
        WaterworksParams p;
        p.meanDemand = 11;
        p.rawCapacity = 19;
        p.tankArea = 180;
        p.pumpCapacity = 15;
        p.pumps = 2;
        p.pressure = 3.9;
        p.backwashEveryDays = 4;
        p.backwashPhase = 3;
        p.waterTemperature = 9.4;
        Builder b("104 VV Ve", {120, 590}, "vandværk; niveaumåler monteret 0,3 m over bunden");
        // The level sensor sits 0.3 m above the bottom, so a true level of 2.0 m is stored as 1.7.
        // Input 3 shows the raw water pumps, model bit 4, and not a third clean water pump.
        b.analog(1, {0, "Udpumpet flow", "l/s", 30, 0, 1, kPlain, 2})
            .analog(3, {2, "Niveau", "m", 4, 0, 2, {' ', 0.3}})
            .analog(4, {3, "Tryk", "bar", 6, 0, 2})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(3, {4, "Råvand"})
            .unusedInput(8, "Reserve;")
            .model<WaterworksModel>(p);
        list.push_back(b.done());
    }
}

// The well fields.
void addWellFields(std::vector<DemoStation>& list)
{
    {
        Builder b("111 KP N", {390, 315}, "3 boringer, leverer råvand til 101 Fjordby VV");
        b.analog(1, {0, "Flow boring 1", "l/s", 50, 0, 1})
            .analog(2, {1, "Flow boring 2", "l/s", 50, 0, 1})
            .analog(3, {2, "Flow boring 3", "l/s", 50, 0, 1})
            .analog(4, {3, "Vandspejl B1", "m u.t.", 20, 0, 2, kPlain, 7})
            .analog(5, {4, "Vandspejl B2", "m u.t.", 20, 0, 2, kPlain, 8})
            .analog(6, {5, "Vandspejl B3", "m u.t.", 20, 0, 2})
            .input(1, {0, "Pumpe B1"})
            .input(2, {1, "Pumpe B2"})
            .input(3, {2, "Pumpe B3"});
        // Must name the station this field feeds. Together with fjordbyWorks() it makes the
        // internal copy run minute by minute like station 101.
        const std::uint64_t works = seedOf(101);
        const WaterworksParams wp = fjordbyWorks();
        // model() puts this station's own seed, 111017, in front of these arguments, so the wells'
        // randomness is separate from that of the copied waterworks.
        b.model<WellFieldModel>(works, wp, 9.5);
        b.info(page("111 Kildeplads Nord",
                    "<p>Tre boringer (DGU 199.1234, 199.1235 og 199.1301), 60-72 m dybe, i "
                    "kalk. To boringer kører ad gangen; den tredje hviler en uge ad gangen.</p>\n"
                    "<p>Vandspejl måles i meter under terræn (m u.t.).</p>"));
        list.push_back(b.done());
    }
    {
        Builder b("112 KP S", {640, 528}, "3 boringer, leverer råvand til 103 Østerlev VV");
        b.analog(1, {0, "Flow B4", "l/s", 30, 0, 1})
            .analog(2, {1, "Flow B5", "l/s", 30, 0, 1})
            .analog(3, {2, "Flow B6", "l/s", 30, 0, 1})
            .analog(4, {3, "Pejling B4", "m u.t.", 20, 0, 2})
            .input(1, {0, "B4 drift"})
            .input(2, {1, "B5 drift"})
            .input(3, {2, "B6 drift"});
        // Pairs the seed of 103 with the parameters of 103; mixing in those of another works would
        // break the link. The model yields groundwater depths for three wells, but only the first
        // is put on a channel.
        b.model<WellFieldModel>(seedOf(103), oesterlevWorks(), 11.0);
        list.push_back(b.done());
    }
    {
        Builder b("119 KP V", {300, 600}, "under opførelse: ingen data endnu");
        // Channels and inputs are configured although no model() call follows, so code that uses
        // the factory must first check that the station has data.
        b.analog(1, {0, "Flow B7", "l/s", 30, 0, 1})
            .analog(2, {1, "Flow B8", "l/s", 30, 0, 1})
            .input(1, {0, "B7 drift"})
            .input(2, {1, "B8 drift"})
            .noData()
            .info(page("119 Kildeplads Vest",
                       "<p>Ny kildeplads under opførelse. Forventes sat i drift i efteråret 2026; "
                       "indtil da findes der ingen måledata.</p>"));
        list.push_back(b.done());
    }
}

// The tanks.
void addTanks(std::vector<DemoStation>& list)
{
    {
        // From 3.5 to 6.6 m the tank takes 3.1 * 340 = 1054 m3. At mean demand 58 - 26 = 32 l/s is
        // left for filling, so that takes about 9 hours, and emptying at 26 l/s about 11.
        TankParams p;
        p.meanDemand = 26;
        p.supply = 58;
        p.area = 340;
        p.onLevel = 3.5;
        p.offLevel = 6.6;
        Builder b("121 Tårn", {600, 472}, "vandtårn i Fjordby; loggeren udskiftet 10-03-2026");
        // Channel 2 shows inflow minus outflow, which is negative while the tower drains, hence
        // the lower limit of -80. The event's last value is the record number after the restart: 1
        // here, and 0 at station 213.
        b.analog(1, {0, "Niveau", "m", 8, 0, 2, kPlain, 13})
            .analog(2, {3, "Flow ind/ud", "l/s", 80, -80, 1, kPlain, 5})
            .input(1, {0, "Fyldning"})
            .input(2, {-1, "Overløb", 1})
            .input(3, {-1, "Lavt niveau"})
            .input(4, {1, "Dør åben"})
            .model<TankModel>(p)
            .event({LoggerEvent::Kind::Restart, minuteOf(2026, 3, 10, 9, 0), minuteOf(2026, 3, 10, 10, 30), 1})
            .info(page("121 Vandtårnet, Fjordby",
                       "<p>Vandtårn fra 1938 med 2.700 m³ beholder. Fyldes fra 101 Fjordby VV, når "
                       "niveauet kommer under 3,5 m, og til 6,6 m.</p>\n"
                       "<p>Flow ind/ud er positivt, når tårnet fyldes.</p>\n"
                       "<p>10-03-2026: dataloggeren er udskiftet; postnumrene starter forfra.</p>"));
        list.push_back(b.done());
    }
    {
        TankParams p;
        p.meanDemand = 9;
        p.supply = 22;
        p.area = 150;
        p.onLevel = 2.2;
        p.offLevel = 4.1;
        // Has to be set here, since the default of 5.0 m lies above this tank's offLevel of 4.1 m.
        p.initial = 3.0;
        Builder b("122 Højde", {226, 330}, "højdebeholder på Bakken; niveauoffset 0,3 m");
        b.analog(1, {1, "Flow ind", "l/s", 30, 0, 1, kPlain, 3})
            .analog(2, {2, "Flow ud", "l/s", 30, 0, 1, kPlain, 2})
            .analog(3, {0, "Niveau", "m", 5, 0, 2, {' ', 0.3}})
            .input(1, {0, "Fyldepumpe"})
            .model<TankModel>(p);
        list.push_back(b.done());
    }
}

// The boosters.
void addBoosters(std::vector<DemoStation>& list)
{
    {
        BoosterParams p;
        p.meanFlow = 9;
        p.inletPressure = 2.9;
        p.outletPressure = 4.4;
        // The info page below quotes this threshold of 15 l/s, so change both together.
        p.secondPumpFlow = 15;
        Builder b("131 TF Sa", {692, 162}, "trykforøgerstation for Sandvig");
        b.analog(1, {0, "Flow", "l/s", 30, 0, 1})
            .analog(2, {1, "Tryk ind", "bar", 6, 0, 2})
            .analog(3, {2, "Tryk ud", "bar", 6, 0, 2, kPlain, 1})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(3, {-1, "Tørløbssikring"})
            .model<BoosterModel>(p)
            .info(page("131 Trykforøger Sandvig",
                       "<p>To pumper, der skifter hver dag. Pumpe 2 starter som hjælpepumpe, "
                       "når forbruget overstiger 15 l/s.</p>"));
        list.push_back(b.done());
    }
    {
        BoosterParams p;
        p.meanFlow = 6;
        p.inletPressure = 2.6;
        p.outletPressure = 4.2;
        p.secondPumpFlow = 9;
        Builder b("132 TF Ve", {285, 522}, "trykforøger; data tabt 03-11-2025 08:00-11:20");
        // Both pressures are stored times ten, so one decimal there still resolves hundredths of a
        // bar: 4.23 bar becomes 42.3.
        b.analog(1, {0, "Flow", "l/s", 20, 0, 2})
            .analog(2, {1, "Tryk ind", "bar", 6, 0, 1, {'/', 10}})
            .analog(3, {2, "Tryk ud", "bar", 6, 0, 1, {'/', 10}})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .model<BoosterModel>(p)
            .event({LoggerEvent::Kind::LostRecords, minuteOf(2025, 11, 3, 8, 0), minuteOf(2025, 11, 3, 11, 20), 0});
        list.push_back(b.done());
    }
}

// The district meters.
void addDistrictMeters(std::vector<DemoStation>& list)
{
    {
        MeterParams p;
        p.meanFlow = 7.5;
        p.background = 0.6;
        p.pressure = 3.9;
        Builder b("141 MB N", {420, 232}, "distriktsmåler; natforbrug ca. 0,6 l/s");
        b.analog(1, {0, "Flow", "l/s", 25, 0, 2, kPlain, 3})
            .analog(2, {1, "Tryk", "bar", 6, 0, 2})
            .model<MeterModel>(p)
            .info(page("141 Målerbrønd Nord",
                       "<p>Distriktsmåling for Nørrestrand Øst (ca. 1.900 husstande). Natforbruget "
                       "bruges til lækageovervågning.</p>"));
        list.push_back(b.done());
    }
    {
        MeterParams p;
        p.meanFlow = 5.5;
        p.background = 0.4;
        p.pressure = 3.7;
        // The leak starts at 1.4 l/s, reaches 2.1 l/s and ends with the repair. Against a mean use
        // of 5.5 l/s it stands out clearest at night, when otherwise little more than the
        // background of 0.4 l/s flows.
        p.leaks = {{minuteOf(2026, 3, 2, 4, 0), minuteOf(2026, 3, 19, 10, 0), 1.4, 2.1}};
        Builder b("142 MB Ø", {728, 418}, "distriktsmåler; ledningsbrud 02-03 til 19-03-2026");
        b.analog(1, {0, "Flow", "l/s", 25, 0, 2})
            .analog(2, {1, "Tryk", "bar", 6, 0, 1, {'/', 10}})
            .model<MeterModel>(p);
        list.push_back(b.done());
    }
    {
        MeterParams p;
        p.meanFlow = 4.2;
        p.background = 0.3;
        p.pressure = 4.0;
        Builder b("143 MB S", {450, 560}, "distriktsmåler, sat i drift 12-01-2026");
        // The start of the data is set to the moment the meter came into service, so nothing is
        // generated for the months before it.
        b.analog(1, {0, "Flow", "l/s", 20, 0, 2, kPlain, 3})
            .analog(2, {1, "Tryk", "bar", 6, 0, 2})
            .model<MeterModel>(p)
            .from(minuteOf(2026, 1, 12, 11, 40));
        list.push_back(b.done());
    }
}

// Wastewater: the treatment plant and the first pumping stations.
void addTreatmentAndPumping(std::vector<DemoStation>& list)
{
    {
        Builder b("201 Rens", {418, 484}, "renseanlæg, 25.000 PE; bypass ved over 330 l/s");
        // The plant model takes no parameters, so the 330 l/s in these texts is not linked to the
        // limit the model uses. Channel 5 and input 5 are left out, which puts pH on channel 6 and
        // the alarm on input 6.
        b.analog(1, {0, "FLOW ind", "l/s", 350, 0, 1, kPlain, 3, "hydraulisk kapacitet 330 l/s"})
            .analog(2, {1, "FLOW ud", "l/s", 350, 0, 1, kPlain, 2})
            .analog(3, {2, "Ilt", "mg/l", 4, 0, 2})
            .analog(4, {3, "Temperatur", "°C", 25, 0, 1})
            .analog(6, {4, "pH", "pH", 9, 5, 2})
            .input(1, {0, "Blæser 1"})
            .input(2, {1, "Blæser 2"})
            .input(3, {2, "Bypass", 1})
            .input(4, {3, "Regnvejrsdrift"})
            .input(6, {4, "Alarm"})
            .model<TreatmentPlantModel>()
            .info(page("201 Renseanlæg Fjordby", "<p>Mekanisk-biologisk-kemisk renseanlæg med kvælstoffjernelse ved "
                                                 "intermitterende beluftning. Udledning til Fjorden.</p>\n"
                                                 "<p>Over 330 l/s ledes overskydende vand udenom (bypass).</p>"));
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(6, 4, 3, 35, 32);
        p.delayMinutes = 40;
        // Only the pumps lose power here. No logger event goes with it, because the logger runs on
        // a UPS and keeps recording through the 40 minutes.
        p.outages = {{minuteOf(2025, 12, 3, 5, 10), minuteOf(2025, 12, 3, 5, 50)}};
        Builder b("211 PS Ha", {530, 432}, "pumpestation; niveaumåler 0,3 m over bunden");
        pumpingStation(b, {' ', 0.3}, 2, 70)
            .input(6, {5, "Dør åben"})
            .unusedInput(8, "Reserve;")
            .model<SewagePumpModel>(p)
            .info(page("211 Pumpestation Havnen", "<p>Hovedpumpestation for Fjordby midtby; pumper til renseanlægget. "
                                                  "Strømsvigt 03-12-2025 kl. 05:10-05:50 (loggeren på UPS).</p>"));
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(3, 2, 1.5, 20, 18);
        Builder b("212 PS Nø", {215, 200}, "pumpestation; flow logges i volt (x 4)");
        // The flow is stored in volts at 4 l/s per volt: 20 l/s becomes 5.00 and the upper limit
        // of 40 becomes 10. Two decimals keep the step at 0.04 l/s.
        pumpingStation(b, kPlain, 2, 40, {'*', 4}, 2).model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(4, 3, 2, 25, 25);
        // Stops the pumps in the model, while the Restart event below stops the logger. Both need
        // the same times, or the logger would record part of the outage or miss data outside it.
        p.outages = {{minuteOf(2026, 2, 11, 14, 30), minuteOf(2026, 2, 11, 20, 10)}};
        Builder b("213 PS Øs", {800, 300}, "pumpestation; strømsvigt og genstart 11-02-2026");
        pumpingStation(b, kPlain, 2, 50)
            .model<SewagePumpModel>(p)
            .event({LoggerEvent::Kind::Restart, minuteOf(2026, 2, 11, 14, 30), minuteOf(2026, 2, 11, 20, 10), 0})
            .info(page("213 Pumpestation Østerlev",
                       "<p>11-02-2026 kl. 14:30-20:10: strømsvigt under stormen. Loggeren stod "
                       "stille og startede igen med post nummer 0; sumpen løb over.</p>"));
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(3.5, 2.5, 2.2, 22, 22);
        Builder b("214 PS Sø", {560, 622}, "pumpestation; niveau logges i cm (/100)");
        // Set up by hand instead of through pumpingStation(), since the names differ and there are
        // only three inputs. The level is in centimetres, so the start level of 1.50 m is stored
        // as 150.
        b.analog(1, {0, "Niveau", "m", 3, 0, 0, {'/', 100}})
            .analog(2, {1, "FLOW", "l/s", 45, 0, 1, kPlain, 2})
            .input(1, {0, "P1 drift"})
            .input(2, {1, "P2 drift"})
            .input(3, {2, "Overløb", 1})
            .model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(2.5, 1.5, 1.2, 18, 15);
        Builder b("215 PS Sa", {690, 122}, "pumpestation; indgang 3 uden navn");
        b.analog(1, {0, "Niveau", "m", 3, 0, 2})
            .analog(2, {1, "Flow ud", "l/s", 30, 0, 1})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .input(3, {2, ""}) // in use without a name: "Indgang 3"
            .model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
}

// Wastewater: the other pumping stations, the basin, the overflow and
// the rain gauge.
void addPumpingBasinAndRain(std::vector<DemoStation>& list)
{
    {
        SewageParams p = sewage(3.8, 3, 2.5, 25, 24);
        Builder b("216 PS Ve", {128, 520}, "pumpestation med beregnet tilløb");
        // Channel 3 adds the model's inflow, signal 2, which the shared setup leaves out.
        pumpingStation(b, kPlain, 2, 50).analog(3, {2, "Flow ind ber.", "l/s", 100, 0, 1}).model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(1.5, 1, 0.6, 12, 10);
        // Both levels are 0.3 m below their defaults, which keeps the 0.5 m between first and
        // second pump and the order stop 0.5, start 1.2, second 1.7, alarm 2.3. One pump cycle
        // then moves 0.7 * 12 = 8.4 m3, 14 minutes at 10 l/s without inflow.
        p.startLevel = 1.2;
        p.secondLevel = 1.7;
        Builder b("217 PS St", {440, 172}, "lille pumpestation ved sommerhusene");
        b.analog(1, {0, "Niveau", "m", 3, 0, 2, kPlain, 6})
            .analog(2, {1, "Flow ud", "l/s", 20, 0, 1})
            .input(1, {0, "Pumpe 1"})
            .input(2, {1, "Pumpe 2"})
            .model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
    {
        SewageParams p = sewage(2.5, 2, 1.8, 20, 16);
        Builder b("218 PS Sk", {622, 300}, "pumpestation");
        pumpingStation(b, kPlain, 2, 35).model<SewagePumpModel>(p);
        list.push_back(b.done());
    }
    {
        Builder b("221 Engen", {712, 470}, "regnvandsbassin med drosselafløb; overløb 14-08-2025");
        // The basin's dimensions are not passed to the model, so the figures in the texts must be
        // kept in step with BasinModel by hand.
        b.analog(1, {0, "Niveau", "m", 3, 0, 2, kPlain, 6, "overløbskant 2.6 m"})
            .analog(2, {1, "Flow ud", "l/s", 30, 0, 1})
            .input(1, {0, "Overløb", 1})
            .model<BasinModel>()
            .info(page("221 Regnvandsbassin Engen", "<p>Våd regnvandsbassin, 1.200 m², permanent vandspejl 0,40 m, "
                                                    "afløb droslet til 22 l/s. Overløb ved 2,60 m.</p>\n"
                                                    "<p>Skybruddet 14-08-2025 fyldte bassinet til overløb.</p>"));
        list.push_back(b.done());
    }
    {
        Builder b("222 Udløb", {292, 385}, "overløbsbygværk til Fjorden");
        b.analog(1, {0, "Niveau", "m", 2.5, 0, 2})
            .analog(2, {1, "Overløbsflow", "l/s", 2000, 0, 1, kPlain, 1})
            .analog(3, {2, "Flow videre", "l/s", 150, 0, 1})
            .input(1, {0, "Overløb aktiv", 1})
            .model<OverflowModel>();
        list.push_back(b.done());
    }
    {
        Builder b("231 Regn", {545, 350}, "regnmåler med vippe (0,2 mm) og lufttemperatur");
        // Signal 0 is the rain since the previous reading, so the unit mm/10 min holds only while
        // this station is read every ten minutes; a different interval would need a new unit and
        // limit.
        b.analog(1, {0, "Nedbør", "mm/10 min", 20, 0, 1, kPlain, 3})
            .analog(2, {1, "Lufttemperatur", "°C", 30, -15, 1, {' ', -0.2}})
            .input(1, {0, "Vippe"})
            .input(2, {1, "Varme"})
            .model<RainGaugeModel>()
            .info(page("231 Regnmåler, Fjordby", "<p>Vippekarsregnmåler (0,2 mm pr. vip) på taget af renseanlæggets "
                                                 "driftsbygning. Nedbør er summen over de sidste 10 minutter.</p>\n"
                                                 "<p>Temperaturføleren er kalibreret med -0,2 °C.</p>"));
        list.push_back(b.done());
    }
}

} // namespace

// Builds a new list on each call, in the order of the add functions, which here is also the order
// of the station numbers.
std::vector<DemoStation> demoStations()
{
    std::vector<DemoStation> list;
    addWaterworks(list);
    addWesternWaterworks(list);
    addWellFields(list);
    addTanks(list);
    addBoosters(list);
    addDistrictMeters(list);
    addTreatmentAndPumping(list);
    addPumpingBasinAndRain(list);
    // Runs last so that every station gets its coordinates from the same pixel conversion, and
    // moving a station on the map means changing only its pixel.
    for (DemoStation& s : list) {
        s.cfg.latitude = MapFrame::latitudeText(s.pixel);
        s.cfg.longitude = MapFrame::longitudeText(s.pixel);
    }
    return list;
}

} // namespace kurvato::demo
