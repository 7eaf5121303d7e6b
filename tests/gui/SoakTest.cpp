// A long random session on the real main window with the demo installation:
// clicks, wheel turns, mouse moves, keys and entries on whatever window is
// on top (the main window, the channel dialog, the accumulated-flow, time-axis
// and Y dialogs, message boxes), until the time is up; then every dialog is
// closed. Runs under a real X server and window manager (in-x-session.sh);
// fails on a crash, a sanitizer report, or a session that stops moving.
//
//   KURVATO_SOAK_SEED     replays a session (printed at the start)
//   KURVATO_SOAK_SECONDS  length of the random part (default 10)
//
// The print, save, colour and opener services are scripted, so nothing is
// printed and files are written only below a temporary folder. The map
// ("Kort") is left out: clicking on it opens the desktop's save dialog.
#include "app/TWGraf.h"
#include "stations/TAccFParam.h"
#include "widgets/DanishTranslation.h"

#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

namespace kurvato {
namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t soakSeed()
{
    if (const char* given = std::getenv("KURVATO_SOAK_SEED"))
        return std::strtoull(given, nullptr, 10);
    return std::uint64_t(Clock::now().time_since_epoch().count());
}

int soakSeconds()
{
    const char* given = std::getenv("KURVATO_SOAK_SECONDS");
    return given ? std::max(1, std::atoi(given)) : 10;
}

// Entries as users type them, good and bad.
const std::vector<QString> kEntries = {
    "",    "0",    "2.5",   "-10",   "1e3",    "*2",     "* -0.5",  "/60",   "*0",  "/0",
    "abc", "2*",   "/",     "1,5",   ".",      "1e400",  "-1e308",  "nan",   "inf", "  7 ",
    "100", "-100", "0.001", "99999", "1e-300", "*1e300", "/1e-300", "5.5.5", "--1", "+3",
};

const std::vector<int> kKeys = {Qt::Key_A,      Qt::Key_1,     Qt::Key_Period,    Qt::Key_Minus,  Qt::Key_Asterisk,
                                Qt::Key_Slash,  Qt::Key_Comma, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return,
                                Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Space,     Qt::Key_Left,   Qt::Key_Right,
                                Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,      Qt::Key_End,    Qt::Key_F1};

class RandomColourPicker : public ColourPicker {
public:
    explicit RandomColourPicker(std::mt19937_64& random) : random_(random) {}
    std::optional<Colour> pick(QWidget*, Colour) override
    {
        if (random_() % 4 == 0)
            return std::nullopt;
        return Colour(random_() % 0x1000000);
    }

private:
    std::mt19937_64& random_;
};

class Soak {
public:
    Soak(std::mt19937_64& random, TWGraf& window) : random_(random), window_(window) {}

    // One random action on the window on top, or, once the time is up,
    // one step towards closing the dialogs.
    void step(bool closing)
    {
        ++steps;
        QWidget* modal = QApplication::activeModalWidget();
        if (!closing) {
            QWidget* window = chooseWindow(modal);
            ++actedOn[window->metaObject()->className()];
            act(*window);
        } else if (modal) {
            note(*modal, "closing it");
            closeDialog(*modal);
        } else if (window_.AccFParam().isVisible()) {
            note(window_.AccFParam(), "closing it");
            closeDialog(window_.AccFParam());
        }
    }

    bool dialogOpen() const { return QApplication::activeModalWidget() || window_.AccFParam().isVisible(); }

    std::atomic<long> steps{0};
    std::map<std::string, long> actedOn; // steps per kind of window
    // What the step under way does, for a hang report.
    std::string doing() const
    {
        std::lock_guard lock(doingMutex_);
        return doing_;
    }

private:
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(random_() % n); }

