/*
 * Reads the bitmaps a gauge module stores, from a Linux plug-in's resource section or a Windows
 * module's resource table, without loading the module. Both parsers find each bitmap's bytes and
 * count them against their holder through StoredBytes. They then decode the bytes with decode_dib
 * and finish with sort_and_check, which orders by number and rejects repeats. The public readers
 * take file bytes or a path, and read_module_file turns a FileError into a ResourceError.
 */
#include "sim/loader/resources.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "host/resource_format.h"
#include "sim/base/file_reading.h"
#include "sim/loader/elf_image.h"
#include "sim/loader/file_bytes.h"
#include "sim/loader/pe_image.h"

namespace sim {
namespace {

void sort_and_check(ModuleResources& resources, const std::string& what)
{
    auto& bitmaps = resources.bitmaps;
    // Sorting puts equal numbers side by side for the check below: numbers 3, 1, 3 become 1, 3, 3
    // and fail at the second 3.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < bitmaps.size(); ++i)
        if (bitmaps[i].id == bitmaps[i - 1].id)
            throw ResourceError(what + ": bitmap " + hex(bitmaps[i].id) + " appears twice");
}

// Each bitmap is stored once, so their bytes add up to no more than the
// bytes that hold them: a file whose entries share bytes would have them
// decoded over and over.
class StoredBytes {
public:
    StoredBytes(const Bytes& holder) : holder_(holder) {}

    void add(std::uint64_t size)
    {
        // The total runs across all bitmaps of one holder. In a 1000-byte holder, two 600-byte
        // entries pointing at the same bytes reach 1200 and fail at the second add.
        total_ += size;
        if (total_ > holder_.size())
            holder_.fail("its bitmaps' sizes add up to more than its " + std::to_string(holder_.size()) +
                         " bytes: entries share their bytes");
    }

private:
    const Bytes& holder_;
    std::uint64_t total_ = 0;
};

// ---------------------------------------------------------------- ELF

ModuleResources parse_resource_section(std::span<const std::uint8_t> data, const std::string& file_name)
{
    namespace format = gauge_resources;
    Bytes section(data, file_name + ": section " + format::section_name);
    if (!section.starts_with(std::string_view(format::magic, sizeof format::magic)))
        section.fail("does not start with the resource directory's mark");
    std::uint32_t version = section.u32(4, "directory version");
    if (version != format::version)
        section.fail("directory version " + std::to_string(version) + " is not " + std::to_string(format::version));
    std::uint32_t count = section.u32(8, "entry count");
    // This slice only proves the whole entry table fits in the section before count is trusted;
    // its result is not kept. The product is taken in 64 bits, so it cannot wrap.
    section.slice(format::header_size, std::uint64_t(count) * format::entry_size, "directory of " + std::to_string(count) + " entries");
    if (count > MOST_RESOURCE_ENTRIES)
        section.fail("directory of " + std::to_string(count) + " entries, more than the " +
                     std::to_string(MOST_RESOURCE_ENTRIES) + " bitmaps a module holds");

    ModuleResources resources;
    StoredBytes stored(section);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each entry holds its resource number, offset and size as words at 0, 4 and 8.
        std::uint64_t at = format::header_size + std::uint64_t(i) * format::entry_size;
        std::uint32_t id = section.u32(at, "resource number");
        std::string entry = "bitmap " + hex(id);
        auto dib = section.slice(section.u32(at + 4, "offset"), section.u32(at + 8, "size"), entry);
        stored.add(dib.size());
        resources.bitmaps.push_back(decode_dib(dib, id, section.what() + ": " + entry));
    }
    sort_and_check(resources, file_name);
    return resources;
}

// ---------------------------------------------------------------- PE

ModuleResources parse_pe(const PeImage& image)
{
    const std::uint32_t resource_address = image.directory(PE_RESOURCE_DIRECTORY).address;
    // A module without a resource directory simply has no bitmaps.
    if (resource_address == 0)
        return {};
    const Bytes& file = image.file();
    Bytes rsrc(image.at_address(resource_address, "resource table"), file.what() + ": resource table");

    struct Entry {
        std::uint32_t name;    // high bit: a named entry
        std::uint32_t target;  // high bit: a subdirectory; offsets from the table's start
    };
    // Each directory is read once: a table whose entries lead to one
    // directory twice would be walked over and over.
    std::set<std::uint32_t> visited;
    auto directory = [&rsrc, &visited](std::uint32_t offset) {
        // Any offset reached a second time fails, even through another branch, so each directory
        // is read at most once.
        if (!visited.insert(offset).second)
            rsrc.fail("the directory at " + hex(offset) + " is reached twice");
        // The named and numbered counts are added; the entries follow the directory's 16-byte
        // header, 8 bytes each.
        std::uint32_t count = rsrc.u16(offset + 12, "named entry count") + rsrc.u16(offset + 14, "entry count");
        if (count > MOST_RESOURCE_ENTRIES)
            rsrc.fail("the directory at " + hex(offset) + " has " + std::to_string(count) + " entries, more than the " +
                      std::to_string(MOST_RESOURCE_ENTRIES) + " a module holds");
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint64_t at = std::uint64_t(offset) + 16 + 8 * std::uint64_t(i);
            entries.push_back({rsrc.u32(at, "directory entry"), rsrc.u32(at + 4, "directory entry")});
        }
        return entries;
    };
    constexpr std::uint32_t high_bit = 0x80000000, rt_bitmap = 2;

