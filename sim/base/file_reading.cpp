/*
 * Reads and checks files for the host, with one path for Windows and one for POSIX systems, both
 * behind the four public functions at the bottom. Each path first judges what lies at the path
 * (missing, folder, other non-regular file, or larger than the kind's cap) through found_problem,
 * and fail turns that text into a FileError naming the file. Reading then goes on to the end and
 * refuses the file once the bytes read pass the cap, so the size seen beforehand is not relied on.
 */
#include "sim/base/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sim {

namespace {

// Sizes under one MiB are shown in bytes; larger ones round up to whole MB, so 1,048,577 bytes
// reads "2 MB" and 64 MiB reads "64 MB".
std::string megabytes(std::uint64_t bytes)
{
    return bytes < MIB ? std::to_string(bytes) + " bytes" : std::to_string((bytes + MIB - 1) / MIB) + " MB";
}

enum class Shape { folder, regular, other };

struct Found {
    Shape shape;
    std::uint64_t size;
};

// What is wrong with a file of this shape and size for this kind, or "".
std::string found_problem(const Found& found, const FileKind& kind)
{
    // The shape is tested before the size, which both status checks set to 0 for a folder; a
    // regular file of exactly max_bytes passes.
    if (found.shape == Shape::folder)
        return "is a folder, not a " + std::string(kind.name);
    if (found.shape == Shape::other)
        return "is not a regular file (a device, pipe or socket), so it is no " + std::string(kind.name);
    if (found.size > kind.max_bytes)
        return "is " + megabytes(found.size) + ", more than the " + megabytes(kind.max_bytes) + " a " +
               std::string(kind.name) + " may be";
    return "";
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& problem)
{
    throw FileError(file.string() + ": " + problem);
}

std::string grew_problem(const FileKind& kind)
{
    return "grew past the " + megabytes(kind.max_bytes) + " a " + std::string(kind.name) + " may be";
}

#ifdef _WIN32

// Windows has no FIFOs a panel file could name; the status is enough.
std::string status_problem(const std::filesystem::path& file, const FileKind& kind)
{
    // The error_code form never throws: any error leaves a status that exists() rejects, so it is
    // reported as "no such file".
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (std::filesystem::is_directory(status))
        return found_problem({Shape::folder, 0}, kind);
    if (!std::filesystem::is_regular_file(status))
        return found_problem({Shape::other, 0}, kind);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? "cannot be read (" + error.message() + ")" : found_problem({Shape::regular, size}, kind);
}

template <typename Buffer>
Buffer read_whole(const std::filesystem::path& file, const FileKind& kind)
{
    if (std::string problem = status_problem(file, kind); !problem.empty())
        fail(file, problem);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail(file, "cannot be read");
    Buffer bytes;
    char chunk[65536];
    // The last, short chunk makes read fail yet still sets gcount, so the second test keeps those
    // bytes; the cap is checked after each chunk, so at most 64 KiB past it is held before the
    // refusal.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > kind.max_bytes)
            fail(file, grew_problem(kind));
    }
    return bytes;
}

#else

std::string errno_problem(int error)
{
    return error == ENOENT ? "no such file" : "cannot be read (" + std::string(std::strerror(error)) + ")";
}

// A folder's size is set to 0 so found_problem reports it as a folder; a device or pipe keeps
// st_size, but its shape is tested first.
Found found(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return {Shape::folder, 0};
    return {S_ISREG(status.st_mode) ? Shape::regular : Shape::other, std::uint64_t(status.st_size)};
}

std::string status_problem(const std::filesystem::path& file, const FileKind& kind)
{
    struct stat status {};
    // stat follows links, as opening does; it never blocks on a FIFO.
    if (::stat(file.c_str(), &status) != 0)
        return errno_problem(errno);
    return found_problem(found(status), kind);
}

// Owns one read-only descriptor and closes it when it leaves scope, also when fail throws; copying
// is deleted so it is closed only once.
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
    // The checks run with fstat on the opened descriptor, so they judge the same file that is then
    // read.
    const OpenFile open(file);
    struct stat status {};
    if (::fstat(open.fd(), &status) != 0)
        fail(file, errno_problem(errno));
    if (std::string problem = found_problem(found(status), kind); !problem.empty())
        fail(file, problem);
    // Read to the end rather than trust the size: a file that grows while
    // it is read past its cap is refused, one that shrinks ends early.
    Buffer bytes(std::size_t(status.st_size), 0);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer grows by 64 KiB but never past max_bytes + 1: with a 16 MiB cap and a file
        // of exactly 16 MiB, the buffer grows to 16 MiB + 1 and the next read returns 0, while one
        // more byte would push filled past the cap.
        if (filled == bytes.size())
            bytes.resize(std::min<std::uint64_t>(kind.max_bytes + 1, bytes.size() + 65536));
        const ssize_t got = ::read(open.fd(), bytes.data() + filled, bytes.size() - filled);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(file, errno_problem(errno));
        if (got == 0)
            break;
        filled += std::size_t(got);
        if (filled > kind.max_bytes)
            fail(file, grew_problem(kind));
    }
    // Drops the unused room, so a file that shrank after fstat ends where its reading did.
    bytes.resize(filled);
    return bytes;
}

#endif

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
    return status_problem(file, kind);
}

void check_regular_file(const std::filesystem::path& file, const FileKind& kind)
{
    if (std::string problem = status_problem(file, kind); !problem.empty())
        fail(file, problem);
}

}  // namespace sim
