#pragma once
// TShowIE opens a station's information page with the desktop's program
// for it. One instance lives as long as the main window.

#include "platform/Prompt.h"
#include "platform/widgets/DesktopOpener.h"

#include <string>

class QWidget;

namespace kurvato {

inline constexpr const char* kNoInfoPageText = "Der findes ingen yderligere informationer for målestationen";

class TShowIE {
public:
    explicit TShowIE(Prompt& prompt, DesktopOpener opener = openWithDesktop)
        : prompt_(prompt), opener_(std::move(opener))
    {
    }

    // Opens the page at `path` (letter case ignored), or tells the user that
    // there is none. `owner` is the window asking; messages belong to the
    // prompt, which knows its own parent.
    void OpenInfoPage(QWidget* owner, const std::string& path);

private:
    Prompt& prompt_;
    DesktopOpener opener_;
};

} // namespace kurvato
