// The gauge headers a module's Linkage record lists, read from its file
// without loading or running it: one walk for a 32-bit Windows module and
// a 64-bit Linux plug-in, through a view of the module's memory and the
// byte offsets of its target's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A module's memory as its file describes it. Addresses count from the
// module's start; every failure is a ResourceError naming the file.
class ModuleMemory {
public:
    virtual ~ModuleMemory() = default;
    // The stored bytes from `address` to the end of the part that holds it.
    virtual std::span<const std::uint8_t> at(std::uint64_t address, std::string_view field) const = 0;
    // The pointer stored at `address` as the loaded module holds it.
    virtual std::uint64_t pointer(std::uint64_t address, std::string_view field) const = 0;
    // The address a non-null pointer points at.
    virtual std::uint64_t address_of(std::uint64_t pointer, std::string_view field) const = 0;
    [[noreturn]] virtual void fail(const std::string& problem) const = 0;
    virtual const std::string& what() const = 0;
};

// Byte offsets of the fields the walk reads, on one target.
struct RecordLayout {
    std::uint64_t pointer_bytes;
    std::uint64_t linkage_module_id, linkage_version, linkage_header_list;
    std::uint64_t header_version, header_name, header_elements_list, header_mouse_list;
    std::uint64_t element_resource_id;
};

struct LinkageRecord {
    std::uint32_t module_id = 0;
    std::uint32_t version = 0;
};

struct GaugeRecord {
    std::string name;
    std::uint32_t header_version = 0;
    bool has_element_tree = false;
    std::uint32_t background_id = 0;  // resource number of the root element's bitmap; 0 without a tree
    bool has_click_areas = false;
};

// At most this many headers; a longer list has no end.
inline constexpr std::size_t MOST_GAUGE_HEADERS = 256;

LinkageRecord read_linkage(const ModuleMemory& memory, const RecordLayout& layout, std::uint64_t linkage);
// Every header of the list, in order.
std::vector<GaugeRecord> read_gauge_records(const ModuleMemory& memory, const RecordLayout& layout,
                                            std::uint64_t linkage);

}  // namespace sim
