#pragma once
// The batch run: reads the job, discovers the installation without dialogs,
// applies the station lines, draws the graph and saves it as JPEG. Every
// message goes to stderr.

#include <string>

namespace kurvato {

enum class ExitStatus : int {
    Success = 0,
    Failure = 1,           // nothing saved; the reason is on stderr
    Usage = 2,             // a start this build cannot do
    SavedWithMessages = 3, // picture saved, but messages were written
};

// Needs a QGuiApplication; opens no window.
ExitStatus RunBatch(const std::string& jobName);

} // namespace kurvato
