#pragma once
// The batch run's start: Qt without a display, then the job.

#include <string>

namespace kurvato {

// `programName` is argv[0]; Qt sees only it, so a job name can never be
// taken for one of Qt's own options. Without a platform chosen by the
// caller the run draws offscreen, so a stale DISPLAY cannot stop a
// scheduled job. Returns the exit code.
int startBatch(char* programName, const std::string& jobName, const std::string& csvFile);

} // namespace kurvato
