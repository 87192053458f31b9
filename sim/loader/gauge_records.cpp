/*
 * Walks a module's Linkage record and the null-ended list of gauge-header pointers it holds,
 * through a ModuleMemory view and a RecordLayout of field offsets, so one walk serves either
 * target. Reader wraps the memory: it reads stored 32-bit fields, follows stored pointers to
 * module addresses and reads names of bounded length. read_gauge_records takes each header's name,
 * root element resource number, mouse-list presence and version, in list order, until a null slot
 * ends the list.
 */
#include "sim/loader/gauge_records.h"

#include <algorithm>
#include <optional>

#include "sim/loader/file_bytes.h"

namespace sim {

namespace {

constexpr std::size_t LONGEST_NAME = 255;

class Reader {
public:
    explicit Reader(const ModuleMemory& memory) : memory_(memory) {}

    std::uint32_t u32(std::uint64_t address, std::string_view field) const
    {
        // `at` gives the stored bytes from `address` onward, and wrapping them in Bytes checks
        // that four remain, so a field cut off at the end of a stored part fails with the module's
        // name.
        return Bytes(memory_.at(address, field), memory_.what()).u32(0, field);
    }

    // Where the pointer stored at `address` points; none when it is null.
    std::optional<std::uint64_t> follow(std::uint64_t address, std::string_view field) const
    {
        // A null pointer gives none without calling `address_of`, which takes only non-null
        // pointers.
        if (const std::uint64_t pointer = memory_.pointer(address, field))
            return memory_.address_of(pointer, field);
        return std::nullopt;
    }

    std::string text(std::uint64_t address, std::string_view field) const
    {
        const std::span<const std::uint8_t> stored = memory_.at(address, field);
        // The search stops after 256 bytes: a 255-character name has its NUL at index 255 and
        // passes, a longer one ends the search at index 256 and fails, and a name whose stored
        // bytes end before any NUL fails as well.
        const auto end = std::find(stored.begin(), stored.begin() + std::ptrdiff_t(std::min(stored.size(), LONGEST_NAME + 1)),
                                   std::uint8_t(0));
        if (end == stored.end() || std::size_t(end - stored.begin()) > LONGEST_NAME)
            memory_.fail(std::string(field) + " at " + hex(address) + " runs past " + std::to_string(LONGEST_NAME) +
                         " characters");
        return std::string(stored.begin(), end);
    }

private:
    const ModuleMemory& memory_;
};

}  // namespace

LinkageRecord read_linkage(const ModuleMemory& memory, const RecordLayout& layout, std::uint64_t linkage)
{
    const Reader read(memory);
    return {read.u32(linkage + layout.linkage_module_id, "module id"),
            read.u32(linkage + layout.linkage_version, "linkage version")};
}

std::vector<GaugeRecord> read_gauge_records(const ModuleMemory& memory, const RecordLayout& layout, std::uint64_t linkage)
{
    const Reader read(memory);
    std::vector<GaugeRecord> gauges;
    for (std::uint64_t i = 0;; ++i) {
        // The limit is tested before slot `i` is read, so the walk reads at most
        // MOST_GAUGE_HEADERS slots, whatever the module holds.
        if (i == MOST_GAUGE_HEADERS)
            memory.fail("Linkage lists more than " + std::to_string(MOST_GAUGE_HEADERS) + " gauge headers");
        // Slot `i` lies `pointer_bytes * i` past the list's start; with the 64-bit layout, slot 2
        // is at linkage + 40 + 16.
        const auto header = read.follow(linkage + layout.linkage_header_list + layout.pointer_bytes * i, "gauge header pointer");
        if (!header)
            return gauges;
        const auto name = read.follow(*header + layout.header_name, "gauge name");
        if (!name)
            memory.fail("a gauge header has no gauge name");
        GaugeRecord gauge{.name = read.text(*name, "gauge name")};
        // A null element list or a null first element leaves `has_element_tree` false and
        // `background_id` 0, and the walk goes on.
        if (const auto elements = read.follow(*header + layout.header_elements_list, "element list"))
            if (const auto root = read.follow(*elements, "root element")) {
                gauge.has_element_tree = true;
                gauge.background_id = read.u32(*root + layout.element_resource_id, "resource number");
            }
        // Only whether the mouse list pointer is null matters, so it is taken as stored and never
        // followed.
        gauge.has_click_areas = memory.pointer(*header + layout.header_mouse_list, "mouse list") != 0;
        gauge.header_version = read.u32(*header + layout.header_version, "gauge header version");
        gauges.push_back(std::move(gauge));
    }
}

}  // namespace sim
