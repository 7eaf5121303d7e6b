/*
 * Takes two capabilities from the calling thread's effective set and later puts the saved set
 * back. The destructor acts only if the constructor's change succeeded.
 */
#include "support/FileAccess.h"

#include <fcntl.h>
#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kurvato::test {

namespace {

// Version 3 of the interface uses two 32-bit blocks, hence the array of two; pid 0 means the
// calling thread.
bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

WithoutFileAccessOverride::WithoutFileAccessOverride()
{
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false))
        return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    // Only the effective bits are cleared. The permitted ones stay, which lets the destructor
    // raise them again.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    changed_ = capabilities(data, true);
}

WithoutFileAccessOverride::~WithoutFileAccessOverride()
{
    if (!changed_)
        return;
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false))
        return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    capabilities(data, true);
}

bool WithoutFileAccessOverride::binds(const char* probe) const
{
    const int fd = ::open(probe, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

} // namespace kurvato::test
