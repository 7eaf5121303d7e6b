/*
 * Builds the landscape once in the constructor as painter paths and point lists in picture pixels,
 * and paints it in layers in render(). The coast, fjord, lakes and towns come from fixed formulas
 * and coordinates with no random numbers, so the shapes are the same each time. isLand asks the
 * same paths that are painted, so its answer matches the picture. MapFrame is independent of the
 * drawing: it turns pixels into packed-degree texts and, in viewerPosition, turns such texts back
 * into pixels. In pixels y grows downwards, while latitude grows upwards.
 */
#include "generator/DemoMap.h"

#include "writer/InstallationWriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <charconv>
#include <cmath>

namespace kurvato::demo {

namespace {

constexpr double kPi = 3.141592653589793;
// Held as double so that divisions by the picture size are not integer divisions.
constexpr double kW = MapFrame::kWidth, kH = MapFrame::kHeight;

// ------------------------------------------------------------ geometry

// The north coast: y of the shore line at x (sea above it).
double coastY(double x)
{
    // Three sine waves of falling size around y = 130 make the ragged shore. The two bell curves
    // act locally: one lifts the shore by 60 pixels at x = 700, the other lowers it by 35 at x =
    // 290.
    return 130.0 + 22.0 * std::sin(x / 85.0 + 0.5) + 9.0 * std::sin(x / 31.0 + 2.0) + 4.0 * std::sin(x / 13.0)
           - 60.0 * std::exp(-std::pow((x - 700.0) / 55.0, 2))  // the headland at Sandvig
           + 35.0 * std::exp(-std::pow((x - 290.0) / 80.0, 2)); // the bay at Nørrestrand
}

constexpr double kFjordEnd = 515.0;
double fjordCentre(double x) { return 425.0 + 18.0 * std::sin(x / 75.0 + 1.0) + 0.04 * x; }
double fjordHalfWidth(double x)
{
    // f falls from 1 at the left edge to 0 at kFjordEnd. Without the lower limit a larger x would
    // raise a negative number to the power 0.7, which gives NaN. The half width is 49 pixels at x
    // = 0 and 3 at the inner end.
    const double f = std::max(0.0, 1.0 - x / kFjordEnd);
    return 46.0 * std::pow(f, 0.7) + 3.0 + 5.0 * std::sin(x / 23.0) * f;
}

// A blob around `c`: a circle of radius r with a wavy rim.
QPainterPath blob(QPointF c, double rx, double ry, double phase, double rotation = 0.0)
{
    QPolygonF poly;
    for (int k = 0; k < 72; ++k) {
        const double t = 2 * kPi * k / 72.0;
        // The waves go round a whole number of times (3 and 5), so the rim closes without a jump.
        // The radius varies by at most 21 %, which matters when a shape must stay clear of its
        // neighbours.
        const double wob = 1.0 + 0.14 * std::sin(3 * t + phase) + 0.07 * std::sin(5 * t + 2 * phase);
        const double x = rx * wob * std::cos(t), y = ry * wob * std::sin(t);
        // Since y points down, a positive rotation, in radians, turns the shape clockwise on the
        // picture.
        poly << QPointF(c.x() + x * std::cos(rotation) - y * std::sin(rotation),
                        c.y() + x * std::sin(rotation) + y * std::cos(rotation));
    }
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

// A smooth path through the points (quadratic curves between midpoints).
QPainterPath smoothPath(const std::vector<QPointF>& pts)
{
    // Needs at least one point, as front() of an empty vector is undefined. Two points give a
    // straight line, because a curve needs a control point between its ends.
    QPainterPath p(pts.front());
    if (pts.size() == 2) {
        p.lineTo(pts[1]);
        return p;
    }
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const QPointF mid = (pts[i] + pts[i + 1]) / 2.0;
        // Inner points are control points, so the curve bends towards them without passing through
        // them; only the first and last points are met exactly. With A, B, C, D the first curve
        // runs from A to the middle of BC, the second from there to D.
        p.quadTo(pts[i], i + 2 == pts.size() ? pts[i + 1] : mid);
    }
    return p;
}

// The viewer's ParseCoordinate and DmsToDegrees.
double parseCoordinate(const std::string& text)
{
    // The last character is the hemisphere letter and all before it must be one number, otherwise
    // the result is 0. East and south come out negative, so "11.3000E" gives -11.3, still in
    // packed form.
    if (text.empty())
        return 0.0;
    const char letter = text.back();
    const std::string number = text.substr(0, text.size() - 1);
    double v = 0.0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), v);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size())
        return 0.0;
    return letter == 'E' || letter == 'S' ? -v : v;
}

