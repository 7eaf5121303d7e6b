#pragma once
// The warning beep of the interactive program.

namespace kurvato {

// Routes beep() to QApplication::beep().
void installSystemBeep();

} // namespace kurvato
