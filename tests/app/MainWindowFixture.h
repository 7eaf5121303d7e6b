#pragma once
// What the tests of the real main window share: a one-station installation
// in a temporary working folder, services that ask no one, and a window
// shown and made the active one.

#include "app/TWGraf.h"
#include "installation/InstallationFixture.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QTest>

#include <string>

namespace kurvato::test {

// Vand.bib naming DATA2013, station file `cfgName` for station STA, and its
// March 2013 rows.
inline void WriteOneStation(TempFolder& folder, const std::string& cfgName, const std::string& marchRows)
{
    folder.write("Vand.bib", joinLines({folder.path() + "DATA2013\\", "", "", "", "", ""}));
    folder.write(cfgName, cfgFile("STA"));
    folder.write("Data2013/STA1303m.dat", marchRows);
}

// Services through `prompt` that open nothing and ask no one: the first
// year, no splash, a 1024 x 768 screen.
inline ViewerServices QuietServices(Prompt& prompt)
{
    ViewerServices services;
    services.prompt = &prompt;
    services.opener = QStringLiteral("true");
    services.yearDialog = [](const std::vector<std::string>&, int) { return 0; };
    services.showSplash = false;
    services.screen = QRect(0, 0, 1024, 768);
    return services;
}

// Shows `window` and waits until it is the active window, asking again
// while it is not (as a user would click it).
inline bool ShowActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    return QTest::qWaitFor([&] {
        if (QApplication::activeWindow() != &window)
            window.activateWindow();
        return QApplication::activeWindow() == &window;
    });
}

} // namespace kurvato::test
