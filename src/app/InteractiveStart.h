#pragma once
// The interactive program, for every command line that is not a batch run.

#include "platform/CommandLine.h"

namespace kurvato {

// `programName` is argv[0]. Qt sees only the program name, so that a
// system name can never be taken for one of Qt's own options. Returns the
// exit code.
int runInteractive(char* programName, const CommandLine& line);

} // namespace kurvato
