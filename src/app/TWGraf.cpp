#include "app/TWGraf.h"

#include "app/ChoiceDialogs.h"
#include "app/TStBillede.h"
#include "graph/DrawGraph.h"
#include "graph/PrepareDrawing.h"
#include "graph/TGrafU.h"
#include "installation/DataLoading.h"
#include "installation/LiveData.h"
#include "installation/StartupLogic.h"
#include "map/TShowIE.h"
#include "map/TVisKort.h"
#include "model/StationPaging.h"
#include "model/WindowFit.h"
#include "navigation/CsvExport.h"
#include "navigation/CursorReadout.h"
#include "navigation/StatisticsWindow.h"
#include "platform/FileSearch.h"
#include "platform/QPainterCanvas.h"
#include "platform/QtText.h"
#include "stations/StationColumn.h"
#include "stations/TAccFParam.h"
#include "widgets/DesktopGeometry.h"
#include "widgets/DialogFont.h"
#include "widgets/KeepPlace.h"
#include "widgets/QtPrompt.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace kurvato {

namespace {

QPushButton* commandButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TWGraf::TWGraf(ViewerServices services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(std::move(services))
{
    setObjectName(QStringLiteral("WGraf"));
    // The buttons' font; the graph chooses its own.
    setFont(dialogFont());
    if (services_.prompt) {
        prompt_ = services_.prompt;
    } else {
        ownPrompt_ = std::make_unique<QtPrompt>(this);
        prompt_ = ownPrompt_.get();
    }
    if (services_.colourPicker) {
        picker_ = services_.colourPicker;
    } else {
        ownPicker_ = std::make_unique<QtColourPicker>();
        picker_ = ownPicker_.get();
    }
    if (!services_.systemDialog)
        services_.systemDialog = ChooseSystemWithDialog;
    if (!services_.yearDialog)
        services_.yearDialog = ChooseYearWithDialog;

    showIE_ = std::make_unique<TShowIE>(*prompt_, services_.opener);
    visKort_ = new TVisKort(
        state_, *prompt_, [this](QWidget* owner, const std::string& path) { showIE_->OpenInfoPage(owner, path); },
        askWithFileDialog, this);
    if (ownPrompt_)
        accFPrompt_ = std::make_unique<QtPrompt>();
    accFParam_ = new TAccFParam(state_, accFPrompt_ ? *accFPrompt_ : *prompt_, *picker_, this);
    if (accFPrompt_)
        accFPrompt_->setParent(accFParam_);
    // Its OK changes the accumulated-flow curve after the channel dialog
    // that opened it has gone.
    connect(accFParam_, &QDialog::accepted, this, &TWGraf::redrawGraph);
    grafU_ = std::make_unique<TGrafU>();
    navigation_ = std::make_unique<GraphNavigation>(
        *this, state_, *grafU_, *prompt_, [this] { redrawGraph(); }, services_.navigation);
    readout_ = new CursorReadout(*this, state_, *grafU_);
    connect(this, &TWGraf::graphDrawn, readout_, &CursorReadout::graphDrawn);
    setMouseTracking(true); // an annotation and the values follow the pointer
    stations_ = new StationColumn(*this, state_, *prompt_, *picker_, *accFParam_, *showIE_,
                                  {[this](int s) { loadStation(s); }, [this] { redrawGraph(); }});

    Yvalg = commandButton(this, "Yvalg", "Y");
    Tid = commandButton(this, "Tid", "X");
    Mark = commandButton(this, "Mark", "Mark");
    MesBox = commandButton(this, "MesBox", "BOX");
    Kort = commandButton(this, "Kort", "Kort");
    Print = commandButton(this, "Print", "Print");
    Jpg = commandButton(this, "Jpg", "JPG");
    MesBox->hide();
    connect(Yvalg, &QPushButton::clicked, this, &TWGraf::YvalgClick);
    connect(Tid, &QPushButton::clicked, this, &TWGraf::TidClick);
    connect(Mark, &QPushButton::clicked, this, &TWGraf::MarkClick);
    connect(MesBox, &QPushButton::clicked, this, &TWGraf::MesBoxClick);
    connect(Kort, &QPushButton::clicked, this, &TWGraf::KortClick);
    connect(Print, &QPushButton::clicked, this, &TWGraf::PrintClick);
    connect(Jpg, &QPushButton::clicked, this, &TWGraf::JpgClick);
    const auto addKey = [this](QKeyCombination key, void (TWGraf::*slot)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    addKey(Qt::ControlModifier | Qt::Key_E, &TWGraf::ExportCsv);
    addKey(Qt::ControlModifier | Qt::Key_I, &TWGraf::ShowStatistics);
}

TWGraf::~TWGraf()
{
    // The text formats in force before the start come back.
    QLocale::setDefault(savedLocale_);
}

bool TWGraf::FormCreate(const CommandLine& line)
{
    savedLocale_ = QLocale();
    QLocale::setDefault(QLocale::c());

    state_.Caption = InitialCaption();
    setWindowTitle(toQString(state_.Caption));

    if (services_.showSplash) {
        TStBillede splash(*prompt_);
        splash.VisBillede();
    }

    // What the window shows is sized to its inside on the work area; the
    // frame is known once the window manager has framed the window, and the
    // layout follows it then (fitToWorkArea).
    followScreen(QGuiApplication::primaryScreen());
    const QRect inside = InsideForWorkArea(workArea(), QMargins());
    state_.ScreenHeight = inside.height();
    state_.ScreenWidth = inside.width();
    state_.TextBoxCount = 0;
    state_.ButtonsPerPage = ButtonsPerPageFor(state_.ScreenHeight);
    state_.ViewStart = 0;
    state_.TimeSpanIndex = kDefaultSpanIndex;
    state_.YRangeFromRun = false;
    state_.YDivisions = 5;
    state_.JpgFileName.clear();

    const StartDecision decision = DecideInteractiveStart(line);
    state_.AutoRun = decision.autoRun;
    bool started = false;
    switch (decision.start) {
    case InteractiveStart::Normal: started = StartNormal(false, {}); break;
    case InteractiveStart::WithSystemName: started = StartNormal(true, line.parameters.front()); break;
    case InteractiveStart::TooMany:
        started = prompt_->show(TooManyParametersQuestion()) == MessageResult::Ok && StartNormal(false, {});
        break;
    }
    if (!started)
        return false;

    // New rows are no change of the user's: a drawing message they repeat
    // is not shown again.
    if (!state_.AutoRun) {
        live_ = std::make_unique<LiveData>(
            state_, *prompt_, [this] { graphChanged(); }, services_.live);
        live_->onInstallationChanged([this] { installationChanged(); });
    }
    loadStation(state_.CurrentStation);
    setWindowTitle(toQString(state_.Caption));
    setFixedSize(state_.ScreenWidth, state_.ScreenHeight);
    return true;
}

bool TWGraf::StartNormal(bool withSystemName, const std::string& systemName)
{
    const std::string here = workingFolder();
    if (withSystemName)
        state_.SystemName = systemName;
    if (!withSystemName || !fileExists(here + state_.SystemName + ".bib"))
        state_.SystemName = ChooseSystem(here, state_.SystemName, services_.systemDialog);

    state_.ButtonColumnX = state_.ScreenWidth - 60;
    if (DiscoverInstallation(state_, *prompt_, services_.yearDialog) != DiscoveryOutcome::Ok)
        return false;
    stations_->AddAllStationButtons();

    state_.StationPage = 1;
    state_.MarkOn = false;
    const int first = SelectFirstStation(state_);
    if (first == 0) {
        prompt_->show(NoDataFilesMessage(state_.SystemName));
        return false;
    }
    stations_->ShowStationState(first);

    state_.MapFileName = ChooseMapFile(state_);
    placeCommandButtons();
    Kort->setVisible(MapPictureExists(state_));
    return true;
}

void TWGraf::placeCommandButtons()
{
    const int x = state_.ButtonColumnX;
    const int h = state_.ScreenHeight;
    const std::pair<QPushButton*, int> tops[] = {{Yvalg, 201}, {Tid, 179},  {Mark, 157}, {MesBox, 135},
                                                 {Kort, 113},  {Print, 91}, {Jpg, 69}};
    for (auto [button, fromBottom] : tops)
        button->setGeometry(x, h - fromBottom, kStationButtonWidth, kStationButtonHeight);
}

void TWGraf::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TWGraf::FormShow()
{
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, [this] { placeInside(fitter_.quiet(standing())); });
    frameWatch_ = new FramePropertyWatch(*this, [this] { fitToWorkArea(); });
    followMonitorChanges();
    fitToWorkArea();
    if (!Kort->isHidden() && !visKort_->LoadMapBounds())
        Kort->hide();
}

void TWGraf::followMonitorChanges()
{
    // A monitor unplugged or a new primary one: the window goes to the
    // primary monitor again.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* primary) {
        followScreen(primary);
        fitToWorkArea();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
        if (gone == screen_) {
            followScreen(QGuiApplication::primaryScreen());
            QTimer::singleShot(0, this, &TWGraf::fitToWorkArea);
        }
    });
}

