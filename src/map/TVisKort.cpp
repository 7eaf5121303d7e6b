/*
 * Builds the map window and saves it as a picture with a list of label rectangles. LoadMapBounds
 * must run before BuildMap, which reads the stored bounds to turn each station's coordinates into
 * a label position. BuildMap fills two shared lists: the labels, indexed by station number, and
 * the rectangle lines that FClick later writes out. A label click leads to LabelClick, and a
 * left-button release that reaches the window itself leads to FClick.
 */
#include "map/TVisKort.h"

#include "installation/StationPlacer.h"
#include "map/MapLabel.h"
#include "platform/FileSearch.h"
#include "platform/JpegWriter.h"
#include "platform/OutputFolder.h"
#include "platform/QtText.h"
#include "widgets/DialogFont.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>

namespace kurvato {

namespace {

constexpr const char* kCaptionStart = "Kort over målestationer i ";

QString localName(const std::string& path) { return QFile::decodeName(path.c_str()); }

void message(Prompt& prompt, const std::string& text)
{
    prompt.show({"", text, MessageIcon::None, MessageButtons::Ok});
}

// The text file goes next to the picture, with the picture's extension
// replaced: kortmap.jpg gives kortmap.txt, fjord.kort.jpg fjord.kort.txt.
std::string labelRectsFileName(const std::string& pictureName)
{
    const std::size_t dot = pictureName.rfind('.');
    // A dot in first place does not count as the start of an extension, so ".jpg" gives ".jpg.txt"
    // and not a bare ".txt".
    return (dot == std::string::npos || dot == 0 ? pictureName : pictureName.substr(0, dot)) + ".txt";
}

// Writes through a temporary file, so a failed write leaves no half file.
enum class FileWriteOutcome { Written, WriteFailed };

struct FileWriteResult {
    FileWriteOutcome outcome = FileWriteOutcome::Written;
    std::string message;
};

FileWriteResult writeBytes(const std::string& path, const std::string& bytes)
{
    QSaveFile file(localName(resolvePath(path)));
    // The commit comes only after every byte was accepted. On any earlier failure the temporary
    // file is dropped and a file already at the path keeps its old content.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
        && file.commit())
        return {};
    return {FileWriteOutcome::WriteFailed, "Kan ikke gemme filen " + path + "\r\n" + file.errorString().toStdString()};
}

} // namespace

