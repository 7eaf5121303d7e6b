/*
 * Builds the state a drawing test starts from and runs drawings on it. The constructor sets a 1024
 * by 768 screen, the year 2013 and one station; tests then add rows and select channels, which
 * changes only `state`. prepareCurves and draw turn that state into shapes on the shared `canvas`,
 * and markerCentres reads them back.
 */
#include "GraphFixture.h"

#include "support/DataRow.h"

namespace kurvato::test {

std::string makeRow(int recordNo, DateTime time, const std::array<double, 6>& values, const std::string& digital)
{
    const CivilDate d = decodeDate(time);
    const ClockTime c = decodeTime(time);
    return writtenRow(recordNo, {d.day, d.month, c.hour, c.minute, c.second}, analogRow(values, 3), digital);
}

// One unit is a day, so tests step by minutes by adding i / 1440.0. The arguments must name a real
// date and time, as both results are dereferenced.
DateTime at(int month, int day, int hour, int minute, int second)
{
    return *encodeDate(2013, month, day) + *encodeTime(hour, minute, second);
}

GraphTest::GraphTest()
{
    state.ScreenWidth = 1024;
    state.ScreenHeight = 768;
    state.YearText = "2013";
    state.YearShort = "13";
    state.YearStart = at(1, 1);
    // Encoded directly because at() is tied to 2013.
    state.YearEnd = *encodeDate(2014, 1, 1);
    state.YMax = 1;
    state.YMin = 0;
    state.TimeSpanIndex = 8;
    state.ViewStart = at(3, 5);
    grafU.Clock = [] { return at(3, 5, 14, 20); };
    setStations(1);
}

void GraphTest::setStations(int n)
{
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i)
        names.push_back("S" + std::to_string(i));
    // The list must be set first: the second loop takes each station's name from its button's
    // caption.
    state.setStationList(names);
    for (int i = 1; i <= n; ++i)
        state.Stations(i).StationName = state.StationButtons(i).Caption;
    state.CurrentStation = 1;
}

StationRows& GraphTest::rowsOf(int station)
{
    // A station whose list is null, as after a reset, gets an empty one here.
    auto& rows = state.StationData(station);
    if (!rows)
        rows = std::make_unique<StationRows>();
    return *rows;
}

void GraphTest::addRow(int station, int recordNo, DateTime time, const std::array<double, 6>& values,
                       const std::string& digital)
{
    rowsOf(station).append(makeRow(recordNo, time, values, digital));
}

void GraphTest::selectAnalog(int station, int j)
{
    state.StationButtons(station).Tag = 1;
    state.AnalogSelected(station)[j] = true;
    MSOpl& record = state.Stations(station);
    record.AEnabled[j] = true;
    record.AOp[j] = ' ';
    record.AName[j] = "A" + std::to_string(j);
    record.AUnit[j] = "l/s";
}

void GraphTest::selectDigital(int station, int k)
{
    state.StationButtons(station).Tag = 1;
    state.DigitalSelected(station)[k] = true;
    MSOpl& record = state.Stations(station);
    record.DEnabled[k] = true;
    record.DName[k] = "D" + std::to_string(k);
}

void GraphTest::prepareCurves(int scaleX, int scaleY)
{
    // Taken from YMin and YMax as they stand, so a test sets its range before calling.
    state.YDivisions = ChooseYDivisions(state.YMax, state.YMin);
    grafU.DrawFrame(canvas, state.ScreenWidth, state.ScreenHeight, scaleX, scaleY);
    grafU.SetYRange(state.YMin, state.YMax);
    grafU.DrawAxes(canvas, state, PlaceTimeWindow(state, state.TimeSpanIndex), state.YDivisions);
    canvas.clear();
    canvas.setPenColour(curveColour);
}

void GraphTest::draw(int scaleX, int scaleY)
{
    // Only the canvas starts afresh; messages from earlier drawings are not cleared here.
    canvas.clear();
    DrawGraph(state, PrepareDrawing(state, grafU), grafU, canvas, scaleX, scaleY, prompt);
}

std::vector<DevicePoint> GraphTest::markerCentres() const
{
    std::vector<DevicePoint> centres;
    // Whole-number halving: edges 10 and 15 give 12.
    for (const RecordedShape& s : canvas.shapesOf(ShapeKind::Ellipse))
        centres.push_back({(s.box.left + s.box.right) / 2, (s.box.top + s.box.bottom) / 2});
    return centres;
}

} // namespace kurvato::test
