/*
 * Bytes gather in a temporary file in the target's folder, and a rename puts them in place as the
 * last step. The constructor opens that file, write() adds to it, and finish() syncs, closes and
 * renames. All three share error_, which keeps the first errno, so a caller may ignore failures
 * along the way and look only at what finish() returns.
 */
#include "platform/WholeFileWrite.h"

#include "platform/FileSearch.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvato {

namespace {

// Writes all of `data` to the open file; errno tells why not.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part of the data: when 4096 of 10000 bytes are taken, the next
        // round offers the other 5904.
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

WholeFileWriter::WholeFileWriter(std::string target) : target_(std::move(target))
{
    const std::string folder = folderPart(target_);
    // O_EXCL refuses a name that exists, so a leftover file or a second writer in this process
    // leads to the next number. Other errors would meet each name alike and end the search.
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporary_ = folder + ".kurvato-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            error_ = errno;
            return;
        }
    }
    if (fd_ < 0)
        error_ = EEXIST;
}

WholeFileWriter::~WholeFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

void WholeFileWriter::write(std::string_view data)
{
    // A failed open has set error_ too, so an fd_ of -1 never gets as far as writeAll().
    if (error_ == 0 && !writeAll(fd_, data.data(), data.size()))
        error_ = errno;
}

int WholeFileWriter::finish()
{
    if (fd_ < 0)
        return error_;
    // The sync comes before the rename, so that the target's name does not pass to bytes the disk
    // has yet to receive.
    if (error_ == 0 && ::fsync(fd_) != 0)
        error_ = errno;
    if (::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    // Tells the destructor that there is nothing left to close or remove; after a successful
    // rename the temporary name is gone.
    fd_ = -1;
    if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error_ = errno;
    if (error_ != 0)
        ::unlink(temporary_.c_str());
    return error_;
}

int WriteWholeFile(const std::string& target, std::string_view data)
{
    WholeFileWriter file(target);
    file.write(data);
    return file.finish();
}

std::string WriteErrorReason(int error)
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
