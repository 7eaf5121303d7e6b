// kurvato-demo OUTPUT_FOLDER: writes the demo installation into the folder
// (emptying an earlier demo there first). Run the viewer from that folder:
//   cd OUTPUT_FOLDER && ../kurvato                      (interactive)
//   cd OUTPUT_FOLDER && ../kurvato AUTORUN Flowoversigt (batch job)
// kurvato-demo --logger FOLDER [SECONDS [STATION_ID]]: a station's logger
// goes on writing, one row every SECONDS, until Ctrl-C.
#include "generator/DemoGenerator.h"
#include "generator/DemoLogger.h"

#include <QGuiApplication>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

namespace {

// A signal handler may write this type, and volatile makes the loops below read it afresh at each
// test.
volatile std::sig_atomic_t stopRequested = 0;

// Sets the flag and nothing more, so an append in progress runs to its end before the loop sees
// the request.
void requestStop(int) { stopRequested = 1; }

int runLogger(const std::string& folder, int seconds, const std::string& stationId)
{
    try {
        // Opened before the handlers are installed: an error here goes straight to the catch
        // below, and Ctrl-C still has its default effect until then.
        kurvato::demo::DemoLogger logger(folder, stationId);
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        std::cout << "Appending a row of " << logger.station().baseName << " every " << seconds << " s to "
                  << logger.file() << " (Ctrl-C stops)" << std::endl;
        int rows = 0;
        while (!stopRequested) {
            const std::string row = logger.appendNext();
            // An empty row means nothing more can be appended; leaving before the count keeps it
            // out of the total. This end returns 0, just like a stop by signal.
            if (row.empty()) {
                std::cout << "The year is full." << std::endl;
                break;
            }
            ++rows;
            std::cout << row << std::endl;
            // Short naps, so Ctrl-C stops at once and never within a write.
            for (int tenth = 0; tenth < seconds * 10 && !stopRequested; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::cout << "Stopped after " << rows << " rows." << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kurvato-demo: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && argc <= 5 && std::string(argv[1]) == "--logger") {
        // atoi yields 0 for text that does not start with a number, so such input fails the same
        // test as 0 or a negative value.
        const int seconds = argc >= 4 ? std::atoi(argv[3]) : 3;
        if (seconds < 1) {
            std::cerr << "kurvato-demo: SECONDS must be a whole number of at least 1\n";
            return 2;
        }
        // Returns before any Qt application is created; logger mode does without one.
        return runLogger(argv[2], seconds, argc == 5 ? argv[4] : "");
    }
    // Also catches --logger without a folder or with too many arguments, and any other single
    // argument that starts with a dash.
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::cerr << "Usage: kurvato-demo OUTPUT_FOLDER\n"
                     "       kurvato-demo --logger OUTPUT_FOLDER [SECONDS [STATION_ID]]\n"
                     "Writes a demo measuring system (Fjordby Vand A/S) into OUTPUT_FOLDER, which becomes\n"
                     "the viewer's working folder and installation root. An earlier demo there is\n"
                     "removed first; any other non-empty folder is refused.\n"
                     "With --logger, a station of the demo in OUTPUT_FOLDER goes on logging: its next row\n"
                     "is appended to its current file every SECONDS (3), until Ctrl-C.\n";
        return 2;
    }
    // Only pictures are drawn: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees the program name alone and does not try to read the folder as an option.
    // QGuiApplication keeps a reference to this variable, so it must live as long as app.
    int qtArgc = 1;
    // The platform is chosen during construction, so the variable must be set before this line. A
    // value from the user's environment wins over offscreen.
    QGuiApplication app(qtArgc, argv);

    // A steady clock, so adjusting the system time during the run cannot distort the duration.
    const auto start = std::chrono::steady_clock::now();
    try {
        const kurvato::demo::DemoReport r = kurvato::demo::generateDemo(argv[1]);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count();
        // Half a megabyte is added before the division so that the size rounds to the nearest
        // megabyte instead of down.
        std::cout << "Demo installation written to " << argv[1] << " in " << ms << " ms:\n"
                  << "  " << r.stations.size() << " stations (" << r.stationsWithoutData.size() << " without data), "
                  << r.dataFiles << " data files, " << r.rows << " rows, " << (r.dataBytes + 512 * 1024) / (1024 * 1024)
                  << " MB\n"
                  << "  " << r.infoPages.size() << " information pages, map Fjordby.bmp, jobs:";
        for (const std::string& job : r.jobs)
            std::cout << ' ' << job;
        std::cout << '\n';
    } catch (const std::exception& e) {
        // A failed run returns 1, while wrong arguments return 2, so a calling script can tell
        // them apart.
        std::cerr << "kurvato-demo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
