#pragma once
// The folder a picture is saved into: made, with any missing parents, before
// the picture is written. The graph's JPEG and the map's picture go through
// here, so a folder that cannot be made is reported the same way for both.

#include <string>

namespace kurvato {

enum class OutputFolderOutcome { Ready, NotMade };

// Anything but Ready comes with a Danish message for the user.
struct OutputFolderResult {
    OutputFolderOutcome outcome = OutputFolderOutcome::Ready;
    std::string message;
};

// Makes `folder` unless it exists; an empty name is the working folder,
// which always exists.
OutputFolderResult MakeOutputFolder(const std::string& folder);

} // namespace kurvato
