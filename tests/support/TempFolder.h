#pragma once
// A fresh folder for one test, removed afterwards, with helpers to lay out
// small installations.

#include <string>
#include <string_view>

namespace kurvato::test {

class TempFolder {
public:
    // Below `base` when given (such as /dev/shm for many small files),
    // otherwise below the system's temporary folder.
    explicit TempFolder(const std::string& base = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with "/".
    const std::string& path() const { return path_; }

    // Writes `content` to the relative path, creating folders on the way;
    // returns the full path.
    std::string write(std::string_view relative, std::string_view content) const;
    std::string makeFolder(std::string_view relative) const;

private:
    std::string path_;
};

// Makes `folder` the working folder for the lifetime of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder);
    ~WorkingFolder();

private:
    std::string previous_;
};

} // namespace kurvato::test
