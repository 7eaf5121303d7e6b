/*
 * Asks the user to pick one entry from a list, either a measuring system or a year. Each public
 * function builds its dialog on the stack, and a shared helper fills the list, blocks in exec()
 * and reads the row back before the dialog is destroyed. Nothing is kept from one question to the
 * next.
 */
#include "app/ChoiceDialogs.h"

#include "platform/ProgramInfo.h"
#include "platform/QtText.h"
#include "widgets/DialogFont.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kurvato {

// List and OK get no geometry here; each derived constructor has to place them. Both are children
// of the dialog, so Qt deletes them with it.
ListChoiceDialog::ListChoiceDialog(QWidget* parent) : OkOnlyDialog(parent)
{
    setFont(dialogFont());
    List = new QListWidget(this);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &ListChoiceDialog::OKClick);
}

void ListChoiceDialog::Fill(const std::vector<std::string>& entries, int selected)
{
    List->clear();
    for (const std::string& e : entries)
        List->addItem(toQString(e));
    // An index outside the list, such as -1, selects no row; Chosen() then gives 0 unless the user
    // picks one.
    if (selected >= 0 && selected < List->count())
        List->setCurrentRow(selected);
}

int ListChoiceDialog::Chosen() const
{
    const auto items = List->selectedItems();
    // An empty list gives 0 as well, so the result is a valid index only when there were entries.
    return items.isEmpty() ? 0 : List->row(items.front());
}

void ListChoiceDialog::OKClick() { closeByOk(); }

TSysValg::TSysValg(QWidget* parent) : ListChoiceDialog(parent)
{
    setObjectName(QStringLiteral("SysValg"));
    setWindowTitle(QStringLiteral(" Valg af målesystem "));
    // The widths add up by hand: 16 + 228 + 16 = 260. A new width means moving the list, the
    // labels and OK too.
    setFixedSize(260, 250);
    auto* label = new QLabel(QStringLiteral("Vælg system"), this);
    label->setGeometry(16, 8, 228, 16);
    List->setObjectName(QStringLiteral("SysList"));
    List->setGeometry(16, 28, 228, 140);
    auto* maker = new QLabel(
        QString::fromUtf8(kMakerWebAddress) + QStringLiteral("\n") + QString::fromUtf8(kAuthorMark), this);
    maker->setGeometry(16, 174, 228, 32);
    OK->setGeometry(92, 214, 75, 25);
    centreOnScreen(*this);
}

TVaelgAar::TVaelgAar(QWidget* parent) : ListChoiceDialog(parent)
{
    setObjectName(QStringLiteral("VaelgAar"));
    setWindowTitle(QStringLiteral("         Vælg årstal"));
    // Wide enough for the title beside a window manager's icon and three
    // title-bar buttons.
    setFixedSize(220, 220);
    List->setObjectName(QStringLiteral("List_Aar"));
    List->setGeometry(16, 12, 188, 160);
    OK->setGeometry(72, 184, 75, 25);
    centreOnScreen(*this);
}

namespace {

int runChoice(ListChoiceDialog& dialog, const std::vector<std::string>& entries, int selected)
{
    dialog.Fill(entries, selected);
    // The result of exec() is not used; the selection alone decides the answer.
    dialog.exec();
    return dialog.Chosen();
}

} // namespace

int ChooseSystemWithDialog(const std::vector<std::string>& entries, int selected)
{
    TSysValg dialog;
    return runChoice(dialog, entries, selected);
}

int ChooseYearWithDialog(const std::vector<std::string>& entries, int selected)
{
    TVaelgAar dialog;
    return runChoice(dialog, entries, selected);
}

} // namespace kurvato
