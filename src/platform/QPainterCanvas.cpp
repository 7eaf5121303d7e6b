#include "platform/QPainterCanvas.h"

#include "platform/PageBuffer.h"
#include "platform/QtColour.h"
#include "platform/QtText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace kurvato {

namespace {

// Far beyond any page yet small enough that Qt's fixed-point rasterising
// never overflows.
constexpr int kPaintLimit = 1 << 20;
constexpr int kMaxPenWidth = 1000;
constexpr int kMaxPointSize = 1000;
constexpr int kMaxJpegSide = 65500;
// The longest line into the next pixel column that is filled as spans.
constexpr int kLongestColumnStep = 128;

int limited(int v) { return std::clamp(v, -kPaintLimit, kPaintLimit); }

// Cuts a line to the square within kPaintLimit, keeping its direction;
// false when none of it lies inside.
bool clipToPaintLimit(double& x1, double& y1, double& x2, double& y2)
{
    const double limit = kPaintLimit;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + limit, limit - x1, y1 + limit, limit - y1};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double startX = x1;
    const double startY = y1;
    x1 = startX + t0 * dx;
    y1 = startY + t0 * dy;
    x2 = startX + t1 * dx;
    y2 = startY + t1 * dy;
    return true;
}

struct FamilyChoice {
    QString family;
    bool condense = false;
};

FamilyChoice narrowFamily()
{
    // Decided once: the installed fonts do not change during a run.
    static const FamilyChoice choice = [] {
        for (const char* name : {"Liberation Sans Narrow", "Arial Narrow"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                return FamilyChoice{QString::fromLatin1(name), false};
        }
        for (const char* name : {"Liberation Sans", "Arial", "DejaVu Sans"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                return FamilyChoice{QString::fromLatin1(name), true};
        }
        return FamilyChoice{QString(), true};
    }();
    return choice;
}

} // namespace

QFont canvasFont(const std::string& family, int pointSize, bool bold)
{
    const QString requested = toQString(family).trimmed();
    QFont font;
    if (requested.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0) {
        const FamilyChoice choice = narrowFamily();
        if (!choice.family.isEmpty())
            font.setFamily(choice.family);
        font.setStyleHint(QFont::SansSerif);
        if (choice.condense)
            font.setStretch(QFont::Condensed);
    } else if (!requested.isEmpty()) {
        font.setFamily(requested);
    }
    font.setPointSize(std::clamp(pointSize, 1, kMaxPointSize));
    font.setBold(bold);
    return font;
}

QImage makePicture(int width, int height)
{
    width = std::clamp(width, 1, kMaxJpegSide);
    height = std::clamp(height, 1, kMaxJpegSide);
    // The pixels live in kernel pages (huge ones for a large picture): a
    // batch run pays for every fresh small page it touches.
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    auto pixels = std::make_unique<PageBuffer>();
    try {
        pixels->resize(std::size_t(bytesPerLine) * std::size_t(height));
    } catch (const std::bad_alloc&) {
        return {};
    }
    uchar* bits = reinterpret_cast<uchar*>(pixels->data());
    QImage picture(
        bits, width, height, bytesPerLine, QImage::Format_RGB32,
        [](void* buffer) { delete static_cast<PageBuffer*>(buffer); }, pixels.get());
    if (picture.isNull())
        return picture;
    // The picture frees the buffer now, through the function given above.
    static_cast<void>(pixels.release());
    // 96 dots per inch.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    return picture;
}

QPainterCanvas::QPainterCanvas(QPainter& painter, ThinLines thinLines) : painter_(painter)
{
    if (!active())
        return;
    painter_.save();
    saved_ = true;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // Opaque mode only while text is drawn: Qt outlines ellipses differently
    // in it.
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setClipping(false);
    font_ = painter_.font();
    vectorPixels_ = thinLines == ThinLines::VectorPixels;
    if (thinLines == ThinLines::Spans)
        chooseSpanFill();
    else if (vectorPixels_)
        fillSpansAsRectangles();
}

void QPainterCanvas::chooseSpanFill()
{
    // Only Qt's raster engine sets exactly the pixels of a rectangle that a
    // thin line covers; untransformed and opaque, a span's pixels simply
    // take the pen's colour.
    const QPaintEngine* engine = painter_.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || !painter_.deviceTransform().isIdentity()
        || painter_.compositionMode() != QPainter::CompositionMode_SourceOver || painter_.opacity() < 1.0)
        return;
    QPaintDevice* device = painter_.device();
    if (device == nullptr)
        return;
    spanFill_ = SpanFill::Rectangles;
    device_ = QRect(0, 0, device->width(), device->height());
    nearDevice_ = device_.adjusted(-1, -1, 1, 1);
    if (device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // A shared picture would be copied on writing, away from the painter.
    if (!image->isDetached()
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied))
        return;
    spanFill_ = SpanFill::Pixels;
    pixels_ = image->bits();
    bytesPerLine_ = image->bytesPerLine();
}

