// kurvato-demo OUTPUT_FOLDER: writes the demo installation into the folder
// (emptying an earlier demo there first). Run the viewer from that folder:
//   cd OUTPUT_FOLDER && ../kurvato                      (interactive)
//   cd OUTPUT_FOLDER && ../kurvato AUTORUN Flowoversigt (batch job)
#include "generator/DemoGenerator.h"

#include <QGuiApplication>

#include <chrono>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::cerr << "Usage: kurvato-demo OUTPUT_FOLDER\n"
                     "Writes a demo measuring system (Fjordby Vand A/S) into OUTPUT_FOLDER, which becomes\n"
                     "the viewer's working folder and installation root. An earlier demo there is\n"
                     "removed first; any other non-empty folder is refused.\n";
        return 2;
    }
    // Only pictures are drawn: no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const auto start = std::chrono::steady_clock::now();
    try {
        const kurvato::demo::DemoReport r = kurvato::demo::generateDemo(argv[1]);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count();
        std::cout << "Demo installation written to " << argv[1] << " in " << ms << " ms:\n"
                  << "  " << r.stations.size() << " stations (" << r.stationsWithoutData.size() << " without data), "
                  << r.dataFiles << " data files, " << r.rows << " rows, " << (r.dataBytes + 512 * 1024) / (1024 * 1024)
                  << " MB\n"
                  << "  " << r.infoPages.size() << " information pages, map Fjordby.bmp, jobs:";
        for (const std::string& job : r.jobs)
            std::cout << ' ' << job;
        std::cout << '\n';
    } catch (const std::exception& e) {
        std::cerr << "kurvato-demo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
