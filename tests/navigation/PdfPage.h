#pragma once
// Looking at a printed PDF page: rendered with pdftoppm (poppler-utils)
// without smoothing, so thin lines stay whole dark pixels.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <string>

namespace kurvato::test {

// Page 1 of `pdf` at `dpi` in grey; null when pdftoppm is missing or fails.
inline QImage renderPdfPage(const std::string& pdf, int dpi, const std::string& folder)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return {};
    const QString out = QString::fromStdString(folder + "page");
    QProcess::execute(renderer,
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-aa"),
                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QString::fromStdString(pdf), out});
    return QImage(out + QStringLiteral(".png"));
}

// Page 1 of `pdf` at `dpi` in colour (RGB32), pixel for pixel as drawn:
// without smoothing; null when pdftoppm is missing or fails.
inline QImage renderPdfPageInColour(const std::string& pdf, int dpi, const std::string& folder)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        return {};
    const QString out = QString::fromStdString(folder + "page-rgb");
    QProcess::execute(renderer,
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                       QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QString::fromStdString(pdf), out});
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Column x is dark over nine tenths of the rows top..bottom, allowing two
// pixels of rounding to either side.
inline bool darkColumnNear(const QImage& page, int x, int top, int bottom)
{
    for (int dx = -2; dx <= 2; ++dx) {
        const int cx = x + dx;
        if (cx < 0 || cx >= page.width())
            continue;
        int dark = 0;
        for (int y = std::max(0, top); y < std::min(bottom, page.height()); ++y)
            dark += qGray(page.pixel(cx, y)) < 128;
        if (dark > (bottom - top) * 9 / 10)
            return true;
    }
    return false;
}

} // namespace kurvato::test
