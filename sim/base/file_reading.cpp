#include "sim/base/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sim {

namespace {

std::string megabytes(std::uint64_t bytes)
{
    return bytes < MIB ? std::to_string(bytes) + " bytes" : std::to_string((bytes + MIB - 1) / MIB) + " MB";
}

// What is wrong with a file of this status for this kind, or "".
std::string status_problem(const struct stat& status, const FileKind& kind)
{
    if (S_ISDIR(status.st_mode))
        return "is a folder, not a " + std::string(kind.name);
    if (!S_ISREG(status.st_mode))
        return "is not a regular file (a device, pipe or socket), so it is no " + std::string(kind.name);
    if (std::uint64_t(status.st_size) > kind.max_bytes)
        return "is " + megabytes(status.st_size) + ", more than the " + megabytes(kind.max_bytes) + " a " +
               std::string(kind.name) + " may be";
    return "";
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& problem)
{
    throw FileError(file.string() + ": " + problem);
}

std::string errno_problem(int error)
{
    return error == ENOENT ? "no such file" : "cannot be read (" + std::string(std::strerror(error)) + ")";
}

class OpenFile {
public:
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    explicit OpenFile(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        if (fd_ < 0)
            fail(file, errno_problem(errno));
    }
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

template <typename Buffer>
Buffer read_whole(const std::filesystem::path& file, const FileKind& kind)
{
    const OpenFile open(file);
    struct stat status {};
    if (::fstat(open.fd(), &status) != 0)
        fail(file, errno_problem(errno));
    if (std::string problem = status_problem(status, kind); !problem.empty())
        fail(file, problem);
    // Read to the end rather than trust the size: a file that grows while
    // it is read past its cap is refused, one that shrinks ends early.
    Buffer bytes(std::size_t(status.st_size), 0);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(std::min<std::uint64_t>(kind.max_bytes + 1, bytes.size() + 65536));
        const ssize_t got = ::read(open.fd(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(file, errno_problem(errno));
        if (got == 0)
            break;
        filled += std::size_t(got);
        if (filled > kind.max_bytes)
            fail(file, "grew past the " + megabytes(kind.max_bytes) + " a " + std::string(kind.name) + " may be");
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> read_regular_file(const std::filesystem::path& file, const FileKind& kind)
{
    return read_whole<std::vector<std::uint8_t>>(file, kind);
}

std::string read_regular_text(const std::filesystem::path& file, const FileKind& kind)
{
    return read_whole<std::string>(file, kind);
}

std::string regular_file_problem(const std::filesystem::path& file, const FileKind& kind)
{
    struct stat status {};
    // stat follows links, as opening does; it never blocks on a FIFO.
    if (::stat(file.c_str(), &status) != 0)
        return errno_problem(errno);
    return status_problem(status, kind);
}

void check_regular_file(const std::filesystem::path& file, const FileKind& kind)
{
    if (std::string problem = regular_file_problem(file, kind); !problem.empty())
        fail(file, problem);
}

}  // namespace sim