    // The window a user could reach: the modal dialog on top, the
    // accumulated-flow dialog beside the channel dialog, or, with no modal
    // dialog, the main window or one of its open tool windows.
    QWidget* chooseWindow(QWidget* modal)
    {
        std::vector<QWidget*> reachable;
        if (modal) {
            reachable.push_back(modal);
            if (!qobject_cast<QMessageBox*>(modal) && window_.AccFParam().isVisible())
                reachable.push_back(&window_.AccFParam());
        } else {
            reachable.push_back(&window_);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &window_ && w->isVisible() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool))
                    reachable.push_back(w);
        }
        return reachable[below(reachable.size())];
    }

    std::vector<QAbstractButton*> buttonsOf(QWidget& window)
    {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->window() == &window && b->isVisible() && b->isEnabled() && b != window_.Kort)
                buttons.push_back(b);
        return buttons;
    }

    std::vector<QLineEdit*> entriesOf(QWidget& window)
    {
        std::vector<QLineEdit*> entries;
        for (QLineEdit* e : window.findChildren<QLineEdit*>())
            if (e->window() == &window && e->isVisible() && e->isEnabled())
                entries.push_back(e);
        return entries;
    }

    QPoint anywhere(QWidget& w)
    {
        return QPoint(int(below(std::size_t(w.width()))), int(below(std::size_t(w.height()))));
    }

    void act(QWidget& window)
    {
        switch (below(qobject_cast<QMessageBox*>(&window) ? 1 : 9)) {
        case 0: { // a button: station, command, span, OK, "Farve", a check box...
            note(window, "a click on a button");
            const auto buttons = buttonsOf(window);
            if (!buttons.empty()) {
                QAbstractButton* b = buttons[below(buttons.size())];
                note(window, "a click on \"" + b->text().toStdString() + "\"");
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(6, b->width() / 2), b->height() / 2));
            }
            break;
        }
        case 1: { // a click of any button anywhere on the window itself
            note(window, "a click anywhere");
            const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
            QTest::mouseClick(&window, buttons[below(3)], {}, anywhere(window));
            break;
        }
        case 2: { // a wheel turn
            note(window, "a wheel turn");
            const int deltas[] = {120, -120, 240, -240, 15, -15, 1200, -1200};
            const QPoint at = anywhere(window);
            QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, deltas[below(8)]), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&window, &wheel);
            break;
        }
        case 3: // the pointer moves (annotations follow it)
            note(window, "a pointer move");
            QTest::mouseMove(&window, anywhere(window));
            break;
        case 4: { // a key
            note(window, "a key");
            QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
            // Now and then Ctrl+C or Ctrl+S: the graph copied or saved.
            if (below(10) == 0)
                QTest::keyClick(target, below(2) == 0 ? Qt::Key_C : Qt::Key_S, Qt::ControlModifier);
            else
                QTest::keyClick(target, Qt::Key(kKeys[below(kKeys.size())]));
            break;
        }
        case 5: { // an entry typed over
            note(window, "an entry typed over");
            const auto entries = entriesOf(window);
            if (!entries.empty()) {
                QLineEdit* e = entries[below(entries.size())];
                e->selectAll();
                QTest::keyClicks(e, kEntries[below(kEntries.size())]);
            }
            break;
        }
        case 6: // a tool window closed from its title bar
            note(window, "a title-bar close");
            if (&window != &window_)
                window.close();
            break;
        default: // OK, after correcting the entries or not
            note(window, "OK");
            if (&window != &window_)
                closeDialog(window, random_() % 2 == 0);
            break;
        }
    }

    // Ends a dialog the way its user can: OK after clearing refused entries,
    // a message box's own buttons.
    void closeDialog(QWidget& dialog, bool correctEntries = true)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            const auto buttons = box->buttons();
            QTest::mouseClick(buttons[qsizetype(below(std::size_t(buttons.size())))], Qt::LeftButton);
            return;
        }
        if (correctEntries)
            for (QLineEdit* e : entriesOf(dialog))
                e->setText(QStringLiteral("0"));
        for (QAbstractButton* b : buttonsOf(dialog))
            if (b->text() == QStringLiteral("OK")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        dialog.close();
    }

    void note(QWidget& window, const std::string& action)
    {
        std::lock_guard lock(doingMutex_);
        doing_ = action + " on " + window.metaObject()->className();
    }

    std::mt19937_64& random_;
    TWGraf& window_;
    mutable std::mutex doingMutex_;
    std::string doing_ = "nothing yet";
};

