#pragma once
// TWGraf: the main window. It owns the viewer state, runs the interactive
// start, holds the command buttons and the station buttons at its right
// edge, and paints the graph. The graph is drawn once into a picture of the
// window's size and painted from there, so a repaint that changes nothing
// (the value box moving over it, a dialog uncovering it) costs no drawing.

#include "installation/Discovery.h"
#include "installation/LiveData.h"
#include "model/ViewerState.h"
#include "model/WindowFit.h"
#include "navigation/GraphNavigation.h"
#include "platform/CommandLine.h"
#include "platform/FolderWatcher.h"
#include "platform/Prompt.h"
#include "widgets/ColourPicker.h"
#include "widgets/DesktopOpener.h"

#include <QImage>
#include <QLocale>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QScreen;

namespace kurvato {

class CursorReadout;
class FramePropertyWatch;
class QtPrompt;
class StationColumn;
class StatisticsWindow;
class TAccFParam;
class TGrafU;
class TShowIE;
class TVisKort;

// What the window uses of the desktop; tests put scripted ones in.
struct ViewerServices {
    Prompt* prompt = nullptr;                                    // null: message boxes on the window
    ColourPicker* colourPicker = nullptr;                        // null: the colour dialog
    QString opener = QString::fromLatin1(kDesktopOpenerProgram); // opens information pages
    ChoiceDialog systemDialog;                                   // empty: TSysValg
    ChoiceDialog yearDialog;                                     // empty: TVaelgAar
    bool showSplash = true;
    QRect screen;                             // empty: the primary screen's work area
    NavigationServices navigation;            // empty: the print and save dialogs
    FolderWatcher::Timing live = kLiveTiming; // how the data files are followed
    SaveFileDialogRunner saveCsvDialog;       // empty: the save dialog for data
};

class TWGraf : public QWidget {
    Q_OBJECT
public:
    explicit TWGraf(ViewerServices services = {});
    ~TWGraf() override;

    // The whole start: splash, command line, discovery, first station.
    // False when the program is to end instead (its message has been shown).
    bool FormCreate(const CommandLine& line);

    ViewerState& State() { return state_; }
    StationColumn& stationColumn() { return *stations_; }
    TAccFParam& AccFParam() { return *accFParam_; }
    TShowIE& ShowIE() { return *showIE_; }
    TVisKort& VisKort() { return *visKort_; }
    GraphNavigation& Navigation() { return *navigation_; }
    CursorReadout& Readout() { return *readout_; }
    // The statistics window; none before Ctrl+I first opened it.
    StatisticsWindow* Statistics() { return statistics_; }

    // Redraws the graph after a change the user made.
    void redrawGraph();
    // How often the graph has been drawn on the window.
    int GraphDrawings() const { return graphDrawings_; }

    // The window has stood still on its work area since it was last fitted;
    // from now on it stays where the user moves it.
    bool SettledOnWorkArea() const { return fitter_.settled(); }

    QPushButton* Yvalg = nullptr;
    QPushButton* Tid = nullptr;
    QPushButton* Mark = nullptr;
    QPushButton* MesBox = nullptr;
    QPushButton* Kort = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Jpg = nullptr;

Q_SIGNALS:
    // The user closed the window: the program ends, whatever dialogs of
    // its own are still open.
    void closed();
    // The graph has just been drawn afresh.
    void graphDrawn();

public Q_SLOTS:
    void YvalgClick();
    void TidClick();
    void MarkClick();
    void MesBoxClick();
    void KortClick();
    void PrintClick();
    void JpgClick();
    // Ctrl+E "Eksportér data" and Ctrl+I "Statistik".
    void ExportCsv();
    void ShowStatistics();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool StartNormal(bool withSystemName, const std::string& systemName);
    void placeCommandButtons();
    void FormShow();
    QRect workArea() const;
    QMargins currentFrame() const;
    QRect standing() const;
    void fitToWorkArea();
    void placeInside(const WindowFitter::Decision& decision);
    void followScreen(QScreen* screen);
    void followMonitorChanges();
    void showPaintMessages();
    // The graph no longer matches the state: it is drawn at the next paint.
    void graphChanged();
    // The live data moved on to the next year or found a station's first
    // files: the caption and the station buttons show it.
    void installationChanged();
    void drawPicture(QSize pixels, qreal ratio);
    // One line on stderr for a repaint: the graph's drawing (none: the kept
    // picture was shown again) and the copying onto the window.
    void logPaint(std::optional<qint64> drawingNs, qint64 copyingNs, QSize pixels);
    void loadStation(int station);

    ViewerServices services_;
    ViewerState state_;
    std::unique_ptr<QtPrompt> ownPrompt_;
    std::unique_ptr<ColourPicker> ownPicker_;
    Prompt* prompt_ = nullptr;
    ColourPicker* picker_ = nullptr;
    std::unique_ptr<TShowIE> showIE_;
    TVisKort* visKort_ = nullptr;          // a child dialog: the window owns it
    std::unique_ptr<QtPrompt> accFPrompt_; // its messages stand on it
    TAccFParam* accFParam_ = nullptr;      // a dialog owned by the window
    std::unique_ptr<TGrafU> grafU_;
    std::unique_ptr<GraphNavigation> navigation_;
    CursorReadout* readout_ = nullptr;       // watches the window's events; the window owns it
    StatisticsWindow* statistics_ = nullptr; // a tool window owned by the window
    std::unique_ptr<LiveData> live_;         // the data files followed (not in a job's run)
    StationColumn* stations_ = nullptr;
    QLocale savedLocale_;
    bool shownOnce_ = false;
    WindowFitter fitter_;
    QTimer settle_;            // the quiet moment after the window was placed
    QPointer<QScreen> screen_; // the monitor the window stands on
    QMetaObject::Connection workAreaWatch_;
    FramePropertyWatch* frameWatch_ = nullptr; // owned by the window

    // Messages of a drawing are shown after the paint as notices (a row
    // the logger is still writing must not stop the window), and a message
    // that every repaint would repeat is shown once until the user changes
    // something. A drawing that no longer raises them takes them back.
    MessageQueue paintMessages_;
    std::string lastPaintMessage_;
    std::vector<std::string> paintNotices_; // captions of the notices standing

    QImage picture_;           // the graph as last drawn, in device pixels
    bool pictureStale_ = true; // the state changed since
    int graphDrawings_ = 0;
    // KURVATO_PAINT_LOG set: every repaint writes its times to stderr.
    const bool paintLog_ = qEnvironmentVariableIsSet("KURVATO_PAINT_LOG");
};

} // namespace kurvato
