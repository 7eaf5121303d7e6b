/*
 * Creates a new file in the target's folder, writes the bytes, syncs and closes it, and only then
 * renames it over the target, so a failure before the rename leaves the old target as it was.
 * Errors travel as errno values, which WriteFailureReason turns into text for the user.
 */
#include "platform/FileThroughTemporary.h"

#include "platform/FileSearch.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvato {

namespace {

// Writes all of `data` to the open file; errno tells why not.
bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take fewer bytes than asked: after 100 of 300 the loop goes on with the
        // remaining 200.
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

int WriteFileThroughTemporary(const std::string& target, const unsigned char* data, std::size_t size)
{
    const std::string folder = folderPart(target);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder + ".kurvato-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        // O_EXCL refuses a name already taken, and the loop then tries the next number, "-1.tmp"
        // after "-0.tmp".
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;

    int error = 0;
    if (!writeAll(fd, data, size) || ::fsync(fd) != 0)
        error = errno;
    // The file is closed after a failed write too, but the first error is the one reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

std::string WriteFailureReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "Mappen findes ikke";
    case EACCES:
    case EPERM: return "Der er ikke adgang til at skrive i mappen";
    case EROFS: return "Mappen er skrivebeskyttet";
    case ENOSPC:
    case EDQUOT: return "Der er ikke plads nok på disken";
    case EFBIG: return "Filen bliver for stor";
    case EISDIR: return "Der findes en mappe med samme navn";
    case ENAMETOOLONG: return "Navnet er for langt";
    default: return std::string("Fejl ved skrivning af filen (") + std::strerror(error) + ")";
    }
}

} // namespace kurvato
