/*
 * Reads what each gauge of a module file declares, without loading the module. A leading "MZ"
 * picks the Windows readers, and anything else goes to the Linux ones. The gauge records and
 * bitmap resources are read with the matching reader, and each gauge is paired with its background
 * bitmap's size.
 */
#include "sim/loader/module_facts.h"

#include "sim/loader/file_bytes.h"
#include "sim/loader/linux_gauges.h"
#include "sim/loader/windows_gauges.h"

namespace sim {

std::vector<GaugeFacts> read_module_facts(std::span<const std::uint8_t> file, const std::string& what)
{
    const bool windows = Bytes(file, what).starts_with("MZ");
    const std::vector<GaugeRecord> gauges = windows ? read_windows_gauges(file, what) : read_linux_gauges(file, what);
    const ModuleResources resources = windows ? read_windows_module_resources(file, what) : read_module_resources(file, what);
    std::vector<GaugeFacts> facts;
    for (const GaugeRecord& g : gauges) {
        // When no bitmap has the gauge's background number, the size is left empty instead of
        // failing.
        const ModuleBitmap* bitmap = resources.find(g.background_id);
        facts.push_back({g.name, bitmap ? std::optional<GaugeFacts::Size>({bitmap->width, bitmap->height}) : std::nullopt,
                         g.has_click_areas});
    }
    return facts;
}

std::vector<GaugeFacts> read_module_facts(const std::filesystem::path& file)
{
    return read_module_facts(read_module_file(file), file.string());
}

}  // namespace sim
