#pragma once
// The main window's work on the graph it shows: the time-axis and Y-axis
// dialogs, mouse presses and the wheel, marks, text annotations, printing
// and saving as JPEG; the graph copied (Ctrl+C) and saved as PNG, PDF or
// SVG (Ctrl+S). The window hands its events and command buttons here.

#include "graph/TextAnnotations.h"
#include "model/ViewerState.h"
#include "navigation/JpgExport.h"
#include "navigation/PictureExport.h"
#include "navigation/PrintGraph.h"
#include "platform/Prompt.h"

#include <Qt>

#include <functional>
#include <memory>

class QPrinter;
class QPushButton;
class QWidget;

namespace kurvato {

class TGrafU;
class TTidsAkse;
class TYselect;

// The desktop dialogs used here; tests put scripted ones in.
struct NavigationServices {
    PrintDialogRunner printDialog;             // empty: the standard print dialog
    SaveFileDialogRunner saveJpgDialog;        // empty: the save dialog
    SavePictureDialogRunner savePictureDialog; // empty: the "Gem graf som" dialog
};

class GraphNavigation {
public:
    // `redraw` draws the graph afresh on the window. The dialogs are made
    // here, hidden, as tool windows of `window`.
    GraphNavigation(QWidget& window, ViewerState& state, TGrafU& grafU, Prompt& prompt, std::function<void()> redraw,
                    NavigationServices services = {});
    ~GraphNavigation();
    GraphNavigation(const GraphNavigation&) = delete;
    GraphNavigation& operator=(const GraphNavigation&) = delete;

    TTidsAkse& TidsAkse() { return *tidsAkse_; }
    TYselect& Yselect() { return *yselect_; }
    TextAnnotations& Annotations() { return annotations_; }

    // Command buttons.
    void YvalgClick();
    void TidClick();
    void MarkClick(QPushButton& mark);
    void MesBoxClick();
    void PrintClick();
    void JpgClick();
    // Their keys: Ctrl+S and Ctrl+C.
    void SavePictureClick();
    void CopyClick();

    // Events on the window's own surface.
    void BtestMouseDown(Qt::MouseButton button);
    void FormMouseMove(int x, int y);
    void FormMouseWheel(int wheelDelta);

private:
    QPrinter& printer();

    QWidget& window_;
    ViewerState& state_;
    TGrafU& grafU_;
    Prompt& prompt_;
    std::function<void()> redraw_;
    NavigationServices services_;
    TextAnnotations annotations_;
    std::unique_ptr<TTidsAkse> tidsAkse_;
    std::unique_ptr<TYselect> yselect_;
    // Made at the first print: finding the printers can take a while, and
    // the choices made in the print dialog then last the session.
    std::unique_ptr<QPrinter> printer_;
};

} // namespace kurvato
