/*
 * Turns messages into Qt boxes, either blocking with an answer or left standing as notices, and
 * asks for text input. show() and notify() share makeBox(), which picks an owned box or a
 * screen-centred one depending on whether the parent is visible. Notices are kept by caption, at
 * most one for each, and delete themselves when closed; the map only holds guarded pointers to
 * them.
 */
#include "widgets/QtPrompt.h"

#include "platform/QtText.h"
#include "widgets/OkOnlyDialog.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

namespace kurvato {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box with no window of ours on screen to stand on (start-up messages,
// the about box over the splash) is centred on the screen and kept above
// other windows that stay on top, so its buttons can always be reached.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // fixes the box's size
        centreOnScreen(*this);
    }
};

// An empty caption becomes the application's display name in the title; the notices are still
// filed under the caption as given.
QString captionOrAppName(const std::string& caption)
{
    return caption.empty() ? QApplication::applicationDisplayName() : toQString(caption);
}

// The caller owns the box even when it has a parent; deleting it first takes it off the parent's
// list of children.
std::unique_ptr<QMessageBox> makeBox(const Message& message, QWidget* owner)
{
    const QMessageBox::Icon icon = boxIcon(message.icon);
    const QString caption = captionOrAppName(message.caption);
    const QString text = messageText(message.text);
    if (owner)
        return std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::NoButton, owner);
    return std::make_unique<ScreenCentredBox>(icon, caption, text, QMessageBox::NoButton, nullptr,
                                              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
}

} // namespace

// The pairs must go first, or each "\r\n" would become two breaks: "a\r\nb\rc" gives "a\nb\nc".
QString messageText(const std::string& text)
{
    QString s = toQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Blocks until the box is closed. Each set of buttons names its own escape button, so Escape and
// the title bar's close give the mildest answer: Ok, Cancel or No.
MessageResult QtPrompt::show(const Message& message)
{
    // A hidden parent is passed over, since a box centred on it would stand on nothing the user
    // can see.
    const std::unique_ptr<QMessageBox> shown = makeBox(message, parent_ && parent_->isVisible() ? parent_ : nullptr);
    QMessageBox& box = *shown;
    switch (message.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    case QMessageBox::Cancel: return MessageResult::Cancel;
    default: break;
    }
    // Closed some other way: the box's way of saying no.
    switch (message.buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::OkCancel: return MessageResult::Cancel;
    case MessageButtons::YesNo: return MessageResult::No;
    }
    return MessageResult::Cancel;
}

void QtPrompt::notify(const Message& message)
{
    // An older notice under the same caption is closed first, so a repeated message replaces its
    // predecessor instead of piling up.
    withdraw(message.caption);
    // release() gives up ownership because the box deletes itself on closing; a unique_ptr would
    // delete it a second time.
    QMessageBox* box = makeBox(message, parent_ && parent_->isVisible() ? parent_ : nullptr).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setStandardButtons(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    notices_[message.caption] = box;
    box->show();
}

void QtPrompt::withdraw(const std::string& caption)
{
    const auto it = notices_.find(caption);
    if (it == notices_.end())
        return;
    // The pointer is null when the user has already closed the notice and the box is gone; its
    // entry stays in the map until this call.
    if (it->second)
        it->second->close();
    notices_.erase(it);
}

QMessageBox* QtPrompt::Notice(const std::string& caption) const
{
    const auto it = notices_.find(caption);
    // Null both for an unknown caption and for a box that has since been deleted.
    return it == notices_.end() ? nullptr : it->second.data();
}

std::string QtPrompt::input(const std::string& caption, const std::string& label, const std::string& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, captionOrAppName(caption), messageText(label),
                                               QLineEdit::Normal, toQString(initial), &ok);
    // A cancelled input and an accepted empty one both return an empty string, so callers cannot
    // tell them apart.
    return ok ? text.toStdString() : std::string();
}

} // namespace kurvato
