#include "map/TShowIE.h"

#include "platform/FileSearch.h"

#include <QFile>
#include <QFileInfo>

namespace kurvato {

void TShowIE::OpenInfoPage(QWidget*, const std::string& path)
{
    const std::string page = resolvePath(path);
    if (!fileExists(page) || openerProgram_.isEmpty()) {
        tellNoPage();
        return;
    }
    ++pending_;
    // Absolute, so that the opener never takes a name beginning with "-"
    // for an option.
    const QString absolute = QFileInfo(QFile::decodeName(page.c_str())).absoluteFilePath();
    openWithDesktop(openerProgram_, absolute, &alive_, [this](bool opened) {
        --pending_;
        if (!opened)
            tellNoPage();
    });
}

void TShowIE::tellNoPage() { prompt_.show({"", kNoInfoPageText, MessageIcon::None, MessageButtons::Ok}); }

} // namespace kurvato
