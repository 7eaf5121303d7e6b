#pragma once
// Writing a whole file so that it is either all there or not changed: the
// bytes go to a temporary file beside the target, which is renamed over it
// once written in full.

#include <string>
#include <string_view>

namespace kurvato {

// Writes `data` to `target` (a resolved path). Returns 0 or the errno of the
// step that failed; the temporary file is gone either way.
int WriteWholeFile(const std::string& target, std::string_view data);

// The reason a write failed, in Danish, for the user.
std::string WriteErrorReason(int error);

} // namespace kurvato
