#include "sim/loader/windows_gauges.h"

#include <cstring>

#include "sim/loader/resources.h"

namespace sim {

namespace {

constexpr std::size_t most_headers = 256;
constexpr std::size_t longest_name = 256;

class PeImage {
public:
    PeImage(std::span<const std::uint8_t> file, std::string what) : file_(file), what_(std::move(what))
    {
        if (file.size() < 2 || file[0] != 'M' || file[1] != 'Z')
            fail("not a Windows module");
        const std::uint32_t pe = u32_at(0x3c);
        if (u32_at(pe) != 0x00004550)
            fail("no PE signature");
        const std::uint64_t coff = std::uint64_t(pe) + 4;
        const std::uint32_t sections = u16_at(coff + 2);
        const std::uint64_t optional = coff + 20;
        if (u16_at(optional) != 0x10b)
            fail("not a 32-bit module");
        image_base_ = u32_at(optional + 28);
        export_directory_ = u32_at(optional + 96);
        const std::uint64_t table = optional + u16_at(coff + 16);
        for (std::uint32_t i = 0; i < sections; ++i) {
            const std::uint64_t at = table + 40 * std::uint64_t(i);
            sections_.push_back({u32_at(at + 12), u32_at(at + 8), u32_at(at + 20), u32_at(at + 16)});
        }
    }

    [[noreturn]] void fail(const std::string& problem) const { throw ResourceError(what_ + ": " + problem); }

    // Little-endian words at a file offset or at a relative virtual address.
    std::uint32_t u32_at(std::uint64_t offset) const { return std::uint32_t(read(offset, 4)); }
    std::uint32_t u16_at(std::uint64_t offset) const { return std::uint32_t(read(offset, 2)); }
    std::uint32_t u32_rva(std::uint32_t rva) const { return u32_at(offset_of(rva, 4)); }
    // A 32-bit pointer of the module as a relative virtual address.
    std::uint32_t rva_of(std::uint32_t address) const
    {
        if (address < image_base_)
            fail("pointer " + std::to_string(address) + " lies below the module");
        return address - image_base_;
    }
    std::string text_rva(std::uint32_t rva) const
    {
        std::string text;
        for (std::uint64_t at = offset_of(rva, 1); text.size() < longest_name; ++at) {
            const char c = char(read(at, 1));
            if (c == '\0')
                return text;
            text += c;
        }
        fail("a name runs past " + std::to_string(longest_name) + " characters");
    }

    std::uint32_t export_rva(std::string_view name) const
    {
        if (export_directory_ == 0)
            fail("exports nothing");
        const std::uint32_t count = u32_rva(export_directory_ + 24);
        const std::uint32_t functions = u32_rva(export_directory_ + 28), names = u32_rva(export_directory_ + 32),
                            ordinals = u32_rva(export_directory_ + 36);
        for (std::uint32_t i = 0; i < count && i < 65536; ++i)
            if (text_rva(u32_rva(names + 4 * i)) == name) {
                const std::uint32_t ordinal = u16_at(offset_of(ordinals + 2 * i, 2));
                return u32_rva(functions + 4 * ordinal);
            }
        fail("exports no " + std::string(name));
    }

private:
    struct Section {
        std::uint32_t address, virtual_size, raw_offset, raw_size;
    };

    std::uint64_t read(std::uint64_t offset, int bytes) const
    {
        if (offset > file_.size() || std::uint64_t(bytes) > file_.size() - offset)
            fail("a field at " + std::to_string(offset) + " runs past the end of the file");
        std::uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | file_[offset + i];
        return v;
    }

    std::uint64_t offset_of(std::uint32_t rva, std::uint32_t size) const
    {
        for (const Section& s : sections_)
            if (rva >= s.address && rva - s.address < s.raw_size && s.raw_size - (rva - s.address) >= size)
                return std::uint64_t(s.raw_offset) + (rva - s.address);
        fail("address " + std::to_string(rva) + " is not stored in the file");
    }

    std::span<const std::uint8_t> file_;
    std::string what_;
    std::uint32_t image_base_ = 0, export_directory_ = 0;
    std::vector<Section> sections_;
};

}  // namespace

std::vector<WindowsGauge> read_windows_gauges(std::span<const std::uint8_t> file, const std::string& what)
{
    const PeImage image(file, what);
    const std::uint32_t linkage = image.export_rva("Linkage");
    std::vector<WindowsGauge> gauges;
    for (std::uint32_t i = 0;; ++i) {
        if (i == most_headers)
            image.fail("Linkage lists more than " + std::to_string(most_headers) + " gauge headers");
        const std::uint32_t header = image.u32_rva(linkage + 24 + 4 * i);
        if (header == 0)
            return gauges;
        const std::uint32_t at = image.rva_of(header);
        WindowsGauge gauge{.name = image.text_rva(image.rva_of(image.u32_rva(at + 4)))};
        if (const std::uint32_t elements = image.u32_rva(at + 8))
            if (const std::uint32_t root = image.u32_rva(image.rva_of(elements)))
                gauge.background_id = image.u32_rva(image.rva_of(root) + 4);
        gauge.has_click_areas = image.u32_rva(at + 80) != 0;
        gauges.push_back(std::move(gauge));
    }
}

std::vector<WindowsGauge> read_windows_gauges(const std::filesystem::path& file)
{
    return read_windows_gauges(read_binary_file(file), file.string());
}

}  // namespace sim
