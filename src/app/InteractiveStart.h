#pragma once
// The interactive program, for every command line that is not a batch run.

namespace kurvato {

// `argv` as main got it. Qt sees only the program name, so that a system
// name can never be taken for one of Qt's own options. Returns the exit
// code.
int runInteractive(int argc, char** argv);

} // namespace kurvato