QFont mapFont(double pixels, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the text the same whatever resolution the image states.
    // Fractions are cut off.
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text with a light halo so that it stays readable on any background.
void haloText(QPainter& p, QPointF topLeft, const QString& text, const QFont& font, QColor colour,
              QColor halo = QColor(255, 255, 255, 220), double rotation = 0.0)
{
    // The text is turned into an outline so that it can be stroked as well as filled. Adding the
    // ascent makes topLeft the upper left corner instead of the baseline, and it is also the point
    // the text turns about.
    QPainterPath path;
    const QFontMetricsF fm(font);
    path.addText(0, fm.ascent(), font, text);
    p.save();
    p.translate(topLeft);
    p.rotate(rotation);
    p.setBrush(Qt::NoBrush);
    // The stroke must come before the fill, since its inner half would otherwise cover the
    // letters. About 1.5 pixels of halo remain outside them.
    p.setPen(QPen(halo, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

} // namespace

// ------------------------------------------------------------ frame

std::string MapFrame::boundsLine()
{
    MapBounds b;
    b.top = formatPackedDegrees(kTop, 'N', 'S');
    b.bottom = formatPackedDegrees(kBottom, 'N', 'S');
    // Longitudes east of Greenwich: the number with the letter E.
    b.left = formatPackedDegrees(-kLeft, 'W', 'E');
    b.right = formatPackedDegrees(-kRight, 'W', 'E');
    b.comment = " kortets kanter: top, venstre, bund, højre (D.MMSS)";
    return b.line();
}

std::string MapFrame::latitudeText(QPointF p)
{
    // A straight interpolation between the edges: y = 340 is halfway, 55°55', which in packed form
    // is 55.5500N.
    return formatPackedDegrees(kTop - p.y() / kH * (kTop - kBottom), 'N', 'S');
}

std::string MapFrame::longitudeText(QPointF p)
{
    // The sign is turned because west counts as positive in the texts. For example, x = 480 is
    // 11°55' east and is passed on as a negative value, which takes the letter E.
    return formatPackedDegrees(-(kLeft + p.x() / kW * (kRight - kLeft)), 'W', 'E');
}

QPoint MapFrame::viewerPosition(const std::string& latitude, const std::string& longitude)
{
    // The edges also go through text and back, so that they get the same rounding as the bounds
    // line in the system file. Using kTop and the others directly could shift the result by a
    // pixel.
    const double top = packedToDegrees(parseCoordinate(formatPackedDegrees(kTop, 'N', 'S')));
    const double bottom = packedToDegrees(parseCoordinate(formatPackedDegrees(kBottom, 'N', 'S')));
    const double left = packedToDegrees(parseCoordinate(formatPackedDegrees(-kLeft, 'W', 'E')));
    const double right = packedToDegrees(parseCoordinate(formatPackedDegrees(-kRight, 'W', 'E')));
    const double perDegreeY = kH / (top - bottom);
    // West is positive here, so left (-11.5) is greater than right (-12.33) and the scale is
    // positive, 1152 pixels per degree. A second of longitude is 0.32 pixels and one of latitude
    // 0.57, so texts in whole seconds still find the pixel closely.
    const double perDegreeX = kW / (left - right);
    // Going east makes the difference negative, hence the minus sign: 11°55' E gives -0.4167 ×
    // 1152 = -480 and so x = 480. A text that cannot be parsed counts as 0 degrees and lands far
    // outside the picture.
    const double x = -std::nearbyint((packedToDegrees(parseCoordinate(longitude)) - left) * perDegreeX);
    const double y = -std::nearbyint((packedToDegrees(parseCoordinate(latitude)) - top) * perDegreeY);
    return QPoint(int(x), int(y));
}

// ------------------------------------------------------------ the map

DemoMap::DemoMap()
{
    // Land: everything below the coast, less the fjord, plus the islands.
    QPolygonF coast;
    // The outline runs 20 pixels past the picture on the left, right and bottom, so that the shore
    // strokes along those artificial edges stay out of sight.
    coast << QPointF(-20, coastY(-20));
    for (double x = -20; x <= kW + 20; x += 4)
        coast << QPointF(x, coastY(x));
    coast << QPointF(kW + 20, kH + 20) << QPointF(-20, kH + 20);
    QPainterPath mainland;
    mainland.addPolygon(coast);
    mainland.closeSubpath();

    QPolygonF fjord;
    // The upper shore is followed inwards and the lower one back out, which makes a single outline
    // that does not cross itself.
    for (double x = -20; x <= kFjordEnd; x += 4)
        fjord << QPointF(x, fjordCentre(x) - fjordHalfWidth(x));
    for (double x = kFjordEnd; x >= -20; x -= 4)
        fjord << QPointF(x, fjordCentre(x) + fjordHalfWidth(x));
    QPainterPath fjordPath;
    fjordPath.addPolygon(fjord);
    fjordPath.closeSubpath();
    // The fjord is still 6 pixels wide where the formula stops; this small blob rounds off the
    // blunt end.
    fjordPath = fjordPath.united(blob(QPointF(kFjordEnd, fjordCentre(kFjordEnd)), 6, 5, 0));

    // The fjord must be cut out before the islands are added, or the cut would remove the island
    // that lies in it.
    land_ = mainland.subtracted(fjordPath);
    land_ = land_.united(blob(QPointF(172, 433), 19, 7, 1.0, -0.1)); // Fuglø, in the fjord
    land_ = land_.united(blob(QPointF(600, 42), 34, 13, 2.0, 0.15)); // Hesselholm, out at sea
    land_.setFillRule(Qt::WindingFill);

    // Lakes are not cut out of land_. They are painted over it, and isLand tests them separately.
    lakes_.push_back({QStringLiteral("Langsø"), blob(QPointF(350, 590), 52, 13, 0.7, -0.25), QPointF(322, 612)});
    lakes_.push_back({QStringLiteral("Skovsø"), blob(QPointF(865, 525), 24, 20, 2.2), QPointF(842, 550)});
    lakes_.push_back({QStringLiteral("Mosesø"), blob(QPointF(520, 262), 13, 10, 4.0), QPointF(536, 252)});

    forest_ = blob(QPointF(705, 240), 70, 40, 0.3, 0.2)
                  .united(blob(QPointF(110, 300), 55, 38, 1.7))
                  .united(blob(QPointF(420, 640), 45, 25, 2.9, 0.1));

    towns_ = {
        {QStringLiteral("Fjordby"), QPointF(578, 440), 52, QPointF(640, 436), true},
        {QStringLiteral("Nørrestrand"), QPointF(258, 210), 32, QPointF(172, 154), true},
        {QStringLiteral("Sandvig"), QPointF(705, 118), 27, QPointF(754, 88), true},
        {QStringLiteral("Østerlev"), QPointF(842, 342), 33, QPointF(858, 256), true},
        {QStringLiteral("Søndervang"), QPointF(565, 612), 30, QPointF(600, 648), true},
        {QStringLiteral("Vestermark"), QPointF(150, 560), 33, QPointF(40, 616), true},
        {QStringLiteral("Skovbrynet"), QPointF(622, 302), 15, QPointF(560, 268), false},
        {QStringLiteral("Bakken"), QPointF(252, 332), 13, QPointF(200, 352), false},
    };

    // Roads. The coast road keeps its distance from the shore.
    std::vector<QPointF> coastRoad;
    // y is the greater of 28 pixels below the shore and 150, so the road stays inland also where
    // the headland pushes the shore up. The loop ends at x = 698, and the point added after it
    // takes the road to the centre of Sandvig.
    for (double x = 258; x <= 700; x += 40)
        coastRoad.emplace_back(x, std::max(coastY(x) + 28.0, 150.0));
    coastRoad.emplace_back(705, 118);
    // Roads meet because they repeat the same points, mostly town centres; a town that is moved
    // needs its road points moved too. Points such as x = -10 and x = 970 let a road run off the
    // picture.
    roads_ = {
        {{{-10, 585}, {150, 560}, {265, 522}, {380, 505}, {470, 492}, {578, 440}, {690, 395}, {842, 342}, {970, 318}},
         true},
        {{{705, 118}, {665, 215}, {622, 302}, {598, 370}, {578, 440}, {562, 530}, {565, 612}, {548, 690}}, true},
        {coastRoad, false},
        {{{258, 210}, {372, 250}, {500, 290}, {622, 302}}, false},
        {{{258, 210}, {250, 332}, {380, 372}, {528, 400}}, false},
        {{{150, 560}, {118, 680}}, false},
        {{{842, 342}, {880, 450}, {830, 600}, {680, 640}, {565, 612}}, false},
        {{{622, 302}, {842, 342}}, false},
        {{{250, 332}, {150, 300}, {60, 330}, {-10, 340}}, false},
    };
}

bool DemoMap::isLand(QPointF p) const
{
    if (!land_.contains(p))
        return false;
    for (const Water& lake : lakes_)
        if (lake.shape.contains(p))
            return false;
    return true;
}

namespace {

// The title box in the top left corner.
void drawTitle(QPainter& p)
{
    p.setPen(QPen(QColor(120, 120, 120), 1.0));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(QRectF(10, 10, 262, 50), 4, 4);
    p.setPen(QColor(30, 60, 100));
    p.setFont(mapFont(17, true));
    p.drawText(QPointF(20, 32), QStringLiteral("Fjordby Vand A/S"));
    p.setFont(mapFont(11));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QPointF(20, 50), QStringLiteral("Målestationer for drikkevand og spildevand"));
}

// The scale bar: 5 km at this latitude.
void drawScaleBar(QPainter& p)
{
    // A degree of longitude shrinks with the cosine of the latitude: at 55.92° it is about 62.4
    // km. The picture is 0.833 degrees or 52 km wide, which gives about 18.5 pixels per km and a
    // bar of some 92 pixels.
    const double kmPerDegreeX = 111.32 * std::cos((MapFrame::kTop + MapFrame::kBottom) / 2 * kPi / 180.0);
    const double pxPerKm = kW / ((MapFrame::kRight - MapFrame::kLeft) * kmPerDegreeX);
    const QPointF s0(770, 652);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    // Four blocks of 1.25 km, dark and white in turn, so the label 2,5 stands at the border
    // between the second and third.
    for (int k = 0; k < 4; ++k) {
        p.setBrush(k % 2 ? QColor(255, 255, 255) : QColor(40, 40, 40));
        p.drawRect(QRectF(s0.x() + k * 1.25 * pxPerKm, s0.y(), 1.25 * pxPerKm, 6));
    }
    p.setFont(mapFont(11));
    p.drawText(QPointF(s0.x() - 3, s0.y() - 4), QStringLiteral("0"));
    p.drawText(QPointF(s0.x() + 2.5 * pxPerKm - 9, s0.y() - 4), QStringLiteral("2,5"));
    p.drawText(QPointF(s0.x() + 5 * pxPerKm - 4, s0.y() - 4), QStringLiteral("5 km"));
}

void drawNorthArrow(QPainter& p)
{
    const QPointF n0(925, 600);
    QPolygonF arrow;
    // The third point lies higher than the two lower corners and gives the arrow its notch. It
    // points straight up because the frame has no rotation.
    arrow << QPointF(n0.x(), n0.y() - 26) << QPointF(n0.x() + 9, n0.y() + 8) << QPointF(n0.x(), n0.y() + 2)
          << QPointF(n0.x() - 9, n0.y() + 8);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(arrow);
    p.setFont(mapFont(13, true));
    p.drawText(QPointF(n0.x() - 5, n0.y() + 24), QStringLiteral("N"));
}

// Graticule ticks along the edges, every 5' of latitude and 10' of longitude.
void drawGraticule(QPainter& p)
{
    p.setFont(mapFont(10));
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    // Minutes count from 55°, so 60 stands for 56°00' and needs its own label. The ticks fall at y
    // = 510, 340 and 170.
    for (int minutes = 50; minutes <= 60; minutes += 5) {
        const double lat = 55.0 + minutes / 60.0;
        const double y = (MapFrame::kTop - lat) / (MapFrame::kTop - MapFrame::kBottom) * kH;
        p.drawLine(QPointF(0, y), QPointF(8, y));
        p.drawLine(QPointF(kW - 8, y), QPointF(kW, y));
        const QString text = minutes == 60 ? QStringLiteral("56°00' N") : QStringLiteral("55°%1' N").arg(minutes);
        haloText(p, QPointF(kW - 58, y + 2), text, mapFont(10), QColor(70, 70, 70));
    }
    // Minutes count from 11° and run past 60: 70 is written as 12°10', and 60 as 12°00' thanks to
    // the padding to two digits.
    for (int minutes = 40; minutes <= 70; minutes += 10) {
        const double lon = 11.0 + minutes / 60.0;
        const double x = (lon - MapFrame::kLeft) / (MapFrame::kRight - MapFrame::kLeft) * kW;
        p.drawLine(QPointF(x, kH - 8), QPointF(x, kH));
        p.drawLine(QPointF(x, 0), QPointF(x, 8));
        const QString text = minutes < 60 ? QStringLiteral("11°%1' Ø").arg(minutes)
                                          : QStringLiteral("12°%1' Ø").arg(minutes - 60, 2, 10, QLatin1Char('0'));
        haloText(p, QPointF(x + 3, kH - 20), text, mapFont(10), QColor(70, 70, 70));
    }
}

} // namespace

// Shallow water along every shore, then the land with its fields, forests,
// lakes and towns.
void DemoMap::drawLand(QPainter& p) const
{
    const QColor sea(156, 195, 230), shallow(186, 214, 240), shore(205, 226, 245);
    const QColor landColour(239, 241, 222), forestColour(203, 225, 180), townColour(236, 219, 203);
    const QColor coastLine(84, 122, 163);
    p.setBrush(Qt::NoBrush);
    // A stroke lies half inside and half outside its path, and the land fill drawn last covers the
    // inner half. What remains at sea is 11 pixels of shallow water with a brighter band of 4.5
    // pixels next to the shore. The wider stroke must come first.
    p.setPen(QPen(shallow, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(land_);
    p.setPen(QPen(shore, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(land_);
    p.setPen(QPen(coastLine, 1.3));
    p.setBrush(landColour);
    p.drawPath(land_);

    // Fields: a faint pattern of strips on the land.
    p.save();
    // The clip keeps the strips off the water. The surrounding save and restore end it, so that
    // later layers are not clipped.
    p.setClipPath(land_);
    p.setPen(QPen(QColor(226, 231, 205), 1.0));
    // Each strip leans 300 pixels to the right on its way down, so the lines must start well left
    // of the picture to fill its lower left corner.
    for (int k = -40; k < 60; ++k) {
        const double x0 = k * 26.0;
        p.drawLine(QPointF(x0, 0), QPointF(x0 + 300, kH));
    }
    p.restore();

    p.setPen(QPen(QColor(150, 180, 120), 1.0));
    p.setBrush(forestColour);
    // The forest blobs are placed freely and may reach over the shore; only the part on land is
    // painted.
    p.drawPath(forest_.intersected(land_));

    for (const Water& lake : lakes_) {
        p.setPen(QPen(coastLine, 1.2));
        p.setBrush(sea);
        p.drawPath(lake.shape);
    }

    for (const Town& t : towns_) {
        p.setPen(QPen(QColor(201, 179, 156), 1.0));
        p.setBrush(townColour);
        // The phase comes from the town's x, which gives each town its own outline but the same
        // one on every run. The intersection keeps coastal towns from spreading into the sea.
        p.drawPath(blob(t.centre, t.radius, t.radius * 0.8, t.centre.x() / 37.0).intersected(land_));
    }
}

// Roads: casing first, then the fill, minor roads below major ones; route
// numbers on the major roads.
void DemoMap::drawRoads(QPainter& p) const
{
    // Two passes over the same list let major roads cover minor ones at crossings, whatever their
    // order in roads_.
    for (bool major : {false, true}) {
        for (const Road& r : roads_) {
            if (r.major != major)
                continue;
            const QPainterPath path = smoothPath(r.points);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(major ? QColor(176, 128, 40) : QColor(160, 160, 160), major ? 6.0 : 4.2, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            p.setPen(QPen(major ? QColor(247, 201, 72) : QColor(255, 255, 255), major ? 4.0 : 2.4, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        }
    }
    // Route numbers on the major roads.
    auto shield = [&](QPointF c, const QString& number) {
        const QFont f = mapFont(11, true);
        p.setFont(f);
        const QRectF r(c.x() - 11, c.y() - 8, 22, 16);
        p.setPen(QPen(QColor(255, 255, 255), 1.2));
        p.setBrush(QColor(34, 120, 60));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(QColor(255, 255, 255));
        p.drawText(r, Qt::AlignCenter, number);
    };
    // These positions are fixed and not derived from roads_, so a change to a major road means
    // moving its number as well.
    shield(QPointF(323, 513), QStringLiteral("21"));
    shield(QPointF(760, 370), QStringLiteral("21"));
    shield(QPointF(642, 258), QStringLiteral("23"));
    shield(QPointF(561, 560), QStringLiteral("23"));
}

// The names of towns, waters, islands and forests.
void DemoMap::drawNames(QPainter& p) const
{
    for (const Town& t : towns_)
        haloText(p, t.labelAt, t.name, mapFont(t.big ? 15 : 12, true), QColor(60, 55, 50));
    const QColor waterText(44, 92, 145);
    for (const Water& lake : lakes_)
        haloText(p, lake.labelAt, lake.name, mapFont(11, false, true), waterText, QColor(255, 255, 255, 0));
    // A halo with alpha 0 is invisible; names on water do without one, since a pale rim would
    // stand out there.
    haloText(p, QPointF(360, 52), QStringLiteral("K a t t e g a t"), mapFont(20, false, true), waterText,
             QColor(255, 255, 255, 0));
    haloText(p, QPointF(40, 396), QStringLiteral("Fjorden"), mapFont(14, false, true), waterText,
             QColor(255, 255, 255, 0), 4.0);
    haloText(p, QPointF(150, 438), QStringLiteral("Fuglø"), mapFont(10, false, true), QColor(60, 55, 50),
             QColor(255, 255, 255, 0));
    haloText(p, QPointF(575, 58), QStringLiteral("Hesselholm"), mapFont(10, false, true), QColor(60, 55, 50),
             QColor(255, 255, 255, 0));
    haloText(p, QPointF(672, 230), QStringLiteral("Storskov"), mapFont(11, false, true), QColor(70, 110, 60));
    haloText(p, QPointF(82, 270), QStringLiteral("Vesterskov"), mapFont(11, false, true), QColor(70, 110, 60));
}

QImage DemoMap::render() const
{
    QImage img(MapFrame::kWidth, MapFrame::kHeight, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dots per inch.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    const QColor sea(156, 195, 230);
    img.fill(sea);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawLand(p);
    drawRoads(p);
    drawNames(p);
    drawTitle(p);
    drawScaleBar(p);
    drawNorthArrow(p);
    drawGraticule(p);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    // Without antialiasing the frame is a sharp line of one pixel. drawRect with such a pen covers
    // one pixel more than its width and height, hence the -1.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, MapFrame::kWidth - 1, MapFrame::kHeight - 1);
    // The painter has to let go of the image before it is returned.
    p.end();
    return img;
}

} // namespace kurvato::demo
