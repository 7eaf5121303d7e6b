#include "platform/FileSystemKind.h"

#if defined(__linux__)
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>
#endif

namespace kurvato {

#if defined(__linux__)

namespace {

// statfs's f_type of the file systems whose changes another machine (or a
// FUSE daemon) makes, from linux/magic.h and the file systems' own sources.
constexpr std::array<std::uint32_t, 14> kPartialNoticeTypes = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE (sshfs, bindfs, gvfs, rclone, ...)
    0x01021997, // 9P (shares of virtual machines and WSL)
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x564C,     // NCP
    0x47504653, // GPFS
    0x7461636F, // OCFS2
    0x01161970, // GFS2
};

} // namespace

ChangeNotice ChangeNoticeFor(const std::string& path)
{
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return ChangeNotice::Partial;
    const auto type = static_cast<std::uint32_t>(info.f_type);
    return std::find(kPartialNoticeTypes.begin(), kPartialNoticeTypes.end(), type) != kPartialNoticeTypes.end()
               ? ChangeNotice::Partial
               : ChangeNotice::Complete;
}

#else

// Elsewhere every watched path is looked at now and then as well.
ChangeNotice ChangeNoticeFor(const std::string&) { return ChangeNotice::Partial; }

#endif

} // namespace kurvato
