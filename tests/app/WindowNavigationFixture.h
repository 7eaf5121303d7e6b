#pragma once
// The real main window on a one-station installation of two days of rows,
// driven with mouse, wheel and key events in the offscreen platform: what
// the tests of its mouse and buttons, its value box and its keys share.
#include "app/MainWindowFixture.h"
#include "app/TWGraf.h"

#include "graph/DrawGraph.h"
#include "graph/TGrafU.h"
#include "installation/InstallationFixture.h"
#include "platform/Beep.h"
#include "platform/QPainterCanvas.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kurvato {

// Two days of ten-minute rows in March 2013.
inline std::string twoDaysOfRows()
{
    return test::tenMinuteRows(10, 11, 3, [](int) { return "   50.0   20.0"; });
}

class WindowNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        here.emplace(folder.path());
        test::WriteOneStation(folder, "Aabo.cfg", twoDaysOfRows());

        services = test::QuietServices(prompt);
        services.colourPicker = &picker;
        services.navigation.printDialog = [this](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        services.navigation.saveJpgDialog = [this](QWidget*, const std::string& start, const std::string& name) {
            jpgStart = start;
            jpgSuggested = name;
            return jpgAnswer;
        };
        window = std::make_unique<TWGraf>(services);
        ASSERT_TRUE(window->FormCreate({}));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        previousBeep = setBeepHandler([this] { ++beeps; });
    }

    void TearDown() override { setBeepHandler(previousBeep); }

    ViewerState& state() { return window->State(); }

    // A point of the plot area, away from the buttons.
    static QPoint inGraph() { return {300, 300}; }

    void turnWheel(int delta)
    {
        QWheelEvent event(QPointF(inGraph()), QPointF(window->mapToGlobal(inGraph())), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    }

    // The graph part of the window as the screen shows it.
    QImage shownGraph()
    {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, state().ButtonColumnX, 700);
    }

    // The state was changed behind the window's back: draw it now.
    void redrawNow()
    {
        window->redrawGraph();
        window->repaint();
    }

    // The same part drawn afresh from the state as it is now.
    QImage freshGraph()
    {
        QImage picture = makePicture(window->width(), window->height());
        {
            QPainter painter(&picture);
            QPainterCanvas canvas(painter);
            TGrafU grafU;
            GraphNavigation& nav = window->Navigation();
            grafU.DrawTextBoxes = [&](Canvas& c, int sx, int sy) { nav.Annotations().DrawTextBoxes(grafU, c, sx, sy); };
            ScriptedPrompt quiet;
            DrawGraph(state(), PrepareDrawing(state(), grafU), grafU, canvas, 1, 1, quiet);
        }
        return picture.copy(0, 0, state().ButtonColumnX, 700);
    }

    test::TempFolder folder;
    std::optional<test::WorkingFolder> here;
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    std::string pdf = folder.path() + "graf.pdf";
    std::optional<std::string> jpgAnswer;
    std::string jpgStart;
    std::string jpgSuggested;
    ViewerServices services;
    std::unique_ptr<TWGraf> window;
    int beeps = 0;
    std::function<void()> previousBeep;
};

} // namespace kurvato
