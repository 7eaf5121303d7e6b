#pragma once
// A small installation held in memory for the drawing tests: stations with
// rows built in the data files' fixed columns, a recording canvas and a
// scripted prompt.

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kurvato::test {

// One data row: record number, date and time, six analog fields and the
// eight digital inputs ("00000001": input 1 on).
std::string makeRow(int recordNo, DateTime time, const std::array<double, 6>& values = {},
                    const std::string& digital = "00000000");

DateTime at(int month, int day, int hour = 0, int minute = 0, int second = 0); // in 2013

class GraphTest : public ::testing::Test {
protected:
    GraphTest();

    // n stations "S1".."Sn", none marked.
    void setStations(int n);
    StationRows& rowsOf(int station);
    void addRow(int station, int recordNo, DateTime time, const std::array<double, 6>& values = {},
                const std::string& digital = "00000000");
    // Marks the station and selects analog channel j / digital input k.
    void selectAnalog(int station, int j);
    void selectDigital(int station, int k);

    // Frame and axes on the canvas, as a drawing does before the curves;
    // then the recording is cleared and the pen is `curveColour`.
    void prepareCurves(int scaleX = 1, int scaleY = 1);
    void draw(int scaleX = 1, int scaleY = 1);

    // Device centres of the markers drawn (one per row drawn with MarkOn).
    std::vector<DevicePoint> markerCentres() const;

    static constexpr Colour curveColour = 0x0000FF;

    ViewerState state;
    TGrafU grafU;
    // The painters' curves: station 1's, its first curve in the drawing.
    CurveContext curve{1, false};
    RecordingCanvas canvas;
    ScriptedPrompt prompt;
};

} // namespace kurvato::test
