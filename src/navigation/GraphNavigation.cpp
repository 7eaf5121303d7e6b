#include "navigation/GraphNavigation.h"

#include "graph/DrawGraph.h"
#include "graph/PrepareDrawing.h"
#include "graph/TGrafU.h"
#include "model/WheelRange.h"
#include "navigation/TTidsAkse.h"
#include "navigation/TYselect.h"
#include "platform/TextFormats.h"

#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace kurvato {

namespace {

// The keys, each pressed alone but Ctrl+End (the keypad counts like the
// main keys).
struct NavigationKey {
    QKeyCombination key;
    NavigationCommand command;
};

constexpr NavigationKey kNavigationKeys[] = {
    {Qt::Key_Left, NavigationCommand::SmallBack},
    {Qt::Key_Right, NavigationCommand::SmallForward},
    {Qt::Key_PageUp, NavigationCommand::BigBack},
    {Qt::Key_PageDown, NavigationCommand::BigForward},
    {Qt::Key_Home, NavigationCommand::FirstWindow},
    {Qt::Key_End, NavigationCommand::LastWindow},
    {Qt::Key_Plus, NavigationCommand::ShorterSpan},
    {Qt::Key_Minus, NavigationCommand::LongerSpan},
    {Qt::ControlModifier | Qt::Key_End, NavigationCommand::NewestRow},
};

// The time window's keys, with the time-axis dialog's own operations. They
// act while the window or one of its tool windows (the time-axis dialog,
// whatever control in it has the focus) is active; not in its other
// dialogs, and a text entry keeps the keys it edits with. Shortcuts rather
// than key handlers, since a focused radio or push button would take the
// arrow keys for moving the focus.
void addNavigationKeys(QWidget& window, TTidsAkse& tidsAkse)
{
    for (const NavigationKey& k : kNavigationKeys) {
        auto* shortcut = new QShortcut(QKeySequence(k.key), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &tidsAkse,
                         [&tidsAkse, command = k.command] { tidsAkse.Perform(command); });
    }
}

// Ctrl+S and Ctrl+C, while the window itself is active: in a dialog's
// text entry Ctrl+C copies the text.
void addPictureKeys(QWidget& window, GraphNavigation& navigation)
{
    const auto add = [&window](QKeyCombination key, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, action);
    };
    add(Qt::ControlModifier | Qt::Key_S, [&navigation] { navigation.SavePictureClick(); });
    add(Qt::ControlModifier | Qt::Key_C, [&navigation] { navigation.CopyClick(); });
}

} // namespace

GraphNavigation::GraphNavigation(QWidget& window, ViewerState& state, TGrafU& grafU, Prompt& prompt,
                                 std::function<void()> redraw, NavigationServices services)
    : window_(window), state_(state), grafU_(grafU), prompt_(prompt), redraw_(std::move(redraw)),
      services_(std::move(services)), annotations_(state),
      tidsAkse_(std::make_unique<TTidsAkse>(state, redraw_, &window)),
      yselect_(std::make_unique<TYselect>(state, prompt, redraw_, &window))
{
    if (!services_.printDialog)
        services_.printDialog = RunStandardPrintDialog;
    if (!services_.saveJpgDialog)
        services_.saveJpgDialog = RunSaveJpgDialog;
    if (!services_.savePictureDialog)
        services_.savePictureDialog = RunSavePictureDialog;
    grafU_.DrawTextBoxes = [this](Canvas& canvas, int scaleX, int scaleY) {
        annotations_.DrawTextBoxes(grafU_, canvas, scaleX, scaleY);
    };
    addNavigationKeys(window_, *tidsAkse_);
    addPictureKeys(window_, *this);
}

GraphNavigation::~GraphNavigation() { grafU_.DrawTextBoxes = nullptr; }

void GraphNavigation::YvalgClick() { yselect_->ShowRange(formatGeneral(state_.YMax), formatGeneral(state_.YMin)); }

void GraphNavigation::TidClick()
{
    tidsAkse_->show();
    tidsAkse_->raise();
}

void GraphNavigation::MarkClick(QPushButton& mark)
{
    state_.MarkOn = !state_.MarkOn;
    QFont font = mark.font();
    font.setBold(state_.MarkOn);
    mark.setFont(font);
    redraw_();
}

void GraphNavigation::MesBoxClick()
{
    if (annotations_.MesBox(prompt_.input("Tekst input", "Indlæs tekst", "")))
        redraw_();
}

void GraphNavigation::PrintClick()
{
    PrintGraph(
        printer(), services_.printDialog, &window_, window_.frameGeometry().size(),
        [this](Canvas& canvas, int scaleX, int scaleY) {
            const DrawingPlan plan = PrepareDrawing(state_, grafU_);
            DrawGraph(state_, plan, grafU_, canvas, scaleX, scaleY, prompt_);
        },
        prompt_);
}

void GraphNavigation::JpgClick() { SaveGraphJpegAs(state_, grafU_, prompt_, services_.saveJpgDialog, &window_); }

void GraphNavigation::SavePictureClick()
{
    SaveGraphPictureAs(state_, grafU_, prompt_, services_.savePictureDialog, &window_);
}

void GraphNavigation::CopyClick() { CopyGraphToClipboard(state_, grafU_, prompt_); }

void GraphNavigation::BtestMouseDown(Qt::MouseButton button)
{
    if (annotations_.MouseDown())
        return;
    if (button == Qt::LeftButton)
        tidsAkse_->Button2Click();
    else if (button == Qt::RightButton)
        tidsAkse_->Button3Click();
}

void GraphNavigation::FormMouseMove(int x, int y)
{
    // The window repaints the whole graph with the annotation in its new
    // place, so no earlier picture is ever copied back.
    if (annotations_.MouseMove(x, y))
        redraw_();
}

void GraphNavigation::FormMouseWheel(int wheelDelta)
{
    state_.YMax = WheelYMax(state_.YMax, state_.YMin, state_.YDivisions, wheelDelta);
    redraw_();
}

QPrinter& GraphNavigation::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

} // namespace kurvato
