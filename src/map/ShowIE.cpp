#include "map/ShowIE.h"

#include "platform/FileSearch.h"

#include <QFile>

namespace kurvato {

void TShowIE::OpenInfoPage(QWidget*, const std::string& path)
{
    const std::string page = resolvePath(path);
    if (fileExists(page) && opener_ && opener_(QUrl::fromLocalFile(QFile::decodeName(page.c_str()))))
        return;
    prompt_.show({"", kNoInfoPageText, MessageIcon::None, MessageButtons::Ok});
}

} // namespace kurvato