void TWGraf::followScreen(QScreen* screen)
{
    // A panel added, moved or hidden changes the work area.
    disconnect(workAreaWatch_);
    screen_ = screen;
    if (screen)
        workAreaWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, &TWGraf::fitToWorkArea);
}

QRect TWGraf::workArea() const
{
    if (!services_.screen.isEmpty())
        return services_.screen;
    if (!screen_)
        return {0, 0, 1024, 768};
    // With two monitors Qt gives the whole monitor, so the window
    // manager's own word counts where there is one.
    const QRect available = screen_->availableGeometry();
    const std::optional<QRect> published = X11WorkArea(*screen_);
    return published ? (available & *published) : available;
}

QMargins TWGraf::currentFrame() const
{
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    const QMargins reported(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                            frame.bottom() - inside.bottom());
    return EffectiveFrame(reported, MeasuredFrame(*this).value_or(QMargins()));
}

void TWGraf::fitToWorkArea()
{
    // Runs whenever the frame, the work area or the window's place may have
    // changed: a window manager frames the window only after it is first
    // shown, and says so by a property.
    if (!shownOnce_)
        return;
    // A window the user has moved onto another monitor fills that one.
    if (fitter_.settled() && services_.screen.isEmpty())
        if (QScreen* under = QGuiApplication::screenAt(frameGeometry().center()); under && under != screen_)
            followScreen(under);
    placeInside(fitter_.observe(workArea(), currentFrame(), standing()));
}

