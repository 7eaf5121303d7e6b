#pragma once
// What the viewer read of a station's data files, so that a later look at
// the files can tell whether they only grew since (then only the new lines
// are read) or changed otherwise (then the station is read again).

#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kurvato {

struct DataFileRead {
    std::string path;
    FileStamp stamp;           // the file as it was read
    std::uint64_t takenTo = 0; // offset just past the last byte in the row list
    std::string before;        // the bytes just before takenTo
    bool failed = false;       // refused with a message: read again whenever it changes
    int order = 0;             // 1..12 the months, 13 the "000" file
    std::size_t rows = 0;      // the rows it gave to the list
    bool gone = false;         // the file disappeared; its rows are kept from before
};

struct DataFilesRead {
    std::vector<DataFileRead> files; // the station's files that were there, in reading order
    bool heldBack = false;           // the last file's last line waits for its line end
    bool lastLineOpen = false;       // the last line taken had no line end in the file
    bool goneReported = false;       // the user was told that files disappeared
    std::int64_t lossSeenNs = 0;     // when files were first seen missing (0: none are)
};

} // namespace kurvato
