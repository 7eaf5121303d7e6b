#include "navigation/CursorReadout.h"

#include "platform/QtColour.h"
#include "platform/QtText.h"
#include "widgets/DialogFont.h"

#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace kurvato {

ReadoutBox::ReadoutBox(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("Readout"));
    // The pointer's events go on to the window under the box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(dialogFont());
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hide();
}

void ReadoutBox::setValues(const CursorValues& values)
{
    while (labels_.size() < values.lines.size()) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        layout()->addWidget(label);
        labels_.push_back(label);
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        if (i >= values.lines.size()) {
            label->hide();
            continue;
        }
        const ReadoutLine& line = values.lines[i];
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(line.colour));
        label->setPalette(palette);
        label->setText(toQString(line.text()));
        label->show();
    }
    layout()->activate();
}

std::vector<QLabel*> ReadoutBox::Lines() const
{
    std::vector<QLabel*> shown;
    for (QLabel* label : labels_)
        if (!label->isHidden())
            shown.push_back(label);
    return shown;
}

CursorReadout::CursorReadout(QWidget& window, const ViewerState& state, const TGrafU& grafU)
    : QObject(&window), window_(window), state_(state), grafU_(grafU), box_(new ReadoutBox(&window)),
      log_(qEnvironmentVariableIsSet("KURVATO_READOUT_LOG"))
{
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &CursorReadout::showValues);
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &CursorReadout::refreshShownValues);
    for (QObject* child : window.children())
        watchChild(child);
    window.installEventFilter(this);
}

void CursorReadout::watchChild(QObject* child)
{
    if (child != box_)
        child->installEventFilter(this);
}

bool CursorReadout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_) {
        // The pointer went from the plot straight onto a button: the window
        // itself hears of no move and no leaving.
        if (event->type() == QEvent::Enter)
            hideBox();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
    case QEvent::Hide: hideBox(); break;
    case QEvent::ChildAdded: watchChild(static_cast<QChildEvent*>(event)->child()); break;
    default: break;
    }
    // The window handles every event as it did without the box.
    return false;
}

void CursorReadout::graphDrawn()
{
    memo_.clear();
    // The values at the same point afresh, once the paint is over; a box
    // hidden meanwhile stays hidden.
    if (box_->isVisible())
        refresh_.start();
    // The pointer came to rest before the first drawing had placed the plot
    // (a slow start): it need not move again for its values.
    else if (awaitingDrawing_) {
        awaitingDrawing_ = false;
        pointerMoved(at_);
    }
}

void CursorReadout::refreshShownValues()
{
    if (box_->isVisible())
        showValues();
}

void CursorReadout::pointerMoved(QPoint at)
{
    at_ = at;
    // The batch window shows no graph.
    if (state_.AutoRun || !InPlotArea(state_, grafU_, at.x(), at.y())) {
        hideBox();
        awaitingDrawing_ = !state_.AutoRun && !PlotPlaced(state_, grafU_);
        return;
    }
    if (box_->isVisible())
        showValues();
    else
        rest_.start();
}

void CursorReadout::showValues()
{
    const std::optional<CursorValues> values = ValuesAt(state_, grafU_, at_.x(), at_.y(), memo_);
    if (!values || state_.AutoRun || !window_.isVisible()) {
        hideBox();
        return;
    }
    box_->setValues(*values);
    placeBox();
    if (box_->isHidden()) {
        // Above the buttons made after it.
        box_->raise();
        box_->show();
    }
    if (log_) {
        const QRect shown = box_->geometry();
        std::fprintf(stderr, "kurvato: værdiboks vist ved markøren %d,%d på %d,%d %dx%d\n", at_.x(), at_.y(), shown.x(),
                     shown.y(), shown.width(), shown.height());
    }
}

void CursorReadout::hideBox()
{
    rest_.stop();
    refresh_.stop();
    awaitingDrawing_ = false;
    if (box_->isHidden())
        return;
    box_->hide();
    if (log_)
        std::fputs("kurvato: værdiboks skjult\n", stderr);
}

void CursorReadout::placeBox()
{
    // Right of and below the pointer, or left of and above it where the
    // window ends, so the pointer's own column is never covered; always
    // within the window.
    const QSize size = box_->size();
    int x = at_.x() + kGap;
    if (x + size.width() > window_.width())
        x = at_.x() - kGap - size.width();
    int y = at_.y() + kGap;
    if (y + size.height() > window_.height())
        y = at_.y() - kGap - size.height();
    box_->move(std::max(0, x), std::max(0, y));
}

} // namespace kurvato
