#pragma once
// The batch run: reads the job, discovers the installation without dialogs,
// applies the station lines, draws the graph and saves it as JPEG. Every
// message goes to stderr.

#include "platform/ExitStatus.h"

#include <string>

namespace kurvato {

// Needs a QGuiApplication; opens no window.
ExitStatus RunBatch(const std::string& jobName);

} // namespace kurvato
