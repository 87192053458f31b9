// Paths a reader must refuse without hanging or filling the memory: a
// folder, a FIFO no one writes, a device, a file past its kind's cap.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

enum class Refused { folder, fifo, device, too_large };

inline const char* refused_name(Refused kind)
{
    switch (kind) {
    case Refused::folder: return "a folder";
    case Refused::fifo: return "a FIFO";
    case Refused::device: return "/dev/zero";
    case Refused::too_large: return "a file past its cap";
    }
    return "?";
}

// Makes `kind` at `path`: the device as a link to /dev/zero, the large file
// sparse (max_bytes + 1 bytes that take no disk).
inline void make_refused(const std::filesystem::path& path, Refused kind, std::uint64_t max_bytes)
{
    std::filesystem::remove_all(path);
    switch (kind) {
    case Refused::folder:
        std::filesystem::create_directories(path);
        return;
    case Refused::fifo:
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error(path.string() + ": mkfifo failed");
        return;
    case Refused::device:
        std::filesystem::create_symlink("/dev/zero", path);
        return;
    case Refused::too_large:
        std::ofstream{path};
        std::filesystem::resize_file(path, max_bytes + 1);
        return;
    }
}

// Ends the test process when the scope lasts longer than `seconds`: a
// reader that blocks on a FIFO or reads a device forever fails the test
// instead of hanging it.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace test
