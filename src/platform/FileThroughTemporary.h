#pragma once
// Writing a whole file so that a failure never leaves half of it: the bytes
// go to a temporary file beside the target, which is renamed over it once
// written in full. The pictures the program saves are written this way.

#include <cstddef>
#include <string>

namespace kurvato {

// Writes `size` bytes to `target` (a resolved path; its folder is never
// created here). Returns 0, or the errno of the step that failed; the
// temporary file is gone either way.
int WriteFileThroughTemporary(const std::string& target, const unsigned char* data, std::size_t size);

// The reason for a failed write, in Danish, for the user.
std::string WriteFailureReason(int error);

} // namespace kurvato
