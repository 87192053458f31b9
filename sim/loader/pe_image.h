// A Windows module read from its file (PE32 or PE32+) without loading it:
// its sections, image base and data directories, where a relative virtual
// address lies in the file, and its exports by name. Every failure is a
// ResourceError naming the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/loader/file_bytes.h"

namespace sim {

inline constexpr std::uint32_t PE_EXPORT_DIRECTORY = 0;
inline constexpr std::uint32_t PE_RESOURCE_DIRECTORY = 2;

struct PeDataDirectory {
    std::uint32_t address = 0;  // relative virtual address; 0 when absent
    std::uint32_t size = 0;
};

class PeImage {
public:
    // Reads the headers and the section table.
    explicit PeImage(Bytes file);

    const Bytes& file() const { return file_; }
    [[noreturn]] void fail(const std::string& problem) const { file_.fail(problem); }

    bool wide() const { return wide_; }  // PE32+, a 64-bit module
    std::uint64_t image_base() const { return image_base_; }
    // Entry `index` of the data directories; zero when the module has fewer.
    PeDataDirectory directory(std::uint32_t index) const;

    // The stored bytes from a relative virtual address to the end of its section.
    std::span<const std::uint8_t> at_address(std::uint32_t address, std::string_view field) const;
    std::uint32_t u16_at_address(std::uint32_t address, std::string_view field) const;
    std::uint32_t u32_at_address(std::uint32_t address, std::string_view field) const;
    // A pointer stored in the module, as a relative virtual address.
    std::uint32_t address_of_pointer(std::uint64_t pointer, std::string_view field) const;

    // The relative virtual address of the export named `name`.
    std::uint32_t export_address(std::string_view name) const;

private:
    struct Section {
        std::uint32_t address, virtual_size, raw_offset, raw_size;
    };

    Bytes file_;
    bool wide_ = false;
    std::uint64_t image_base_ = 0;
    std::uint64_t directories_ = 0;  // file offset of the data directories
    std::uint32_t directory_count_ = 0;
    std::vector<Section> sections_;
};

}  // namespace sim