void QPainterCanvas::fillSpansAsRectangles()
{
    // A rectangle on whole units covers the same pixels in every renderer,
    // antialiased or not, where the ends of a stroke and its dashes are
    // each renderer's own choice.
    const QPaintDevice* device = painter_.device();
    if (device == nullptr)
        return;
    spanFill_ = SpanFill::Rectangles;
    device_ = QRect(0, 0, device->width(), device->height());
    nearDevice_ = device_.adjusted(-1, -1, 1, 1);
}

QPainterCanvas::~QPainterCanvas()
{
    if (saved_ && active())
        painter_.restore();
}

void QPainterCanvas::setPenColour(Colour c)
{
    penColour_ = c;
    penApplied_ = false;
}

void QPainterCanvas::setPenWidth(int width)
{
    penWidth_ = std::clamp(width, 0, kMaxPenWidth);
    penApplied_ = false;
}

int QPainterCanvas::penWidth() const { return penWidth_; }

void QPainterCanvas::setPenStyle(PenStyle style)
{
    penStyle_ = style;
    penApplied_ = false;
}

void QPainterCanvas::setBrushColour(Colour c)
{
    brushColour_ = c;
    penApplied_ = false;
}

Colour QPainterCanvas::brushColour() const { return brushColour_; }

void QPainterCanvas::setFont(const std::string& family, int pointSize)
{
    font_ = canvasFont(family, pointSize, font_.bold());
    if (active())
        painter_.setFont(font_);
}

void QPainterCanvas::setFontColour(Colour c) { fontColour_ = c; }

void QPainterCanvas::setFontBold(bool bold)
{
    font_.setBold(bold);
    if (active())
        painter_.setFont(font_);
}

