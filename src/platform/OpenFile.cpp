/*
 * Opens a plain file once its kind and size have passed the checks, then reads it through the
 * descriptor at explicit offsets, so no call depends on where an earlier one stopped. Failures
 * while opening come back as a ReadError with a Danish text. On an open descriptor they are only
 * false or an empty optional, with no message.
 */
#include "platform/OpenFile.h"

#include "platform/FileSearch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kurvato {

FileHandle::~FileHandle()
{
    if (fd >= 0)
        ::close(fd);
}

ReadError readError(ReadStatus status, const std::string& path, const std::string& what)
{
    return {status, "Kan ikke læse filen " + path + "\r\n" + what};
}

ReadError lineTooLong(const std::string& path, const ReadLimits& limits)
{
    return readError(ReadStatus::LineTooLong, path,
                     "En linje er længere end " + std::to_string(limits.maxLineBytes) + " tegn");
}

ReadError openForReading(const std::string& rawPath, const ReadLimits& limits, FileHandle& file, std::uint64_t& size)
{
    const std::string path = resolvePath(rawPath);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return readError(ReadStatus::Missing, rawPath, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return readError(ReadStatus::Unreadable, rawPath, "Det er ikke en almindelig fil");
    if (std::uint64_t(st.st_size) > limits.maxFileBytes)
        return readError(ReadStatus::TooLarge, rawPath,
                         "Filen er for stor (" + std::to_string(std::uint64_t(st.st_size)) + " bytes)");
    // The handle must be fresh: a descriptor already in it would be overwritten, not closed.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0)
        return readError(ReadStatus::Unreadable, rawPath, std::strerror(errno));
    size = std::uint64_t(st.st_size);
    return {};
}

bool readAll(int fd, char* dest, std::uint64_t size, std::uint64_t& got, std::uint64_t at)
{
    got = 0;
    while (got < size) {
        // One call asks for at most 64 MiB, so 150 MiB takes at least three.
        const ssize_t n = ::pread(fd, dest + got, std::size_t(std::min<std::uint64_t>(size - got, 1u << 26)),
                                  off_t(at + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The end of the file is no error: the result is true with got below size, which the
        // caller has to compare.
        if (n == 0)
            break;
        got += std::uint64_t(n);
    }
    return true;
}

FileStamp stampFrom(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> stampOfOpen(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return stampFrom(st);
}

std::optional<std::string> bytesBefore(int fd, std::uint64_t end, std::size_t count)
{
    // With end 100 and count 256 this reads the 100 bytes from offset 0; end 0 gives an empty
    // string, not nothing.
    count = std::size_t(std::min<std::uint64_t>(count, end));
    std::string bytes(count, '\0');
    std::uint64_t got = 0;
    if (!readAll(fd, bytes.data(), count, got, end - count) || got != count)
        return std::nullopt;
    return bytes;
}

} // namespace kurvato
