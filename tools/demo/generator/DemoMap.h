#pragma once
// The demo's map picture: a stretch of coast with a fjord, lakes, towns and
// roads, drawn with QPainter, and the geographic frame that ties picture
// pixels to packed degrees the way the viewer's map window does.

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>

#include <string>
#include <vector>

class QPainter;

namespace kurvato::demo {

struct MapFrame {
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 680;
    // Edges of the picture in decimal degrees, east positive.
    static constexpr double kTop = 56.0 + 5.0 / 60.0;     // 56.0500N
    static constexpr double kBottom = 55.0 + 45.0 / 60.0; // 55.4500N
    static constexpr double kLeft = 11.5;                 // 11.3000E
    static constexpr double kRight = 12.0 + 20.0 / 60.0;  // 12.2000E

    // The map-bounds line of the system file, with its comment.
    static std::string boundsLine();
    // Packed-degree texts of a picture point (whole seconds).
    static std::string latitudeText(QPointF p);
    static std::string longitudeText(QPointF p);
    // Where the viewer places a station with these texts (ReadCoordinate,
    // DmsToDegrees, rounding halves to even).
    static QPoint viewerPosition(const std::string& latitude, const std::string& longitude);
};

class DemoMap {
public:
    DemoMap();
    QImage render() const;
    // Land, not sea, fjord or lake, at a picture point.
    bool isLand(QPointF p) const;

private:
    // The layers of render(), drawn in this order.
    void drawLand(QPainter& p) const;
    void drawRoads(QPainter& p) const;
    void drawNames(QPainter& p) const;

    struct Town {
        QString name;
        QPointF centre;
        double radius;
        QPointF labelAt; // top-left of the name
        bool big;
    };
    struct Water {
        QString name;
        QPainterPath shape;
        QPointF labelAt;
    };
    struct Road {
        std::vector<QPointF> points;
        bool major;
    };
    QPainterPath land_; // everything dry, islands included
    QPainterPath forest_;
    std::vector<Water> lakes_;
    std::vector<Town> towns_;
    std::vector<Road> roads_;
};

} // namespace kurvato::demo
