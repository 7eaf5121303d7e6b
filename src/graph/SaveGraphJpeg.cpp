#include "graph/SaveGraphJpeg.h"

#include "graph/GraphPicture.h"
#include "platform/FileSearch.h"
#include "platform/JpegWriter.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kurvato {

namespace {

// makeFolders only says whether the folder exists afterwards; the reason
// for the user comes from trying once more.
std::string folderError(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(resolvePath(folder)), ec);
    return ec ? ec.message() : std::string("ikke en mappe");
}

} // namespace

std::string NoPictureMessage(const ViewerState& state)
{
    return "Der er ikke plads til et billede på " + std::to_string(state.ScreenWidth) + " x "
           + std::to_string(state.ScreenHeight) + " punkter";
}

GraphSaveOutcome SaveGraphJpeg(ViewerState& state, TGrafU& grafU, Prompt& prompt)
{
    const QImage picture = DrawGraphPicture(state, grafU, prompt);
    if (picture.isNull()) {
        prompt.inform(kSaveFailedCaption, NoPictureMessage(state), MessageIcon::Error);
        return GraphSaveOutcome::NoPicture;
    }

    const std::string folder = normaliseSeparators(state.OutputDir);
    // The system ends a name at a NUL byte, so such a name (from a job file)
    // would make another folder or file than the one named.
    std::string named = folder + state.JpgFileName;
    if (named.find('\0') != std::string::npos) {
        std::replace(named.begin(), named.end(), '\0', '?');
        prompt.inform(kSaveFailedCaption, named + " er ikke et gyldigt filnavn", MessageIcon::Error);
        return GraphSaveOutcome::BadFileName;
    }
    if (!folder.empty() && !folderExists(folder) && !makeFolders(folder)) {
        prompt.inform(kSaveFailedCaption, "Mappen " + folder + " kan ikke oprettes:\r\n" + folderError(folder),
                      MessageIcon::Error);
        return GraphSaveOutcome::FolderNotMade;
    }
    const std::string path = resolvePath(folder + state.JpgFileName);
    const JpegWriteResult written = WriteJpegFile(picture, path);
    if (written.outcome != JpegWriteOutcome::Written) {
        prompt.inform(kSaveFailedCaption, written.message, MessageIcon::Error);
        return GraphSaveOutcome::WriteFailed;
    }
    return GraphSaveOutcome::Saved;
}

} // namespace kurvato
