#pragma once
// TVisKort: the map window. It shows the map picture at its own size with
// one yellow label per station; a click on a label opens the station's
// information page, a click elsewhere saves the map as a JPEG picture with
// a text file of the label rectangles.

#include "installation/MapBounds.h"
#include "map/SaveMapDialog.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace kurvato {

class MapLabel;
class StationPlacer;

// Opens the information page at `path` for the window `owner`, telling the
// user when there is none.
using InfoPageOpener = std::function<void(QWidget* owner, const std::string& path)>;

inline constexpr const char* kMapSavedText = "Jpeg fil af kort er gemt";

class TVisKort : public QDialog {
    Q_OBJECT
public:
    TVisKort(ViewerState& state, Prompt& prompt, InfoPageOpener openInfoPage,
             SaveMapAsker askSavePath = askWithFileDialog, QWidget* parent = nullptr);
    ~TVisKort() override;

    // Reads the map bounds from line 5 of the system file; false when the
    // system has none. Bounds that cannot place stations still give true:
    // the map then opens without labels and says why.
    bool LoadMapBounds();
    MapBoundsStatus BoundsStatus() const { return bounds_.status; }

    // Builds the map from folder + map file name and shows it modally.
    void ShowMap(const std::string& folder, const std::string& mapFileName);
    // The building alone: false (with a message) when the picture does not
    // load, and the window is not to be shown.
    bool BuildMap(const std::string& folder, const std::string& mapFileName);

    // The label of station i (1..N), or null when it is not on the map.
    MapLabel* StationLabel(int station) const;
    // One line per station on the map, in station order.
    const std::vector<std::string>& LabelRects() const { return labelRects_; }

    void LabelClick(MapLabel* label);
    void FClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void clearLabels();
    void AddStationLabel(int slot, StationPlacer& placer, const MSOpl& station);
    QImage grabClientArea();

    ViewerState& state_;
    Prompt& prompt_;
    InfoPageOpener openInfoPage_;
    SaveMapAsker askSavePath_;
    MapBoundsResult bounds_;
    QImage mapPicture_;
    std::string mapName_;
    std::vector<MapLabel*> stationLabels_; // index 1..N; entry 0 unused
    std::vector<std::string> labelRects_;
};

} // namespace kurvato