QPen QPainterCanvas::pen(Colour colour, bool dotted, Qt::PenCapStyle thinCap) const
{
    // Width 0 draws as 1, as on the original platform.
    const int width = std::max(1, penWidth_);
    QPen pen(toQColor(colour));
    pen.setWidth(width);
    if (width == 1) {
        pen.setCapStyle(thinCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (dotted)
            pen.setDashPattern(QList<qreal>{3, 3});
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

void QPainterCanvas::applyPenAndBrush()
{
    if (penApplied_)
        return;
    painter_.setPen(pen(penColour_, false, Qt::FlatCap));
    painter_.setBrush(toQColor(brushColour_));
    penApplied_ = true;
}

void QPainterCanvas::moveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void QPainterCanvas::lineTo(int x, int y)
{
    const int fromX = penX_;
    const int fromY = penY_;
    penX_ = x;
    penY_ = y;
    if (!active())
        return;
    if (limited(fromX) == fromX && limited(fromY) == fromY && limited(x) == x && limited(y) == y) {
        drawLine(QPoint(fromX, fromY), QPoint(x, y));
        return;
    }
    double x1 = fromX, y1 = fromY, x2 = x, y2 = y;
    if (clipToPaintLimit(x1, y1, x2, y2))
        drawLine(QPoint(int(std::lround(x1)), int(std::lround(y1))),
                 QPoint(int(std::lround(x2)), int(std::lround(y2))));
}

void QPainterCanvas::drawLine(QPoint from, QPoint to)
{
    const bool dotted = penStyle_ == PenStyle::Dotted && penWidth_ <= 1;
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // A thin line with a flat cap leaves out the pixel with the larger
    // coordinate along its major axis, whichever way it is drawn. A line
    // drawn the other way gets square caps (both end pixels) and its end
    // column or row clipped away.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const bool towardsLarger = xMajor ? dx > 0 : dy > 0;
    const bool clipEnd = penWidth_ <= 1 && !towardsLarger;
    const Qt::PenCapStyle cap = clipEnd ? Qt::SquareCap : Qt::FlatCap;
    // The raster engine draws no dot for a wider line of no length either,
    // where a vector file's reader would.
    if (dx == 0 && dy == 0 && (penWidth_ <= 1 || vectorPixels_))
        return;
    if (spanFill_ != SpanFill::None && penWidth_ <= 1 && !dotted && fillAsSpans(from, to))
        return;
    if (vectorPixels_ && dotted && (dx == 0 || dy == 0)) {
        fillDottedSpan(from, to);
        return;
    }
    if (clipEnd) {
        const QRect beyondEnd = xMajor ? QRect(QPoint(to.x() + 1, -kPaintLimit), QPoint(kPaintLimit, kPaintLimit))
                                       : QRect(QPoint(-kPaintLimit, to.y() + 1), QPoint(kPaintLimit, kPaintLimit));
        painter_.setClipRect(clip_ ? beyondEnd.intersected(*clip_) : beyondEnd);
    }
    if (dotted) {
        // The gaps show the brush colour, the brush being always solid.
        painter_.setPen(pen(brushColour_, false, cap));
        strokeLine(from, to);
        painter_.setPen(pen(penColour_, true, cap));
        penApplied_ = false;
    } else if (clipEnd) {
        painter_.setPen(pen(penColour_, false, cap));
        penApplied_ = false;
    } else {
        applyPenAndBrush();
    }
    strokeLine(from, to);
    if (clipEnd)
        restoreClip();
}

QPointF QPainterCanvas::pixelCentre() const
{
    // The raster engine centres a stroke of odd width on the middle of the
    // pixel at its coordinate, one of even width on the pixel's corner.
    const double half = std::max(1, penWidth_) % 2 == 1 ? 0.5 : 0.0;
    return {half, half};
}

void QPainterCanvas::strokeLine(QPoint from, QPoint to)
{
    if (!vectorPixels_) {
        painter_.drawLine(from, to);
        return;
    }
    const QPointF centre = pixelCentre();
    const QLineF line(QPointF(from) + centre, QPointF(to) + centre);
    const qreal reach = painter_.pen().widthF();
    if (!cutByClip(QRectF(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach))) {
        painter_.drawLine(line);
        return;
    }
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    fillCut(QPainterPathStroker(painter_.pen()).createStroke(path), painter_.pen().brush());
}

bool QPainterCanvas::cutByClip(const QRectF& reach) const
{
    return painter_.hasClipping() && !painter_.clipBoundingRect().contains(reach);
}

void QPainterCanvas::fillCut(const QPainterPath& area, const QBrush& brush)
{
    QPainterPath clip;
    clip.addRect(painter_.clipBoundingRect());
    painter_.fillPath(area.intersected(clip), brush);
}

void QPainterCanvas::fillPixels(QRect pixels, Colour colour)
{
    if (vectorPixels_ && painter_.hasClipping())
        pixels &= painter_.clipBoundingRect().toAlignedRect();
    if (!pixels.isEmpty())
        painter_.fillRect(pixels, toQColor(colour));
}

void QPainterCanvas::drawVectorShape(const QPainterPath& shape)
{
    const qreal reach = painter_.pen().widthF();
    if (!cutByClip(shape.controlPointRect().adjusted(-reach, -reach, reach, reach))) {
        painter_.drawPath(shape);
        return;
    }
    fillCut(shape, painter_.brush());
    if (painter_.pen().style() != Qt::NoPen)
        fillCut(QPainterPathStroker(painter_.pen()).createStroke(shape), painter_.pen().brush());
}

bool QPainterCanvas::fillAsSpans(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dx == 0 || dy == 0) {
        fillSpan(from, to);
        return true;
    }
    // A short line into the next column, as a curve draws from one pixel
    // column to the next: Qt's thin line (with the end rules above) keeps to
    // the start column when it runs rightwards; leftwards it sets the start
    // pixel and, in the other column, the rows strictly between its ends.
    // Longer ones, and ones that Qt cuts at the device's edges, round
    // otherwise here and there, so they are stroked.
    if (std::abs(dx) != 1 || std::abs(dy) > kLongestColumnStep || !nearDevice_.contains(from)
        || !nearDevice_.contains(to))
        return false;
    if (dx == 1) {
        fillSpan(from, QPoint(from.x(), to.y()));
        return true;
    }
    fillSpan(from, QPoint(from.x() + 1, from.y()));
    if (std::abs(dy) >= 2)
        fillSpan(QPoint(to.x(), from.y() + (dy > 0 ? 1 : -1)), to);
    return true;
}

void QPainterCanvas::fillDottedSpan(QPoint from, QPoint to)
{
    // The raster engine's dotted line: the gaps in the brush colour, then
    // a dash on the first 3 pixels of every 6 from the start.
    fillSpan(from, to, brushColour_);
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int at = 0; at < length; at += 6)
        fillSpan(from + step * at, from + step * std::min(at + 3, length), penColour_);
}

void QPainterCanvas::fillSpan(QPoint from, QPoint to) { fillSpan(from, to, penColour_); }

void QPainterCanvas::fillSpan(QPoint from, QPoint to, Colour colour)
{
    // From the start up to the end, without the end pixel.
    const bool vertical = from.x() == to.x();
    const int start = vertical ? from.y() : from.x();
    const int end = vertical ? to.y() : to.x();
    const int first = end > start ? start : end + 1;
    const int last = end > start ? end - 1 : start;
    QRect span = vertical ? QRect(QPoint(from.x(), first), QPoint(from.x(), last))
                          : QRect(QPoint(first, from.y()), QPoint(last, from.y()));
    if (spanFill_ == SpanFill::Rectangles) {
        fillPixels(span, colour);
        return;
    }
    span &= clip_ ? device_ & *clip_ : device_;
    if (span.isEmpty())
        return;
    const QRgb pixel = toQRgb(colour);
    uchar* row = pixels_ + qsizetype(span.top()) * bytesPerLine_;
    if (!vertical) {
        std::fill_n(reinterpret_cast<QRgb*>(row) + span.left(), span.width(), pixel);
        return;
    }
    for (int y = span.top(); y <= span.bottom(); ++y, row += bytesPerLine_)
        reinterpret_cast<QRgb*>(row)[span.left()] = pixel;
}

void QPainterCanvas::restoreClip()
{
    if (clip_)
        painter_.setClipRect(*clip_);
    else
        painter_.setClipping(false);
}

bool QPainterCanvas::prepareBox(const DeviceRect& r, QRect& box)
{
    const int left = limited(std::min(r.left, r.right));
    const int right = limited(std::max(r.left, r.right));
    const int top = limited(std::min(r.top, r.bottom));
    const int bottom = limited(std::max(r.top, r.bottom));
    if (!active() || right == left || bottom == top)
        return false;
    if (right - left < 2 || bottom - top < 2) {
        // A box one pixel thin is all outline.
        fillPixels(QRect(left, top, right - left, bottom - top), penColour_);
        return false;
    }
    applyPenAndBrush();
    // Qt's outline covers one pixel more than its rectangle's size.
    box = QRect(left, top, right - left - 1, bottom - top - 1);
    return true;
}

void QPainterCanvas::rectangle(const DeviceRect& r)
{
    QRect box;
    if (!prepareBox(r, box))
        return;
    if (!vectorPixels_) {
        painter_.drawRect(box);
    } else if (std::max(1, penWidth_) == 1) {
        // The inside, then the outline's pixels: a renderer may leave a
        // quarter of a thin outline's corner pixel out.
        const QRect pixels(box.topLeft(), box.size() + QSize(1, 1));
        fillPixels(pixels, brushColour_);
        fillPixels(QRect(pixels.left(), pixels.top(), pixels.width(), 1), penColour_);
        fillPixels(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), penColour_);
        fillPixels(QRect(pixels.left(), pixels.top(), 1, pixels.height()), penColour_);
        fillPixels(QRect(pixels.right(), pixels.top(), 1, pixels.height()), penColour_);
    } else {
        QPainterPath shape;
        shape.addRect(QRectF(box).translated(pixelCentre()));
        drawVectorShape(shape);
    }
}

