#include "graph/BatchRun.h"

#include "graph/SaveGraphJpeg.h"
#include "graph/TGrafU.h"
#include "graph/WindowCsv.h"
#include "installation/JobFile.h"
#include "model/StationPaging.h"
#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <QGuiApplication>
#include <QScreen>

namespace kurvato {

ExitStatus RunBatch(const std::string& jobName, const std::string& csvFile)
{
    BatchPrompt prompt;
    ViewerState state;
    state.AutoRun = true;
    // The station column's paging follows the real screen even in a batch
    // run; the picture size comes from the job.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        state.ButtonsPerPage = ButtonsPerPageFor(screen->geometry().height());

    if (ReadRunFile(state, jobName, prompt) != RunFileOutcome::Ok)
        return ExitStatus::Failure;
    ApplyRunStations(state, prompt);

    TGrafU grafU;
    // The picture's drawing places the time window (PrepareDrawing): the
    // CSV file below covers the window the picture shows.
    if (SaveGraphJpeg(state, grafU, prompt) != GraphSaveOutcome::Saved)
        return ExitStatus::Failure;
    if (!csvFile.empty()) {
        const CsvWriteResult written = WriteWindowCsv(state, csvFile);
        if (written.outcome != CsvWriteOutcome::Written) {
            prompt.inform(kCsvWriteFailedCaption, written.message, MessageIcon::Error);
            return ExitStatus::Failure;
        }
    }
    return prompt.messageCount() == 0 ? ExitStatus::Success : ExitStatus::SavedWithMessages;
}

} // namespace kurvato