TVisKort::TVisKort(ViewerState& state, Prompt& prompt, InfoPageOpener openInfoPage, SaveMapAsker askSavePath,
                   QWidget* parent)
    : QDialog(parent), state_(state), prompt_(prompt), openInfoPage_(std::move(openInfoPage)),
      askSavePath_(std::move(askSavePath))
{
    setObjectName(QStringLiteral("VisKort"));
    setFont(dialogFont());
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TVisKort::~TVisKort() = default;

bool TVisKort::LoadMapBounds()
{
    // The namespace is spelled out because the method of the same name would otherwise hide the
    // free function.
    bounds_ = kurvato::LoadMapBounds(state_.SystemLines);
    return bounds_.status != MapBoundsStatus::Empty;
}

void TVisKort::ShowMap(const std::string& folder, const std::string& mapFileName)
{
    if (BuildMap(folder, mapFileName))
        exec();
}

bool TVisKort::BuildMap(const std::string& folder, const std::string& mapFileName)
{
    // Old labels go before the picture is loaded, so a failed load leaves none from the previous
    // map.
    clearLabels();
    // Cuts the last four characters: "fyn.jpg" gives "fyn". A name shorter than four gives an
    // empty text instead of a wrapped-around length.
    mapName_ = mapFileName.substr(0, mapFileName.size() >= 4 ? mapFileName.size() - 4 : 0);
    setWindowTitle(toQString(kCaptionStart + mapName_));

    const std::string path = folder + mapFileName;
    mapPicture_ = QImage(localName(resolvePath(path)));
    if (mapPicture_.isNull()) {
        message(prompt_, "Kortet " + path + " kan ikke indlæses");
        return false;
    }
    // The size is set before the window is centred, because rect() below must already have the
    // picture's size.
    setFixedSize(mapPicture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const int n = state_.stationCount();
    // One entry more than there are stations, so that the station number is the index. Entries
    // stay null for stations that get no label.
    stationLabels_.assign(std::size_t(n) + 1, nullptr);
    if (bounds_.status != MapBoundsStatus::Ok) {
        // The picture is worth seeing even when the stations cannot be placed.
        message(prompt_, MapBoundsProblemText(bounds_.status));
        return true;
    }
    StationPlacer placer(bounds_.bounds, mapPicture_.width(), mapPicture_.height());
    for (int i = 1; i <= n; ++i)
        AddStationLabel(i, placer, state_.Stations(i));
    return true;
}

void TVisKort::AddStationLabel(int slot, StationPlacer& placer, const MSOpl& station)
{
    const std::optional<MapPoint> at = placer.StationPosition(station.LatitudeText, station.LongitudeText);
    // A station without a position leaves its slot null and adds no rectangle line. If only
    // stations 1 and 3 are placed, labelRects_[1] belongs to station 3, so the two lists must not
    // share an index.
    if (!at)
        return;
    const LabelRect rect = LabelRectAt(*at);
    auto* label = new MapLabel(toQString(station.StationName), this);
    label->move(rect.left, rect.top);
    // A child added to a window already on screen stays hidden until it is shown explicitly.
    label->show();
    connect(label, &MapLabel::clicked, this, &TVisKort::LabelClick);
    stationLabels_[slot] = label;
    labelRects_.push_back(LabelRectLine(station.StationName, rect));
}

void TVisKort::clearLabels()
{
    // Deleting a label also takes it out of the window's children, so it is not deleted twice.
    // Null entries are harmless here.
    for (MapLabel* label : stationLabels_)
        delete label;
    stationLabels_.clear();
    labelRects_.clear();
}

MapLabel* TVisKort::StationLabel(int station) const
{
    if (station < 1 || station >= int(stationLabels_.size()))
        return nullptr;
    return stationLabels_[station];
}

void TVisKort::LabelClick(MapLabel* label)
{
    if (!label || !openInfoPage_)
        return;
    // Pages are named by the first three characters of the station's name.
    const std::string page = label->text().left(3).toStdString();
    openInfoPage_(this, state_.InfoDir + page + ".html");
}

void TVisKort::FClick()
{
    // Each save starts from the root folder, and a cancelled dialog leaves OutputDir there.
    state_.OutputDir = state_.RootDir;
    // For the map "Fyn" the suggested name is "fynmap".
    const SaveMapRequest request{"Gem kort over " + mapName_, state_.OutputDir,
                                 toQString(mapName_).toLower().toStdString() + "map"};
    const std::optional<std::string> chosen = askSavePath_ ? askSavePath_(this, request) : std::nullopt;
    if (!chosen || chosen->empty())
        return;
    state_.OutputDir = folderPart(*chosen);
    const std::string name = fileNamePart(*chosen);

    const QImage picture = grabClientArea();
    // The folder must be ready before either file is written. The picture goes first, so it stays
    // on disk when the text file then fails.
    const OutputFolderResult made = MakeOutputFolder(state_.OutputDir);
    if (made.outcome != OutputFolderOutcome::Ready) {
        message(prompt_, made.message);
        return;
    }
    const JpegWriteResult mapPicture = WriteJpegFile(picture, state_.OutputDir + name);
    if (mapPicture.outcome != JpegWriteOutcome::Written) {
        message(prompt_, mapPicture.message);
        return;
    }
    const FileWriteResult labelList = writeBytes(state_.OutputDir + labelRectsFileName(name),
                                                 LabelRectsFileBytes(labelRects_));
    if (labelList.outcome != FileWriteOutcome::Written) {
        message(prompt_, labelList.message);
        return;
    }
    message(prompt_, kMapSavedText);
}

QImage TVisKort::grabClientArea()
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Draws the window together with its child labels, which is how the labels get into the saved
    // picture.
    render(&picture);
    return picture;
}

void TVisKort::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), mapPicture_);
}

void TVisKort::mouseReleaseEvent(QMouseEvent* event)
{
    // A button pressed inside but released outside the window saves nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        FClick();
}

} // namespace kurvato