void QPainterCanvas::ellipse(const DeviceRect& r)
{
    QRect box;
    if (!prepareBox(r, box))
        return;
    if (!vectorPixels_) {
        painter_.drawEllipse(box);
        return;
    }
    QPainterPath shape;
    shape.addEllipse(QRectF(box).translated(pixelCentre()));
    drawVectorShape(shape);
}

void QPainterCanvas::polygon(const DevicePoint* points, int count)
{
    if (!active() || points == nullptr || count < 2)
        return;
    QPolygon corners;
    corners.reserve(count);
    for (int i = 0; i < count; ++i)
        corners.append(QPoint(limited(points[i].x), limited(points[i].y)));
    // Fill first, then the outline as lines, so that every corner is painted
    // (Qt's thin outline of a closed shape can leave a corner out).
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(toQColor(brushColour_));
    penApplied_ = false;
    if (vectorPixels_) {
        QPainterPath shape;
        shape.setFillRule(Qt::OddEvenFill);
        shape.addPolygon(QPolygonF(corners));
        shape.closeSubpath();
        drawVectorShape(shape);
    } else {
        painter_.drawPolygon(corners, Qt::OddEvenFill);
    }
    for (int i = 0; i < count; ++i)
        drawLine(corners[i], corners[(i + 1) % count]);
}

