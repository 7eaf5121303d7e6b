#pragma once
// Whether the kernel's change notification sees every change of a path.
// On network file systems (NFS, SMB/CIFS, ...) and FUSE mounts inotify
// reports only what this machine writes there, never what a logger on
// another machine writes, so such paths must be looked at now and then.

#include <string>

namespace kurvato {

enum class ChangeNotice {
    Complete, // a local file system: every change is reported
    Partial,  // a network or FUSE file system: changes made elsewhere are not
};

// The notice a watch of `path` gets; a path that cannot be looked at counts
// as Partial, so it is looked at again later rather than trusted.
ChangeNotice ChangeNoticeFor(const std::string& path);

} // namespace kurvato