TEST(Soak, RandomSessionOnTheDemoEndsCleanly)
{
    const std::uint64_t seed = soakSeed();
    const int seconds = soakSeconds();
    std::printf("soak: KURVATO_SOAK_SEED=%llu KURVATO_SOAK_SECONDS=%d\n", static_cast<unsigned long long>(seed),
                seconds);
    std::fflush(stdout);
    std::mt19937_64 random(seed);

    test::TempFolder folder;
    ASSERT_EQ(
        QProcess::execute(QStringLiteral(KURVATO_DEMO_GENERATOR), {QString::fromStdString(folder.path() + "demo")}), 0);
    test::WorkingFolder here(folder.path() + "demo");
    installDanishQtTranslation();

    RandomColourPicker picker(random);
    ViewerServices services;
    services.colourPicker = &picker;
    services.opener = QStringLiteral("false"); // no program for the pages
    services.showSplash = false;
    services.yearDialog = [&](const std::vector<std::string>& years, int) { return int(random() % years.size()); };
    services.navigation.printDialog = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.path() + "print.pdf"));
        return random() % 2 == 0;
    };
    services.navigation.saveJpgDialog = [&](QWidget*, const std::string&,
                                            const std::string&) -> std::optional<std::string> {
        if (random() % 2 == 0)
            return std::nullopt;
        return folder.path() + "graf" + std::to_string(random() % 3) + ".jpg";
    };

    services.navigation.savePictureDialog = [&](QWidget*, const std::string&,
                                                const std::string&) -> std::optional<ChosenPictureFile> {
        if (random() % 2 == 0)
            return std::nullopt;
        const char* const names[] = {"graf.png", "graf.pdf", "graf.svg", "graf"};
        return ChosenPictureFile{folder.path() + names[random() % 4], PictureFormat(random() % 3)};
    };

    TWGraf window(services);
    ASSERT_TRUE(window.FormCreate({}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));

    Soak soak(random, window);
    std::atomic<bool> finished{false};
    const pthread_t mainThread = pthread_self();
    std::thread watchdog([&] {
        long last = -1;
        auto lastMove = Clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = soak.steps;
            if (now != last) {
                last = now;
                lastMove = Clock::now();
            } else if (Clock::now() - lastMove > std::chrono::seconds(60)) {
                std::fprintf(stderr,
                             "soak: no step for 60 s (hang) in step %ld, %s; replay with KURVATO_SOAK_SEED=%llu\n", now,
                             soak.doing().c_str(), static_cast<unsigned long long>(seed));
                // The abort is raised on the stuck thread, so a sanitizer
                // build (handle_abort=1) prints where it stands.
                pthread_kill(mainThread, SIGABRT);
                std::this_thread::sleep_for(std::chrono::seconds(10));
                std::abort();
            }
        }
    });

    // Every step first schedules the next, so steps go on inside the modal
    // loops that a step opens.
    QEventLoop loop;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    long closingSteps = 0;
    bool gaveUp = false;
    bool sessionOver = false;
    // The steps go on until the session's own loop has returned: quitting
    // it waits for every dialog loop opened inside it to unwind, and the code
    // that opened a dialog may open another one on its way out.
    std::function<void()> next = [&] {
        if (sessionOver)
            return;
        QTimer::singleShot(0, &window, next);
        const bool closing = Clock::now() >= end;
        if (closing && !soak.dialogOpen()) {
            loop.quit();
            return;
        }
        if (closing && ++closingSteps > 1000 && !gaveUp) {
            ADD_FAILURE() << "the dialogs did not close; replay with KURVATO_SOAK_SEED=" << seed;
            gaveUp = true;
        }
        if (gaveUp) {
            loop.quit();
            return;
        }
        soak.step(closing);
    };
    QTimer::singleShot(0, &window, next);
    loop.exec();
    sessionOver = true;
    finished = true;
    watchdog.join();

    std::printf("soak: %ld steps\n", long(soak.steps));
    for (const auto& [kind, count] : soak.actedOn)
        std::printf("soak:   %ld on %s\n", count, kind.c_str());
    EXPECT_GT(soak.steps, 100);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace kurvato