    ModuleResources resources;
    StoredBytes stored(file);
    // The table has three levels: type, bitmap number and language. Only the bitmap type is
    // followed, and only the first language of each bitmap is used.
    for (Entry type : directory(0)) {
        if (type.name != rt_bitmap)
            continue;
        if (!(type.target & high_bit))
            rsrc.fail("the bitmap entry is not a directory");
        for (Entry bitmap : directory(type.target & ~high_bit)) {
            if (bitmap.name & high_bit)
                continue;  // named bitmaps: the panel numbers all of its own
            std::string what = "bitmap " + hex(bitmap.name);
            if (!(bitmap.target & high_bit))
                rsrc.fail(what + " has no language directory");
            auto languages = directory(bitmap.target & ~high_bit);
            if (languages.empty() || (languages[0].target & high_bit))
                rsrc.fail(what + " has no data entry");
            std::uint32_t data = languages[0].target;
            // The data entry lies at an offset inside the resource table, but the address it holds
            // is a relative virtual address, resolved again through the section table.
            std::uint32_t address = rsrc.u32(data, "data entry address");
            std::uint32_t size = rsrc.u32(std::uint64_t(data) + 4, "data entry size");
            Bytes stored_bytes(image.at_address(address, what), file.what());
            // The stored size must fit in the bytes the section stores from that address.
            const std::span<const std::uint8_t> dib = stored_bytes.slice(0, size, what);
            stored.add(dib.size());
            resources.bitmaps.push_back(decode_dib(dib, bitmap.name, file.what() + ": " + what));
        }
    }
    sort_and_check(resources, file.what());
    return resources;
}

}  // namespace

std::vector<std::uint8_t> read_module_file(const std::filesystem::path& path)
{
    try {
        return read_regular_file(path, MODULE_FILE);
    } catch (const FileError& error) {
        // The message is kept, so the error still names the file.
        throw ResourceError(error.what());
    }
}

const ModuleBitmap* ModuleResources::find(std::uint32_t id) const
{
    // A linear search that returns the first match; after sort_and_check the numbers are unique.
    for (const ModuleBitmap& b : bitmaps)
        if (b.id == id)
            return &b;
    return nullptr;
}