QRect TWGraf::standing() const
{
    // Wayland lets no program place its windows: only the size is fitted.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) && !fitter_.inside().isEmpty())
        return {fitter_.inside().topLeft(), geometry().size()};
    // The X server's word, not the place Qt last heard of.
    return X11InsideOnScreen(*this).value_or(geometry());
}

void TWGraf::placeInside(const WindowFitter::Decision& decision)
{
    if (!decision.place)
        return;
    if (decision.resized && SetWindowInside(state_, decision.inside.width(), decision.inside.height())) {
        placeCommandButtons();
        stations_->Relayout();
        redrawGraph();
    }
    // The inside is placed, not the frame: Qt would place the frame by the
    // extents the window manager reports, which may be short.
    setFixedSize(decision.inside.size());
    setGeometry(decision.inside);
    // Qt skips a place it believes the window has already.
    X11PlaceInside(*this, decision.inside);
    settle_.start();
}

void TWGraf::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitToWorkArea();
}

void TWGraf::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToWorkArea();
}

void TWGraf::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void TWGraf::loadStation(int station)
{
    LoadStationData(state_, station, *prompt_, live_ ? live_->readOptions() : DataReadOptions{});
    if (live_)
        live_->stationLoaded();
}

void TWGraf::installationChanged()
{
    setWindowTitle(toQString(state_.Caption));
    for (int s = 1; s <= state_.stationCount(); ++s)
        stations_->ShowStationState(s);
}

void TWGraf::redrawGraph()
{
    lastPaintMessage_.clear();
    graphChanged();
}

void TWGraf::graphChanged()
{
    pictureStale_ = true;
    update();
}

