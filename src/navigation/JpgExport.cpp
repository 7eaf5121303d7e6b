/*
 * Asks where to save a JPEG and hands the answer to SaveGraphJpeg through the viewer state: that
 * call takes no path, so OutputDir and JpgFileName must be filled in first. OutputDir holds the
 * trimmed root while the dialog is open and the chosen folder afterwards. A cancelled dialog
 * leaves it at the root and JpgFileName untouched.
 */
#include "navigation/JpgExport.h"

#include "graph/SaveGraphJpeg.h"
#include "platform/FileSearch.h"
#include "platform/QtText.h"
#include "widgets/SaveFileDialog.h"

#include <QFileDialog>
#include <QString>

#include <memory>

namespace kurvato {

QFileDialog* makeSaveJpgDialog(QWidget* parent, const std::string& folder, const std::string& suggestedName)
{
    return makeSaveFileDialog(parent, folder, suggestedName, {QStringLiteral("Jpeg (*.jpg)")}, QStringLiteral("jpg"));
}

std::optional<std::string> RunSaveJpgDialog(QWidget* parent, const std::string& folder,
                                            const std::string& suggestedName)
{
    // The pointer deletes the dialog on return even though it has a parent; a deleted QObject
    // leaves its parent's child list, so it is not deleted twice.
    const std::unique_ptr<QFileDialog> dialog(makeSaveJpgDialog(parent, folder, suggestedName));
    return runSaveFileDialog(*dialog);
}

std::string SuggestedJpgName(const ViewerState& state)
{
    // The check comes before the lookup, so Stations is not asked for an invalid index. A station
    // named "ÅBY" gives "åbygraf".
    if (!state.isStation(state.CurrentStation))
        return "graf";
    // Station names may hold Danish letters; Qt lowers them too.
    const std::string& name = state.Stations(state.CurrentStation).StationName;
    return toQString(name).toLower().toStdString() + "graf";
}

GraphSaveOutcome SaveGraphJpegAs(ViewerState& state, TGrafU& grafU, Prompt& prompt, const SaveFileDialogRunner& dialog,
                                 QWidget* parent)
{
    // The root without its trailing separator: the dialog always starts
    // there, never in the folder used last.
    state.OutputDir = state.RootDir;
    // This drops the last character whatever it is, so RootDir must end in its separator:
    // "C:/Data/" becomes "C:/Data". An empty string must not reach pop_back.
    if (!state.OutputDir.empty())
        state.OutputDir.pop_back();
    if (!dialog)
        return GraphSaveOutcome::Cancelled;
    const std::optional<std::string> chosen = dialog(parent, state.OutputDir, SuggestedJpgName(state));
    if (!chosen || chosen->empty())
        return GraphSaveOutcome::Cancelled;

    const std::string path = normaliseSeparators(*chosen);
    state.OutputDir = folderPart(path);
    state.JpgFileName = fileNamePart(path);
    return SaveGraphJpeg(state, grafU, prompt);
}

} // namespace kurvato
