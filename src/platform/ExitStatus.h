#pragma once
// The program's exit statuses. The manual page (packaging/kurvato.1.in,
// EXIT STATUS) describes them; a test holds the two together.

namespace kurvato {

enum class ExitStatus : int {
    Success = 0,           // the viewer ended, or a batch run saved its picture
    Failure = 1,           // a batch run saved nothing; the reason is on stderr
    Usage = 2,             // a start the program cannot carry out: windows are
                           // needed, but none can be opened (no display), or
                           // --mappe names no folder that can be entered
    SavedWithMessages = 3, // picture saved, but messages were written
};

} // namespace kurvato
