#include "sim/loader/windows_gauges.h"

#include <fstream>
#include <optional>

#include "host/layout32.h"
#include "sim/loader/pe_image.h"

namespace sim {

namespace {

constexpr std::size_t most_headers = 256;
constexpr std::size_t longest_name = 255;

}  // namespace

std::vector<WindowsGauge> read_windows_gauges(std::span<const std::uint8_t> file, const std::string& what)
{
    const PeImage image(Bytes(file, what));
    if (image.wide())
        image.fail("not a 32-bit module");
    // The 32-bit pointer stored at a relative virtual address, as one; none when null.
    auto follow = [&](std::uint32_t address, std::string_view field) -> std::optional<std::uint32_t> {
        if (const std::uint32_t pointer = image.u32_at_address(address, field))
            return image.address_of_pointer(pointer, field);
        return std::nullopt;
    };
    const std::uint32_t linkage = image.export_address("Linkage");
    std::vector<WindowsGauge> gauges;
    for (std::uint32_t i = 0;; ++i) {
        if (i == most_headers)
            image.fail("Linkage lists more than " + std::to_string(most_headers) + " gauge headers");
        const auto header = follow(linkage + GAUGESLINKAGE32_GAUGE_HEADER_PTR + POINTER32_BYTES * i, "gauge header pointer");
        if (!header)
            return gauges;
        const auto name = follow(*header + GAUGEHDR32_GAUGE_NAME, "gauge name");
        if (!name)
            image.fail("a gauge header has no gauge name");
        WindowsGauge gauge{.name = image.text_at_address(*name, longest_name, "gauge name")};
        if (const auto elements = follow(*header + GAUGEHDR32_ELEMENTS_LIST, "element list"))
            if (const auto root = follow(*elements, "root element"))
                gauge.background_id = image.u32_at_address(*root + ELEMENT_HEADER32_RESOURCE_ID, "resource number");
        gauge.has_click_areas = image.u32_at_address(*header + GAUGEHDR32_MOUSE_RECT, "mouse list") != 0;
        gauges.push_back(std::move(gauge));
    }
}

bool windows_module_file(const std::filesystem::path& file)
{
    char magic[2] = {};
    std::ifstream(file, std::ios::binary).read(magic, sizeof magic);
    return magic[0] == 'M' && magic[1] == 'Z';
}

std::vector<WindowsGauge> read_windows_gauges(const std::filesystem::path& file)
{
    return read_windows_gauges(read_binary_file(file), file.string());
}

}  // namespace sim