ModuleBitmap decode_dib(std::span<const std::uint8_t> data, std::uint32_t id, const std::string& what)
{
    Bytes dib(data, what);
    std::uint32_t header_size = dib.u32(0, "header size");
    // Any header of at least 40 bytes is taken; the palette is read at header_size, so a larger
    // header's extra fields are skipped.
    if (header_size < 40)
        dib.fail("header of " + std::to_string(header_size) + " bytes is not a BITMAPINFOHEADER");
    auto width = std::int32_t(dib.u32(4, "width"));
    auto height = std::int32_t(dib.u32(8, "height"));
    std::uint32_t bits = dib.u16(14, "bits per pixel");
    std::uint32_t compression = dib.u32(16, "compression");
    std::uint32_t colours_used = dib.u32(32, "colours used");
    if (width <= 0 || height == 0)
        dib.fail("size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    // A negative height means rows from the top down; this one has no
    // positive counterpart.
    if (height == INT32_MIN)
        dib.fail("height " + std::to_string(height) + " is out of range");
    if (bits != 8 && bits != 24)
        dib.fail(std::to_string(bits) + " bits per pixel; only 8 and 24 are used");
    if (compression != 0)
        dib.fail("compressed (" + std::to_string(compression) + "); only uncompressed bitmaps are used");

    // A counter shared by every decode in the process, so each decoded bitmap gets the next
    // number, starting at 1.
    static std::uint64_t decoded = 0;
    ModuleBitmap bitmap{id, width, int(std::abs(std::int64_t(height))), int(bits), {}, {}, {}, ++decoded};
    // An 8-bit bitmap uses colours_used entries, or 256 when that is zero; a 24-bit one has no
    // palette.
    std::uint64_t palette_size = bits == 8 ? (colours_used ? colours_used : 256) : 0;
    if (palette_size > 256)
        dib.fail("palette of " + std::to_string(palette_size) + " colours");
    auto palette = dib.slice(header_size, 4 * palette_size, "palette");
    for (std::size_t i = 0; i < palette_size; ++i)
        bitmap.palette.push_back({palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]});

    // Rows are padded to a multiple of 4 bytes. Width 3 at 24 bits is 72 bits, giving (72+31)/32*4
    // = 12 bytes, and width 5 at 8 bits gives 8.
    std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    auto rows = dib.slice(header_size + 4 * palette_size, stride * bitmap.height, "pixel rows");
    std::size_t count = std::size_t(width) * bitmap.height;
    bitmap.pixels.reserve(count);
    for (int y = 0; y < bitmap.height; ++y) {
        // A positive height stores rows bottom-up, so with height 4, output row 0 reads stored row
        // 3. A negative height keeps the stored order.
        std::size_t stored_row = height > 0 ? std::size_t(bitmap.height - 1 - y) : std::size_t(y);
        const std::uint8_t* row = rows.data() + stored_row * stride;
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                bitmap.pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                continue;
            }
            std::uint8_t index = row[x];
            // With colours_used 16, an index of 20 lies past the palette and fails.
            if (index >= bitmap.palette.size())
                dib.fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                         std::to_string(index) + " of a " + std::to_string(bitmap.palette.size()) +
                         "-colour palette");
            bitmap.indices.push_back(index);
            bitmap.pixels.push_back(bitmap.palette[index]);
        }
    }
    return bitmap;
}

ModuleResources read_module_resources(std::span<const std::uint8_t> bytes, const std::string& what)
{
    const ElfImage image(Bytes(bytes, what));
    const std::optional<ElfSection> section = image.find_section(gauge_resources::section_name);
    // A plug-in without the resource section has no bitmaps.
    if (!section)
        return {};
    return parse_resource_section(image.contents(*section, gauge_resources::section_name), what);
}

ModuleResources read_windows_module_resources(std::span<const std::uint8_t> bytes, const std::string& what)
{
    return parse_pe(PeImage(Bytes(bytes, what)));
}

ModuleResources read_module_resources(const std::filesystem::path& path)
{
    return read_module_resources(read_module_file(path), path.string());
}

ModuleResources read_windows_module_resources(const std::filesystem::path& path)
{
    return read_windows_module_resources(read_module_file(path), path.string());
}

}  // namespace sim
