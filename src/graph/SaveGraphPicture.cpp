/*
 * PNG is drawn to an image first and then written, while the other formats give the writer a
 * callback that draws straight on the file's canvas. Both ways fill the same result, so a failed
 * write is reported in one place. The name is checked before any drawing, so a bad name leaves the
 * viewer state as it was.
 */
#include "graph/SaveGraphPicture.h"

#include "graph/DrawGraph.h"
#include "graph/GraphPicture.h"
#include "graph/PrepareDrawing.h"
#include "platform/QtText.h"

#include <QImage>

#include <algorithm>

namespace kurvato {

GraphSaveOutcome SaveGraphPicture(ViewerState& state, TGrafU& grafU, Prompt& prompt, const std::string& path,
                                  PictureFormat format)
{
    // The system ends a name at a NUL byte: another file would be written.
    if (path.find('\0') != std::string::npos) {
        std::string shown = path;
        std::replace(shown.begin(), shown.end(), '\0', '?');
        prompt.inform(kSaveFailedCaption, shown + " er ikke et gyldigt filnavn", MessageIcon::Error);
        return GraphSaveOutcome::BadFileName;
    }
    PictureWriteResult written;
    if (format == PictureFormat::Png) {
        const QImage picture = DrawGraphPicture(state, grafU, prompt);
        if (picture.isNull()) {
            prompt.inform(kSaveFailedCaption, NoPictureMessage(state), MessageIcon::Error);
            return GraphSaveOutcome::NoPicture;
        }
        written = WritePngFile(picture, path);
    } else {
        // Each side is raised to at least 1, so a state of 0 x 600 asks for a drawing of 1 x 600.
        written = WriteVectorFile(
            format, QSize(std::max(1, state.ScreenWidth), std::max(1, state.ScreenHeight)),
            [&](Canvas& canvas) {
                // The plan is made inside the callback, so the state changes when the writer asks
                // for the drawing. Everything is captured by reference, so the callback must not
                // be kept beyond this call.
                const DrawingPlan plan = PrepareDrawing(state, grafU);
                DrawGraph(state, plan, grafU, canvas, 1, 1, prompt);
            },
            path,
            // The window's caption, its runs of spaces made one.
            toQString(state.Caption).simplified().toStdString());
    }
    if (written.outcome != PictureWriteOutcome::Written) {
        prompt.inform(kSaveFailedCaption, written.message, MessageIcon::Error);
        return GraphSaveOutcome::WriteFailed;
    }
    return GraphSaveOutcome::Saved;
}

} // namespace kurvato
