/*
 * Reads a Linux plug-in's gauges from its file bytes alone. check_loadable_module first checks the
 * file as the loader would and gives the sizes of exported objects, and the value of the exported
 * Linkage symbol is the record's address in the image. PluginMemory adapts ElfMemory to the
 * ModuleMemory interface, which read_linkage and read_gauge_records walk with LAYOUT64. After each
 * step a host rule judges what was read, and any problem it reports becomes a ResourceError naming
 * the file.
 */
#include "sim/loader/linux_gauges.h"

#include <cstddef>

#include "host/records.h"
#include "sim/loader/elf_image.h"
#include "sim/loader/module_rules.h"

namespace sim {

namespace {

// The records of a 64-bit x86 plug-in.
constexpr RecordLayout LAYOUT64{
    .pointer_bytes = 8,
    .linkage_module_id = 0,
    .linkage_version = 32,
    .linkage_header_list = 40,
    .header_version = 0,
    .header_name = 8,
    .header_elements_list = 16,
    .header_mouse_list = 136,
    .element_resource_id = 4,
};

#if defined(__x86_64__)
// On an x86-64 build these bind LAYOUT64 to the host's own record structs, so a change to either
// breaks compilation instead of reading the wrong offsets; on other builds the numbers stand
// unchecked.
static_assert(sizeof(void*) == LAYOUT64.pointer_bytes);
static_assert(offsetof(GAUGESLINKAGE, ModuleID) == LAYOUT64.linkage_module_id);
static_assert(offsetof(GAUGESLINKAGE, ModuleVersion) == LAYOUT64.linkage_version);
static_assert(offsetof(GAUGESLINKAGE, gauge_header_ptr) == LAYOUT64.linkage_header_list);
static_assert(offsetof(GAUGEHDR, gauge_header_version) == LAYOUT64.header_version);
static_assert(offsetof(GAUGEHDR, gauge_name) == LAYOUT64.header_name);
static_assert(offsetof(GAUGEHDR, elements_list) == LAYOUT64.header_elements_list);
static_assert(offsetof(GAUGEHDR, mouse_rect) == LAYOUT64.header_mouse_list);
static_assert(offsetof(ELEMENT_HEADER, resource_id) == LAYOUT64.element_resource_id);
#endif

// The loader maps a plug-in at an address of its choosing; its addresses
// count from there, so a relocated pointer is an address of the module.
class PluginMemory : public ModuleMemory {
public:
    // Holds references only; the image and the memory must outlive it, as they do as locals of
    // read_linux_gauges.
    PluginMemory(const ElfImage& image, const ElfMemory& memory) : image_(image), memory_(memory) {}

    std::span<const std::uint8_t> at(std::uint64_t address, std::string_view field) const override
    {
        return memory_.at(address, field);
    }
    std::uint64_t pointer(std::uint64_t address, std::string_view field) const override
    {
        return memory_.pointer(address, field);
    }
    // ElfMemory lays the module out at address 0, so a relocated pointer already is a module
    // address and passes through unchanged.
    std::uint64_t address_of(std::uint64_t pointer, std::string_view) const override { return pointer; }
    [[noreturn]] void fail(const std::string& problem) const override { image_.fail(problem); }
    const std::string& what() const override { return image_.file().what(); }

private:
    const ElfImage& image_;
    const ElfMemory& memory_;
};

}  // namespace

std::vector<GaugeRecord> read_linux_gauges(std::span<const std::uint8_t> file, const std::string& what)
{
    const ExportedObjects objects = check_loadable_module(file, what);
    const ElfImage image(Bytes(file, what));
    // A rule gives an empty string when it is met; anything else is thrown as the problem through
    // the image, which names the file.
    auto rule = [&image](const std::string& problem) {
        if (!problem.empty())
            image.fail(problem);
    };
    rule(record_size_problem(objects));
    // Looks only among defined objects in the dynamic symbol table, so a module that merely
    // imports Linkage is refused here.
    const std::optional<ElfSymbols::Symbol> linkage = ElfSymbols(image).object("Linkage");
    if (!linkage)
        image.fail("not a gauge module (no Linkage record)");

    const ElfMemory elf_memory(image);
    const PluginMemory memory(image, elf_memory);
    // With the module laid out at 0, the symbol's value is the record's address in ElfMemory.
    const LinkageRecord record = read_linkage(memory, LAYOUT64, linkage->value);
    rule(linkage_problem(record.module_id, record.version));
    const std::vector<GaugeRecord> gauges = read_gauge_records(memory, LAYOUT64, linkage->value);
    rule(header_count_problem(gauges.size()));
    // Only the first header's version and element tree are checked, and indexing it needs at least
    // one header in the list.
    rule(header_version_problem(gauges[0].header_version));
    if (!gauges[0].has_element_tree)
        image.fail("gauge header has no element tree");
    return gauges;
}

}  // namespace sim