void TWGraf::paintEvent(QPaintEvent* event)
{
    if (state_.AutoRun || !state_.isStation(state_.CurrentStation))
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    QElapsedTimer clock;
    if (paintLog_)
        clock.start();
    const bool draw = pictureStale_ || picture_.size() != pixels || picture_.devicePixelRatio() != ratio;
    if (draw)
        drawPicture(pixels, ratio);
    const qint64 drawnNs = paintLog_ ? clock.nsecsElapsed() : 0;
    QPainter painter(this);
    for (const QRect& part : event->region())
        painter.drawImage(QRectF(part), picture_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    painter.end();
    if (paintLog_)
        logPaint(draw ? std::optional<qint64>(drawnNs) : std::nullopt, clock.nsecsElapsed() - drawnNs, pixels);
}

void TWGraf::logPaint(std::optional<qint64> drawingNs, qint64 copyingNs, QSize pixels)
{
    // Whole microseconds, so the figures read alike in every locale.
    const auto ms = [](qint64 ns) {
        return QStringLiteral("%1.%2 ms").arg(ns / 1000000).arg(ns / 1000 % 1000, 3, 10, QLatin1Char('0'));
    };
    const QString drawing = drawingNs ? QStringLiteral("tegning %1").arg(ms(*drawingNs))
                                      : QStringLiteral("gemt billede");
    const QString line = QStringLiteral("kurvato: gentegning %1x%2: %3, kopiering %4\n")
                             .arg(pixels.width())
                             .arg(pixels.height())
                             .arg(drawing, ms(copyingNs));
    std::fputs(line.toUtf8().constData(), stderr);
}

void TWGraf::drawPicture(QSize pixels, qreal ratio)
{
    // An image of the raster engine, where the canvas writes thin lines
    // straight into the pixels; kept from one drawing to the next, so a step
    // takes no fresh memory.
    if (picture_.size() != pixels)
        picture_ = QImage(pixels, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // Where the graph draws nothing the window shows its background, and
    // the drawing starts from the pen and font a paint on the window has.
    picture_.fill(palette().color(backgroundRole()));
    QPainter painter(&picture_);
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
    painter.setFont(font());
    {
        QPainterCanvas canvas(painter);
        try {
            // A repaint places the time window and hands out the colours of
            // new curves before it paints.
            const DrawingPlan plan = PrepareDrawing(state_, *grafU_);
            DrawGraph(state_, plan, *grafU_, canvas, 1, 1, paintMessages_);
        } catch (const std::exception& e) {
            paintMessages_.show({"", e.what(), MessageIcon::Error, MessageButtons::Ok});
        }
    }
    painter.end();
    pictureStale_ = false;
    ++graphDrawings_;
    if (!paintMessages_.empty() || !paintNotices_.empty())
        QTimer::singleShot(0, this, &TWGraf::showPaintMessages);
    Q_EMIT graphDrawn();
}

void TWGraf::showPaintMessages()
{
    const std::vector<Message> messages = paintMessages_.take();
    if (messages.empty()) {
        // What they said is no longer true (a row the logger finished).
        for (const std::string& caption : std::exchange(paintNotices_, {}))
            prompt_->withdraw(caption);
        lastPaintMessage_.clear();
        return;
    }
    if (messages.front().text == lastPaintMessage_)
        return;
    lastPaintMessage_ = messages.front().text;
    for (const Message& m : messages) {
        prompt_->notify(m);
        if (std::find(paintNotices_.begin(), paintNotices_.end(), m.caption) == paintNotices_.end())
            paintNotices_.push_back(m.caption);
    }
}

void TWGraf::YvalgClick() { navigation_->YvalgClick(); }
void TWGraf::TidClick() { navigation_->TidClick(); }
void TWGraf::MarkClick() { navigation_->MarkClick(*Mark); }
void TWGraf::MesBoxClick() { navigation_->MesBoxClick(); }
void TWGraf::PrintClick()
{
    navigation_->PrintClick();
    // The page was drawn with the window's plotter at the printer's scale:
    // the window's own drawing sets it back for the value box.
    graphChanged();
}
void TWGraf::JpgClick() { navigation_->JpgClick(); }

void TWGraf::ExportCsv()
{
    // The data are those of the window as drawn: a change not yet drawn is
    // drawn first.
    if (pictureStale_ && isVisible())
        repaint();
    ExportWindowCsvAs(state_, *prompt_, services_.saveCsvDialog ? services_.saveCsvDialog : RunSaveCsvDialog, this);
}

void TWGraf::ShowStatistics()
{
    if (!statistics_) {
        statistics_ = new StatisticsWindow(state_, this);
        // It follows the window as each drawing places it: a step, a new
        // span, live rows.
        connect(this, &TWGraf::graphDrawn, statistics_, [this] {
            if (statistics_->isVisible())
                statistics_->refresh();
        });
        keepPlaceWhenShownAgain(*statistics_);
        if (pictureStale_ && isVisible())
            repaint();
        statistics_->refresh();
        // First over the lower left of the plot, clear of the caption, the
        // legend and the buttons; from then on where the user leaves it.
        statistics_->move(mapToGlobal(QPoint(width() / 13 + 8, std::max(0, height() - statistics_->height() - 90))));
    }
    if (pictureStale_ && isVisible())
        repaint();
    statistics_->refresh();
    statistics_->show();
    statistics_->raise();
}

void TWGraf::KortClick() { visKort_->ShowMap(state_.RootDir, state_.MapFileName); }

void TWGraf::mousePressEvent(QMouseEvent* event) { navigation_->BtestMouseDown(event->button()); }

void TWGraf::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    navigation_->FormMouseMove(at.x(), at.y());
}

void TWGraf::wheelEvent(QWheelEvent* event)
{
    // A sideways wheel has no vertical turn and moves nothing.
    if (event->angleDelta().y() != 0)
        navigation_->FormMouseWheel(event->angleDelta().y());
}

} // namespace kurvato
