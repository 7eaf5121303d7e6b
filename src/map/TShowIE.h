#pragma once
// TShowIE opens a station's information page with the desktop's program
// for it. One instance lives as long as the main window.

#include "platform/Prompt.h"
#include "widgets/DesktopOpener.h"

#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace kurvato {

inline constexpr const char* kNoInfoPageText = "Der findes ingen yderligere informationer for målestationen";

class TShowIE {
public:
    explicit TShowIE(Prompt& prompt, QString openerProgram = QString::fromLatin1(kDesktopOpenerProgram))
        : prompt_(prompt), openerProgram_(std::move(openerProgram))
    {
    }

    // Opens the page at `path` (letter case ignored), or tells the user that
    // there is none. Returns at once: when the desktop has no program for
    // the page, the message comes once the opener has said so. `owner` is
    // the window asking; messages belong to the prompt, which knows its own
    // parent.
    void OpenInfoPage(QWidget* owner, const std::string& path);

    // Openers started and not yet heard from.
    int PendingOpeners() const { return pending_; }

private:
    void tellNoPage();

    Prompt& prompt_;
    QString openerProgram_;
    int pending_ = 0;
    // Answers of openers still running are dropped once this is gone.
    QObject alive_;
};

} // namespace kurvato
