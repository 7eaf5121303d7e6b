/*
 * Prints one page by giving the caller's drawing function a canvas on the printer. The steps
 * depend on their order: orientation, dialog, start of the document, measuring, drawing, end of
 * the document, and then at most one error message. Measuring waits for the dialog because the
 * user can change the paper and the resolution there.
 */
#include "navigation/PrintGraph.h"

#include "platform/QPainterCanvas.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <exception>

namespace kurvato {

namespace {

// The print system's failures, in the words of the platform's messages.
constexpr const char* kPrintCannotStart = "Udskriften kan ikke startes: printeren er ikke klar";
constexpr const char* kPrintFailed = "Udskriften mislykkedes";

// A page 7016 wide and a window 1280 wide give 5; a page narrower than the window gives 0, raised
// to 1. The early return avoids dividing by zero.
int factor(int page, int window)
{
    if (window <= 0)
        return 1;
    return std::max(1, page / window);
}

} // namespace

PageFactors PageFactorsFor(QSize physicalPage, QSize windowOuter)
{
    return {factor(physicalPage.width(), windowOuter.width()), factor(physicalPage.height(), windowOuter.height())};
}

bool RunStandardPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintGraph(QPrinter& printer, const PrintDialogRunner& dialog, QWidget* parent, QSize windowOuter,
                const GraphDrawer& draw, Prompt& prompt)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!dialog || !dialog(printer, parent))
        return;

    QPainter painter;
    if (!painter.begin(&printer)) {
        prompt.inform("", kPrintCannotStart, MessageIcon::Error);
        return;
    }
    // The whole sheet is measured, margins included, in the printer's own pixels, to match the
    // physical page PageFactorsFor expects.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const PageFactors factors = PageFactorsFor(
        QSize(clampToCoordinate(paper.width()), clampToCoordinate(paper.height())), windowOuter);

    // Holds the message until the document has been ended, so the page is not kept open while the
    // user reads it.
    std::string failure;
    try {
        QPainterCanvas canvas(painter);
        draw(canvas, factors.x, factors.y);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The document is ended even when the drawing failed, so the print
    // system lets go of the page.
    const bool ended = painter.end();
    // The general text is used only when the drawing gave no message, so an exception's own words
    // are not replaced.
    if (failure.empty() && (!ended || printer.printerState() == QPrinter::Error))
        failure = kPrintFailed;
    if (!failure.empty())
        prompt.inform("", failure, MessageIcon::Error);
}

} // namespace kurvato
