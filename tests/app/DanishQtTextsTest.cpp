/*
 * Checks that Qt's own texts come out in Danish: the buttons of a question raised by the
 * interactive start, a handful of standard dialog texts, and what remains when the catalogue
 * cannot be found. The first test runs the real start, which blocks on a modal box, so a timer
 * chain set up beforehand reads and answers it from inside the box's event loop. The other two
 * install the translation themselves and look texts up directly, without opening a dialog.
 */
#include "app/InteractiveStart.h"
#include "widgets/DanishTranslation.h"

#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kurvato {
namespace {

// Acts on the first message box that opens within `deadline`; the splash
// stands before it for two seconds.
void whenMessageBoxOpens(std::function<void(QMessageBox&)> action, QDeadlineTimer deadline)
{
    // Each shot looks once and, finding no box, hands the action on to a new shot 10 ms later. The
    // lambda is mutable because it moves its captured action out. Once the deadline has passed the
    // chain ends without calling the action.
    QTimer::singleShot(10, [action = std::move(action), deadline]() mutable {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            action(*box);
        else if (!deadline.hasExpired())
            whenMessageBoxOpens(std::move(action), deadline);
    });
}

QString translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

TEST(DanishQtTexts, TheTooManyParametersQuestionHasDanishButtons)
{
    QStringList buttons;
    QString text;
    whenMessageBoxOpens(
        [&](QMessageBox& box) {
            text = box.text();
            // Button texts may carry an & as keyboard mnemonic, which would defeat the exact
            // comparisons below.
            for (QAbstractButton* b : box.buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            // The click closes the box, which lets the blocked runInteractive return.
            box.button(QMessageBox::Cancel)->click();
        },
        QDeadlineTimer(30000));
    char program[] = "kurvato";
    EXPECT_EQ(runInteractive(program, ParseCommandLine({"a", "b", "c"})), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("Afbryd tryk annuller")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Annuller"))) << buttons.join(QLatin1Char('|')).toStdString();
}

TEST(DanishQtTexts, StandardDialogsSpeakDanish)
{
    ASSERT_EQ(installDanishQtTranslation().outcome, QtTranslationLoad::Outcome::Loaded)
        << "qtbase_da.qm is missing: install qt6-translations-l10n";
    EXPECT_EQ(translated("QPlatformTheme", "Cancel"), QStringLiteral("Annuller"));
    // The colour picker, the save dialog with its overwrite question and the
    // print dialog.
    const char* const texts[][2] = {
        {"QColorDialog", "Select Color"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
        {"QFileDialog", "File &name:"},
        {"QPrintDialog", "Print"},
    };
    for (const auto& [context, english] : texts) {
        const QString danish = translated(context, english);
        // translate() hands back the source text when it finds no entry, so a difference proves
        // the catalogue supplied one.
        EXPECT_NE(danish, QString::fromUtf8(english)) << context << ": " << english;
        EXPECT_FALSE(danish.isEmpty()) << context << ": " << english;
    }
}

TEST(DanishQtTexts, AMissingCatalogueKeepsTheProgramGoing)
{
    // A good load comes first, so that the failed one has a translation to leave in place.
    ASSERT_EQ(installDanishQtTranslation().outcome, QtTranslationLoad::Outcome::Loaded);
    test::TempFolder empty;
    const QtTranslationLoad load = installDanishQtTranslation(QString::fromStdString(empty.path()));
    EXPECT_EQ(load.outcome, QtTranslationLoad::Outcome::Missing);
    EXPECT_TRUE(load.file.endsWith(QStringLiteral("qtbase_da.qm")));
    // What was in force stays in force.
    EXPECT_EQ(translated("QPlatformTheme", "Cancel"), QStringLiteral("Annuller"));
}

} // namespace
} // namespace kurvato
