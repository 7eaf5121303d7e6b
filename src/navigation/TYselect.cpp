/*
 * Lets the user type a new top and bottom for the Y axis. ShowRange fills the two entries and
 * brings the dialog forward; Button1Click passes the typed texts to CheckYRange and either shows
 * the rejection through the prompt or writes both limits to the viewer state, redraws and hides.
 * The state and the prompt are held by reference, so both must outlive the dialog.
 */
#include "navigation/TYselect.h"

#include "model/YRangeEntry.h"
#include "platform/QtText.h"
#include "widgets/DialogFont.h"
#include "widgets/KeepPlace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kurvato {

TYselect::TYselect(ViewerState& state, Prompt& prompt, std::function<void()> redraw, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      state_(state), prompt_(prompt), redraw_(std::move(redraw))
{
    setObjectName(QStringLiteral("Yselect"));
    setWindowTitle(toQString("Vælg værdier på Y-aksen"));
    setFont(dialogFont());
    setModal(false);
    // 221 x 145 would cut the title beside a window manager's icon and
    // buttons: wider by what the title needs, the controls where they were.
    setFixedSize(266, 145);
    keepPlaceWhenShownAgain(*this);

    Label1 = new QLabel(QStringLiteral("Y MAX"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(10, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(60, 16, 73, 21);
    Label2 = new QLabel(QStringLiteral("Y MIN"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(10, 50);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(60, 46, 73, 21);
    // In a QDialog a push button is auto-default, so Enter in either entry also presses OK.
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(60, 108, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TYselect::Button1Click);
}

void TYselect::ShowRange(const std::string& top, const std::string& bottom)
{
    Edit1->setText(toQString(top));
    Edit2->setText(toQString(bottom));
    show();
    // show() does nothing for a dialog that is already visible, so raise() brings it out from
    // behind other windows.
    raise();
}

void TYselect::Button1Click()
{
    const YRangeAnswer answer = CheckYRange(Edit1->text().toStdString(), Edit2->text().toStdString());
    if (answer.rejection) {
        // The range stands as it was; the entries stay as typed.
        prompt_.show(*answer.rejection);
        return;
    }
    // Both limits are stored before the redraw so that it can see the new range. redraw_ must hold
    // a callable: calling an empty std::function throws.
    state_.YMax = answer.top;
    state_.YMin = answer.bottom;
    redraw_();
    hide();
}

} // namespace kurvato
