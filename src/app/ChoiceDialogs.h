#pragma once
// The system dialog TSysValg and the year dialog TVaelgAar: a list and OK,
// shown only when there is a choice, left only through OK.

#include "installation/Discovery.h"
#include "widgets/OkOnlyDialog.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace kurvato {

// A list with one entry selected and OK, which takes the selection.
class ListChoiceDialog : public OkOnlyDialog {
    Q_OBJECT
public:
    void Fill(const std::vector<std::string>& entries, int selected);
    // The entry chosen (the first when none is selected).
    int Chosen() const;

    QListWidget* List = nullptr;
    QPushButton* OK = nullptr;

public Q_SLOTS:
    void OKClick();

protected:
    explicit ListChoiceDialog(QWidget* parent);
};

class TSysValg : public ListChoiceDialog {
    Q_OBJECT
public:
    explicit TSysValg(QWidget* parent = nullptr); // the list is "SysList"
};

class TVaelgAar : public ListChoiceDialog {
    Q_OBJECT
public:
    explicit TVaelgAar(QWidget* parent = nullptr); // the list is "List_Aar"
};

// Shows the dialog modally with the entries and returns the index chosen.
int ChooseSystemWithDialog(const std::vector<std::string>& entries, int selected);
int ChooseYearWithDialog(const std::vector<std::string>& entries, int selected);

} // namespace kurvato
