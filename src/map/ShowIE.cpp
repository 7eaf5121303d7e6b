/*
 * Resolves the page path, hands an existing file to the desktop opener and shows the same message
 * when the page is missing or the opener's later answer is a failure.
 */
#include "map/ShowIE.h"

#include "platform/FileSearch.h"

#include <QFile>

namespace kurvato {

void TShowIE::OpenInfoPage(QWidget*, const std::string& path)
{
    const std::string page = resolvePath(path);
    if (!fileExists(page) || openerProgram_.isEmpty()) {
        tellNoPage();
        return;
    }
    ++pending_;
    openWithDesktop(openerProgram_, QFile::decodeName(page.c_str()), &alive_, [this](bool opened) {
        --pending_;
        if (!opened)
            tellNoPage();
    });
}

void TShowIE::tellNoPage()
{
    prompt_.show({"", kNoInfoPageText, MessageIcon::None, MessageButtons::Ok});
}

} // namespace kurvato
