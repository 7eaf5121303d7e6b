#pragma once
// A FUSE mount of one folder at another (bindfs), as a network share looks
// to the program: what is written into the source folder shows through the
// mount, but inotify on the mount never hears of it. Needs bindfs and
// /dev/fuse (scripts/install-deps.sh installs bindfs).

#include <string>

namespace kurvato::test {

class BindMount {
public:
    // Mounts `source` at `mountPoint` (both existing folders, ending in "/").
    BindMount(const std::string& source, const std::string& mountPoint);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    // Empty when mounted, otherwise what went wrong.
    const std::string& error() const { return error_; }

private:
    std::string mountPoint_;
    std::string error_;
};

} // namespace kurvato::test