void QPainterCanvas::textOut(int x, int y, const std::string& text)
{
    if (!active() || text.empty())
        return;
    const QFontMetrics metrics = painter_.fontMetrics();
    painter_.setPen(toQColor(fontColour_));
    penApplied_ = false;
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(toQColor(brushColour_));
    // Qt places the baseline; the cell's top is one ascent above it. The
    // opaque background fills ascent + descent = TextHeight.
    painter_.drawText(QPoint(limited(x), limited(y) + metrics.ascent()), toQString(text));
    painter_.setBackgroundMode(Qt::TransparentMode);
}

int QPainterCanvas::textWidth(const std::string& text)
{
    if (!active())
        return QFontMetrics(font_).horizontalAdvance(toQString(text));
    return painter_.fontMetrics().horizontalAdvance(toQString(text));
}

int QPainterCanvas::textHeight(const std::string&)
{
    if (!active())
        return QFontMetrics(font_).height();
    return painter_.fontMetrics().height();
}

void QPainterCanvas::setClipRect(const DeviceRect& r)
{
    if (!active())
        return;
    const int left = limited(std::min(r.left, r.right));
    const int right = limited(std::max(r.left, r.right));
    const int top = limited(std::min(r.top, r.bottom));
    const int bottom = limited(std::max(r.top, r.bottom));
    // An empty rectangle clips everything away.
    clip_ = QRect(left, top, right - left, bottom - top);
    restoreClip();
}

void QPainterCanvas::clearClip()
{
    clip_.reset();
    if (active())
        restoreClip();
}

} // namespace kurvato
