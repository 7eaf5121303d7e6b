/*
 * A save goes through four steps, drawing, name check, folder and file, and ends at the first that
 * fails, with one message and the outcome of that step. Drawing comes first, so the viewer state
 * has been prepared for drawing even when nothing is saved. The disk is touched only after both
 * the picture and the name have passed.
 */
#include "graph/SaveGraphJpeg.h"

#include "graph/GraphPicture.h"
#include "platform/FileSearch.h"
#include "platform/JpegWriter.h"
#include "platform/OutputFolder.h"

#include <QImage>

#include <algorithm>

namespace kurvato {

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

    // No separator is put between folder and file name here, neither for the check nor for the
    // write.
    const std::string folder = normaliseSeparators(state.OutputDir);
    // The system ends a name at a NUL byte, so such a name (from a job file)
    // would make another folder or file than the one named.
    std::string named = folder + state.JpgFileName;
    if (named.find('\0') != std::string::npos) {
        // Only the text for the message is altered: a\0b.jpg is shown as a?b.jpg, where the NUL
        // could have cut the message short.
        std::replace(named.begin(), named.end(), '\0', '?');
        prompt.inform(kSaveFailedCaption, named + " er ikke et gyldigt filnavn", MessageIcon::Error);
        return GraphSaveOutcome::BadFileName;
    }
    const OutputFolderResult made = MakeOutputFolder(folder);
    if (made.outcome != OutputFolderOutcome::Ready) {
        prompt.inform(kSaveFailedCaption, made.message, MessageIcon::Error);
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
