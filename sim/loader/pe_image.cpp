/*
 * Reads a PE32 or PE32+ file's headers straight from its bytes. The constructor finds the PE
 * header and reads the image base, where the data directories lie, and the section table.
 * at_address maps a relative virtual address to stored bytes through that table, and the typed
 * readers and export_address build on it. Every bad offset or value ends in fail.
 */
#include "sim/loader/pe_image.h"

#include <algorithm>

namespace sim {

namespace {

constexpr std::uint32_t PE_SIGNATURE = 0x00004550;  // "PE\0\0"
constexpr std::uint32_t PE32_MAGIC = 0x10b, PE32_PLUS_MAGIC = 0x20b;
constexpr std::uint32_t SECTION_HEADER_SIZE = 40;
// The export directory names at most this many entries; more is a lie.
constexpr std::uint32_t MOST_EXPORT_NAMES = 65536;
// The Windows loader refuses a module of more sections.
constexpr std::uint32_t MOST_SECTIONS = 96;

}  // namespace

PeImage::PeImage(Bytes file) : file_(std::move(file))
{
    if (!file_.starts_with("MZ"))
        fail("not a Windows module");
    // The word at 0x3c gives the file offset of the PE header. The COFF header follows its
    // four-byte signature, and the optional header follows the COFF header's 20 bytes.
    const std::uint32_t pe = file_.u32(0x3c, "PE header offset");
    if (file_.u32(pe, "PE signature") != PE_SIGNATURE)
        fail("no PE signature");
    const std::uint64_t coff = std::uint64_t(pe) + 4;
    const std::uint32_t section_count = file_.u16(coff + 2, "section count");
    const std::uint32_t optional_size = file_.u16(coff + 16, "optional header size");
    const std::uint64_t optional = coff + 20;
    const std::uint32_t magic = file_.u16(optional, "optional header magic");
    if (magic != PE32_MAGIC && magic != PE32_PLUS_MAGIC)
        fail("unknown optional header magic " + hex(magic));
    wide_ = magic == PE32_PLUS_MAGIC;
    // The optional header's layout differs by width: the image base and the start of the data
    // directories sit at other offsets, and the directory count is the word just before the
    // directories.
    image_base_ = wide_ ? file_.u64(optional + 24, "image base") : file_.u32(optional + 28, "image base");
    directories_ = optional + (wide_ ? 112 : 96);
    directory_count_ = file_.u32(directories_ - 4, "data directory count");

    // The count is checked before the table is read, so the loop reads at most 96 headers.
    if (section_count > MOST_SECTIONS)
        fail(std::to_string(section_count) + " sections, more than the " + std::to_string(MOST_SECTIONS) +
             " the Windows loader takes");
    // The section table follows the optional header at the size the COFF header gives, not at a
    // fixed offset.
    const std::uint64_t table = optional + optional_size;
    for (std::uint32_t i = 0; i < section_count; ++i) {
        const std::uint64_t at = table + SECTION_HEADER_SIZE * std::uint64_t(i);
        sections_.push_back({file_.u32(at + 12, "section address"), file_.u32(at + 8, "section size"),
                             file_.u32(at + 20, "section file offset"), file_.u32(at + 16, "section file size")});
    }
}

PeDataDirectory PeImage::directory(std::uint32_t index) const
{
    if (index >= directory_count_)
        return {};
    const std::uint64_t at = directories_ + 8 * std::uint64_t(index);
    return {file_.u32(at, "data directory address"), file_.u32(at + 4, "data directory size")};
}

std::span<const std::uint8_t> PeImage::at_address(std::uint32_t address, std::string_view field) const
{
    for (const Section& s : sections_) {
        // A section covers the larger of its virtual and raw sizes. An address in the part past
        // raw_size belongs to the section but has no stored bytes, so it fails rather than
        // matching another section. With address 0x1000, virtual size 0x200 and raw size 0x100,
        // 0x1080 yields the bytes from raw_offset+0x80 onward, and 0x1180 fails.
        const std::uint32_t extent = std::max(s.virtual_size, s.raw_size);
        if (address < s.address || address - s.address >= extent)
            continue;
        const std::uint32_t into = address - s.address;
        if (into >= s.raw_size)
            fail(std::string(field) + " at " + hex(address) + " is not stored in the file");
        // The span ends with the section's stored data, so a field read through it cannot run into
        // the next section.
        return file_.slice(std::uint64_t(s.raw_offset) + into, s.raw_size - into, field);
    }
    fail(std::string(field) + " at " + hex(address) + " lies in no section");
}

std::uint32_t PeImage::u16_at_address(std::uint32_t address, std::string_view field) const
{
    return Bytes(at_address(address, field), file_.what()).u16(0, field);
}

std::uint32_t PeImage::u32_at_address(std::uint32_t address, std::string_view field) const
{
    return Bytes(at_address(address, field), file_.what()).u32(0, field);
}

std::uint32_t PeImage::address_of_pointer(std::uint64_t pointer, std::string_view field) const
{
    // For example, with image base 0x10000000 the pointer 0x10001234 gives 0x1234. A pointer below
    // the base, or more than UINT32_MAX above it, fails.
    if (pointer < image_base_ || pointer - image_base_ > UINT32_MAX)
        fail(std::string(field) + " " + hex(pointer) + " points outside the module");
    return std::uint32_t(pointer - image_base_);
}

std::uint32_t PeImage::export_address(std::string_view name) const
{
    const std::uint32_t exports = directory(PE_EXPORT_DIRECTORY).address;
    if (exports == 0)
        fail("exports nothing");
    // The export directory's count and table addresses are read at fixed offsets from its start.
    const std::uint32_t count = u32_at_address(exports + 24, "export name count");
    const std::uint32_t functions = u32_at_address(exports + 28, "export address table");
    const std::uint32_t names = u32_at_address(exports + 32, "export name table");
    const std::uint32_t ordinals = u32_at_address(exports + 36, "export ordinal table");
    // Other names may be of any length: only the one wanted is read whole.
    auto is_wanted = [&](std::uint32_t address) {
        const std::span<const std::uint8_t> stored = at_address(address, "export name");
        // The name must match the wanted one and end with a zero right after it, so a longer name
        // sharing the prefix is not taken.
        return stored.size() > name.size() && std::equal(name.begin(), name.end(), stored.begin()) &&
               stored[name.size()] == 0;
    };
    // The loop is capped even if the stored count is larger.
    for (std::uint32_t i = 0; i < count && i < MOST_EXPORT_NAMES; ++i)
        if (is_wanted(u32_at_address(names + 4 * i, "export name"))) {
            // The ordinal stored at the same position as the name indexes the address table.
            const std::uint32_t ordinal = u16_at_address(ordinals + 2 * i, "export ordinal");
            return u32_at_address(functions + 4 * ordinal, "export address");
        }
    fail("exports no " + std::string(name));
}

}  // namespace sim
