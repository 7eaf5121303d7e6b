/*
 * Converts between the core's byte strings and QString.
 */
#include "platform/widgets/DisplayText.h"

#include <QByteArray>
#include <QStringDecoder>

namespace kurvato {

QString displayText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    QString text = utf8.decode(view);
    // Known only after decode(): byte 0xE6 followed by "b" is an error in UTF-8, and Latin-1 reads
    // it as "æ".
    if (utf8.hasError())
        return QString::fromLatin1(view);
    return text;
}

std::string coreText(const QString& text)
{
    return text.toStdString();
}

} // namespace kurvato
