#pragma once
// Printing the graph on one page, scaled up by whole factors: the page's
// physical size divided by the window's outer size.

#include "platform/Canvas.h"
#include "platform/Prompt.h"

#include <QSize>

#include <functional>

class QPrinter;
class QWidget;

namespace kurvato {

struct PageFactors {
    int x = 1;
    int y = 1;
    friend bool operator==(const PageFactors&, const PageFactors&) = default;
};

// Integer divisions of the physical page by the window, dropping the
// remainder; at least 1 each, so a page smaller than the window still gets
// the graph, cut at its edges.
PageFactors PageFactorsFor(QSize physicalPage, QSize windowOuter);

// Shows a print dialog for `printer`; true when the user chose to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
// The platform's standard print dialog; it offers printing to a PDF file
// also where no printer is installed.
bool RunStandardPrintDialog(QPrinter& printer, QWidget* parent);

// Draws the graph on a canvas at the given factors.
using GraphDrawer = std::function<void(Canvas& canvas, int scaleX, int scaleY)>;

// Landscape first, so the dialog offers it; then the dialog, and on OK one
// page drawn by `draw`. The print document is ended whatever happens while
// drawing; errors of the print system are shown through `prompt`.
void PrintGraph(QPrinter& printer, const PrintDialogRunner& dialog, QWidget* parent, QSize windowOuter,
                const GraphDrawer& draw, Prompt& prompt);

} // namespace kurvato
