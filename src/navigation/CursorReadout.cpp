#include "navigation/CursorReadout.h"

#include "platform/QtText.h"
#include "platform/widgets/DialogFont.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kurvato {

ReadoutBox::ReadoutBox(QWidget* owner)
    : QFrame(owner,
             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Readout"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
        palette.setColor(QPalette::WindowText, QColor(redOf(line.colour), greenOf(line.colour), blueOf(line.colour)));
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
    : QObject(&window), window_(window), state_(state), grafU_(grafU), box_(new ReadoutBox(&window))
{
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &CursorReadout::showValues);
    window.installEventFilter(this);
}

bool CursorReadout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
    case QEvent::Hide: hideBox(); break;
    case QEvent::Paint:
        memo_.clear();
        // A redraw may have moved the time window or changed the curves:
        // the values at the same point afresh, once the drawing is done.
        if (box_->isVisible())
            QTimer::singleShot(0, this, &CursorReadout::showValues);
        break;
    default: break;
    }
    // The window handles every event as it did without the box.
    return false;
}

void CursorReadout::pointerMoved(QPoint at)
{
    at_ = at;
    // The batch window shows no graph.
    if (state_.AutoRun || !InPlotArea(state_, grafU_, at.x(), at.y())) {
        hideBox();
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
    box_->show();
}

void CursorReadout::hideBox()
{
    rest_.stop();
    box_->hide();
}

void CursorReadout::placeBox()
{
    // Right of and below the pointer, or left of and above it where the
    // window ends, so the pointer's own column is never covered.
    const QRect area(window_.mapToGlobal(QPoint(0, 0)), window_.size());
    const QPoint pointer = window_.mapToGlobal(at_);
    const QSize size = box_->size();
    int x = pointer.x() + kGap;
    if (x + size.width() > area.right())
        x = pointer.x() - kGap - size.width();
    int y = pointer.y() + kGap;
    if (y + size.height() > area.bottom())
        y = std::max(area.top(), pointer.y() - kGap - size.height());
    box_->move(x, y);
}

} // namespace kurvato
