/*
 * Reads the gauge records of a 32-bit Windows module from its bytes without loading it. The file
 * is parsed as a PeImage and rejected if it is 64-bit. It then goes to the shared
 * read_gauge_records with the 32-bit record layout and the address of the exported Linkage.
 * PeMemory adapts the image to ModuleMemory, so that reader can follow relative addresses and
 * 32-bit pointers through the file.
 */
#include "sim/loader/windows_gauges.h"

#include <fstream>

#include "host/layout32.h"
#include "sim/base/file_reading.h"
#include "sim/loader/pe_image.h"

namespace sim {

namespace {

// host/layout_checks.h pins these to the 32-bit records.
constexpr RecordLayout LAYOUT32{
    .pointer_bytes = POINTER32_BYTES,
    .linkage_module_id = 0,
    .linkage_version = 20,
    .linkage_header_list = GAUGESLINKAGE32_GAUGE_HEADER_PTR,
    .header_version = 0,
    .header_name = GAUGEHDR32_GAUGE_NAME,
    .header_elements_list = GAUGEHDR32_ELEMENTS_LIST,
    .header_mouse_list = GAUGEHDR32_MOUSE_RECT,
    .element_resource_id = ELEMENT_HEADER32_RESOURCE_ID,
};

// Addresses are relative virtual addresses; pointers are 32-bit and count
// from the image base.
class PeMemory : public ModuleMemory {
public:
    explicit PeMemory(const PeImage& image) : image_(image) {}

    std::span<const std::uint8_t> at(std::uint64_t address, std::string_view field) const override
    {
        // Truncating to 32 bits is enough, since every address in a 32-bit image fits.
        return image_.at_address(std::uint32_t(address), field);
    }
    std::uint64_t pointer(std::uint64_t address, std::string_view field) const override
    {
        return image_.u32_at_address(std::uint32_t(address), field);
    }
    std::uint64_t address_of(std::uint64_t pointer, std::string_view field) const override
    {
        // Pointers stored in the image are absolute; this subtracts the image base to get back a
        // relative address.
        return image_.address_of_pointer(pointer, field);
    }
    [[noreturn]] void fail(const std::string& problem) const override { image_.fail(problem); }
    const std::string& what() const override { return image_.file().what(); }

private:
    const PeImage& image_;
};

}  // namespace

std::vector<GaugeRecord> read_windows_gauges(std::span<const std::uint8_t> file, const std::string& what)
{
    const PeImage image(Bytes(file, what));
    if (image.wide())
        image.fail("not a 32-bit module");
    return read_gauge_records(PeMemory(image), LAYOUT32, image.export_address("Linkage"));
}

bool windows_module_file(const std::filesystem::path& file)
{
    // A missing or unusual file is answered with false, not an error.
    if (!regular_file_problem(file, MODULE_FILE).empty())
        return false;
    char magic[2] = {};
    // A file shorter than two bytes leaves magic zeroed, so the test fails.
    std::ifstream(file, std::ios::binary).read(magic, sizeof magic);
    return magic[0] == 'M' && magic[1] == 'Z';
}

std::vector<GaugeRecord> read_windows_gauges(const std::filesystem::path& file)
{
    return read_windows_gauges(read_module_file(file), file.string());
}

}  // namespace sim
