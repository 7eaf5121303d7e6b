// The colour, save and folder dialogs are Qt's own, in Danish, whatever the
// desktop: run under X with XDG_CURRENT_DESKTOP=GNOME and an English session
// (ctest gui_own_dialogs), Qt would otherwise hand them to GTK.
#include "map/SaveMapDialog.h"
#include "navigation/JpgExport.h"
#include "widgets/ColourPicker.h"
#include "widgets/DanishTranslation.h"
#include "widgets/FolderDialog.h"

#include "support/TempFolder.h"
#include "support/WidgetDriving.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kurvato {
namespace {

// What the open dialog showed of itself.
struct SeenDialog {
    bool seen = false;
    bool onScreen = false;
    QString className;
    std::string buttons; // visible buttons of its button box, sorted, "|" between
};

SeenDialog seeAndCancel(const std::function<void()>& run)
{
    SeenDialog seen;
    test::whenModalOpens<QDialog>(
        [&](QDialog& dialog) {
            seen.seen = true;
            seen.className = QString::fromLatin1(dialog.metaObject()->className());
            // A dialog handed to the desktop stays a hidden stand-in.
            seen.onScreen = dialog.isVisible() && !dialog.testAttribute(Qt::WA_DontShowOnScreen);
            QStringList buttons;
            for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
                for (const QAbstractButton* button : box->buttons())
                    if (button->isVisible())
                        buttons << button->text().remove(QLatin1Char('&'));
            buttons.sort();
            seen.buttons = buttons.join(QLatin1Char('|')).toStdString();
            dialog.reject();
        },
        5000);
    run();
    return seen;
}

TEST(OwnDialogs, ColourSaveAndFolderDialogsAreQtsOwnInDanish)
{
    ASSERT_EQ(installDanishQtTranslation().outcome, QtTranslationLoad::Outcome::Loaded)
        << "qtbase_da.qm is missing: install qt6-translations-l10n";
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        // The case the test is about: this desktop would show its own
        // dialogs where the program does not insist on Qt's.
        QColorDialog plain;
        ASSERT_TRUE(plain.findChildren<QDialogButtonBox*>().isEmpty())
            << "Qt would not use the desktop's colour dialog here: the test needs qt6-gtk-platformtheme "
               "(scripts/install-deps.sh) and XDG_CURRENT_DESKTOP=GNOME";
    }
    test::TempFolder folder;
    QtColourPicker picker;
    const SaveMapRequest map{"Gem kort", folder.path(), "kort"};
    const struct {
        const char* name;
        std::function<void()> run;
        const char* className;
        const char* buttons;
    } cases[] = {
        {"colour", [&] { picker.pick(nullptr, 0); }, "QColorDialog", "Annuller|OK"},
        {"JPEG picture", [&] { RunSaveJpgDialog(nullptr, folder.path(), "graf"); }, "QFileDialog", "Annuller|Gem"},
        {"map picture", [&] { askWithFileDialog(nullptr, map); }, "QFileDialog", "Annuller|Gem"},
        {"installation folder", [&] { ChooseFolder("Vælg mappen", folder.path()); }, "QFileDialog", "Annuller|Vælg"},
    };
    for (const auto& c : cases) {
        const SeenDialog seen = seeAndCancel(c.run);
        ASSERT_TRUE(seen.seen) << c.name << ": no dialog opened";
        EXPECT_EQ(seen.className, QString::fromLatin1(c.className)) << c.name;
        EXPECT_TRUE(seen.onScreen) << c.name << ": the dialog on screen is not Qt's";
        EXPECT_EQ(seen.buttons, c.buttons) << c.name;
    }
}

} // namespace
} // namespace kurvato
