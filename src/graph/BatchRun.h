#pragma once
// The batch run: reads the job, discovers the installation without dialogs,
// applies the station lines, draws the graph and saves it as JPEG, and when
// asked writes the data of its window as CSV. Every message goes to stderr.

#include "platform/ExitStatus.h"

#include <string>

namespace kurvato {

// Needs a QGuiApplication; opens no window. With `csvFile` the window's
// data go there after the picture; a failure to write them fails the run.
ExitStatus RunBatch(const std::string& jobName, const std::string& csvFile = {});

} // namespace kurvato
