#pragma once
// Writing a whole file so that it is either all there or not changed: the
// bytes go to a temporary file beside the target, which is renamed over it
// once written in full.

#include <string>
#include <string_view>

namespace kurvato {

// A file written piece by piece: nothing of it is at the target before
// finish() has succeeded, and a writer dropped before that removes its
// temporary file.
class WholeFileWriter {
public:
    // `target`: a resolved path.
    explicit WholeFileWriter(std::string target);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends `data`; after the first failure nothing more is written.
    void write(std::string_view data);
    // Puts the file in place. Returns 0 or the errno of the first step that
    // failed, opening the temporary file included.
    int finish();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

// Writes `data` to `target` (a resolved path) as one piece; 0 or the errno.
int WriteWholeFile(const std::string& target, std::string_view data);

// The reason a write failed, in Danish, for the user.
std::string WriteErrorReason(int error);

} // namespace kurvato
