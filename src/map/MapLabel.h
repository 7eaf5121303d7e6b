#pragma once
// A station's label on the map: yellow, bold black text, sized to its
// text. It takes its own clicks, so a click on a label never reaches the
// map beneath it (which would save the map). A double-click is one click.

#include <QLabel>

namespace kurvato {

class MapLabel : public QLabel {
    Q_OBJECT
public:
    MapLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked(MapLabel* label);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The release that ends a double-click has had its click already.
    bool releaseEndsDoubleClick_ = false;
};

} // namespace kurvato
