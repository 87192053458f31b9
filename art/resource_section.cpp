/*
 * Lays out the section as four magic bytes, a version and a count, then one (id, offset, size)
 * entry per resource, then each resource's bytes padded with zeros to a multiple of four. Offsets
 * are computed before any data is written, each one advancing by the padded size.
 */
#include "art/resource_section.h"

#include "host/resource_format.h"

namespace art {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Writes little-endian, lowest byte first.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(v >> shift));
}

// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8, 0 stays 0.
std::uint32_t aligned(std::size_t n) { return std::uint32_t((n + 3) / 4 * 4); }

}  // namespace

std::vector<std::uint8_t> pack_resource_section(const std::vector<Resource>& resources)
{
    std::vector<std::uint8_t> out(gauge_resources::magic, gauge_resources::magic + 4);
    put32(out, gauge_resources::version);
    put32(out, std::uint32_t(resources.size()));

    std::uint32_t offset = gauge_resources::header_size + gauge_resources::entry_size * std::uint32_t(resources.size());
    for (const Resource& r : resources) {
        put32(out, r.id);
        put32(out, offset);
        put32(out, std::uint32_t(r.bytes.size()));
        offset += aligned(r.bytes.size());
    }
    for (const Resource& r : resources) {
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
        out.resize(aligned(out.size()), 0);
    }
    return out;
}

}  // namespace art
