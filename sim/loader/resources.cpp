#include "sim/loader/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "host/resource_format.h"
#include "sim/loader/file_bytes.h"
#include "sim/loader/pe_image.h"

namespace sim {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t native_machine = 62;
#elif defined(__aarch64__)
constexpr std::uint32_t native_machine = 183;
#elif defined(__i386__)
constexpr std::uint32_t native_machine = 3;
#else
#error "unknown machine: name its ELF machine number"
#endif

void sort_and_check(ModuleResources& resources, const std::string& what)
{
    auto& bitmaps = resources.bitmaps;
    std::sort(bitmaps.begin(), bitmaps.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < bitmaps.size(); ++i)
        if (bitmaps[i].id == bitmaps[i - 1].id)
            throw ResourceError(what + ": bitmap " + hex(bitmaps[i].id) + " appears twice");
}

// ---------------------------------------------------------------- ELF

// The section header table of an ELF file of either class, and its entries.
struct ElfSectionTable {
    bool wide;
    std::uint64_t offset;
    std::uint32_t entry_size, count, names_index;
};

struct ElfSection {
    std::uint32_t name, type;
    std::uint64_t offset, size;
    std::uint32_t link;
};

ElfSectionTable elf_section_table(const Bytes& file, bool wide)
{
    const ElfSectionTable table{wide, wide ? file.u64(0x28, "section header offset") : file.u32(0x20, "section header offset"),
                                file.u16(wide ? 0x3a : 0x2e, "section header size"),
                                file.u16(wide ? 0x3c : 0x30, "section count"),
                                file.u16(wide ? 0x3e : 0x32, "section name table index")};
    if (table.count && table.entry_size < (wide ? 64u : 40u))
        file.fail("section headers of " + std::to_string(table.entry_size) + " bytes are too short");
    return table;
}

ElfSection elf_section_header(const Bytes& file, const ElfSectionTable& table, std::uint32_t index)
{
    const std::uint64_t at = table.offset + std::uint64_t(index) * table.entry_size;
    if (table.wide)
        return {file.u32(at, "section name"), file.u32(at + 4, "section type"), file.u64(at + 24, "section offset"),
                file.u64(at + 32, "section size"), file.u32(at + 40, "section link")};
    return {file.u32(at, "section name"), file.u32(at + 4, "section type"), file.u32(at + 16, "section offset"),
            file.u32(at + 20, "section size"), file.u32(at + 24, "section link")};
}

std::optional<std::span<const std::uint8_t>> elf_section(const Bytes& file, std::string_view wanted)
{
    if (!file.starts_with("\x7f" "ELF"))
        file.fail("not an ELF file");
    std::uint32_t elf_class = std::uint32_t(file.uint(4, 1, "ELF class"));
    if (elf_class != 1 && elf_class != 2)
        file.fail("unknown ELF class " + std::to_string(elf_class));
    if (file.uint(5, 1, "ELF data encoding") != 1)
        file.fail("not a little-endian ELF file");
    const ElfSectionTable table = elf_section_table(file, elf_class == 2);
    if (table.count == 0)
        return std::nullopt;
    if (table.names_index >= table.count)
        file.fail("section name table index " + std::to_string(table.names_index) + " is out of range");
    file.slice(table.offset, std::uint64_t(table.entry_size) * table.count, "section header table");
    constexpr std::uint32_t no_bits = 8;

    const ElfSection names = elf_section_header(file, table, table.names_index);
    auto name_table = file.slice(names.offset, names.size, "section name table");
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const ElfSection s = elf_section_header(file, table, i);
        if (s.name >= name_table.size())
            file.fail("section " + std::to_string(i) + " has its name outside the name table");
        auto rest = name_table.subspan(s.name);
        auto end = std::find(rest.begin(), rest.end(), std::uint8_t(0));
        if (end == rest.end())
            file.fail("section " + std::to_string(i) + " has an unterminated name");
        if (std::string_view(reinterpret_cast<const char*>(rest.data()), std::size_t(end - rest.begin())) != wanted)
            continue;
        if (s.type == no_bits)
            file.fail("section " + std::string(wanted) + " has no contents in the file");
        return file.slice(s.offset, s.size, "section " + std::string(wanted));
    }
    return std::nullopt;
}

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
    section.slice(format::header_size, std::uint64_t(count) * format::entry_size, "directory of " + std::to_string(count) + " entries");

    ModuleResources resources;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = format::header_size + std::uint64_t(i) * format::entry_size;
        std::uint32_t id = section.u32(at, "resource number");
        std::string entry = "bitmap " + hex(id);
        auto dib = section.slice(section.u32(at + 4, "offset"), section.u32(at + 8, "size"), entry);
        resources.bitmaps.push_back(decode_dib(dib, id, section.what() + ": " + entry));
    }
    sort_and_check(resources, file_name);
    return resources;
}

// ---------------------------------------------------------------- PE

ModuleResources parse_pe(const PeImage& image)
{
    const std::uint32_t resource_address = image.directory(PE_RESOURCE_DIRECTORY).address;
    if (resource_address == 0)
        return {};
    const Bytes& file = image.file();
    Bytes rsrc(image.at_address(resource_address, "resource table"), file.what() + ": resource table");

    struct Entry {
        std::uint32_t name;    // high bit: a named entry
        std::uint32_t target;  // high bit: a subdirectory; offsets from the table's start
    };
    auto directory = [&rsrc](std::uint32_t offset) {
        std::uint32_t count = rsrc.u16(offset + 12, "named entry count") + rsrc.u16(offset + 14, "entry count");
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint64_t at = std::uint64_t(offset) + 16 + 8 * std::uint64_t(i);
            entries.push_back({rsrc.u32(at, "directory entry"), rsrc.u32(at + 4, "directory entry")});
        }
        return entries;
    };
    constexpr std::uint32_t high_bit = 0x80000000, rt_bitmap = 2;

    ModuleResources resources;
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
            std::uint32_t address = rsrc.u32(data, "data entry address");
            std::uint32_t size = rsrc.u32(std::uint64_t(data) + 4, "data entry size");
            Bytes stored(image.at_address(address, what), file.what());
            resources.bitmaps.push_back(decode_dib(stored.slice(0, size, what), bitmap.name, file.what() + ": " + what));
        }
    }
    sort_and_check(resources, file.what());
    return resources;
}

// The size of every object in the dynamic symbol table (the larger where a
// name appears twice).
ExportedObjects exported_objects(const Bytes& file, const ElfSectionTable& table)
{
    const bool wide = table.wide;
    constexpr std::uint32_t dynamic_symbols = 11, object = 1;
    ExportedObjects objects;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const ElfSection section = elf_section_header(file, table, i);
        if (section.type != dynamic_symbols)
            continue;
        if (section.link >= table.count)
            file.fail("dynamic symbols name string table " + std::to_string(section.link) + ", which is out of range");
        const ElfSection name_section = elf_section_header(file, table, section.link);
        auto names = file.slice(name_section.offset, name_section.size, "dynamic symbol names");
        Bytes symbols(file.slice(section.offset, section.size, "dynamic symbols"), file.what());
        const std::uint64_t symbol_size = wide ? 24 : 16;
        for (std::uint64_t s = 0; s + symbol_size <= symbols.size(); s += symbol_size) {
            std::uint32_t info = std::uint32_t(symbols.uint(s + (wide ? 4 : 12), 1, "symbol type"));
            std::uint64_t bytes = wide ? symbols.u64(s + 16, "symbol size") : symbols.u32(s + 8, "symbol size");
            std::uint32_t name = symbols.u32(s, "symbol name");
            if ((info & 0xf) != object || name >= names.size())
                continue;
            auto rest = names.subspan(name);
            auto end = std::find(rest.begin(), rest.end(), std::uint8_t(0));
            std::string key(reinterpret_cast<const char*>(rest.data()), std::size_t(end - rest.begin()));
            objects[key] = std::max(objects[key], bytes);
        }
    }
    return objects;
}

}  // namespace

std::vector<std::uint8_t> read_binary_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ResourceError(path.string() + ": cannot open");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw ResourceError(path.string() + ": cannot read");
    return bytes;
}

const ModuleBitmap* ModuleResources::find(std::uint32_t id) const
{
    for (const ModuleBitmap& b : bitmaps)
        if (b.id == id)
            return &b;
    return nullptr;
}

ModuleBitmap decode_dib(std::span<const std::uint8_t> data, std::uint32_t id, const std::string& what)
{
    Bytes dib(data, what);
    std::uint32_t header_size = dib.u32(0, "header size");
    if (header_size < 40)
        dib.fail("header of " + std::to_string(header_size) + " bytes is not a BITMAPINFOHEADER");
    auto width = std::int32_t(dib.u32(4, "width"));
    auto height = std::int32_t(dib.u32(8, "height"));
    std::uint32_t bits = dib.u16(14, "bits per pixel");
    std::uint32_t compression = dib.u32(16, "compression");
    std::uint32_t colours_used = dib.u32(32, "colours used");
    if (width <= 0 || height == 0)
        dib.fail("size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    if (bits != 8 && bits != 24)
        dib.fail(std::to_string(bits) + " bits per pixel; only 8 and 24 are used");
    if (compression != 0)
        dib.fail("compressed (" + std::to_string(compression) + "); only uncompressed bitmaps are used");

    static std::uint64_t decoded = 0;
    ModuleBitmap bitmap{id, width, int(std::abs(std::int64_t(height))), int(bits), {}, {}, {}, ++decoded};
    std::uint64_t palette_size = bits == 8 ? (colours_used ? colours_used : 256) : 0;
    if (palette_size > 256)
        dib.fail("palette of " + std::to_string(palette_size) + " colours");
    auto palette = dib.slice(header_size, 4 * palette_size, "palette");
    for (std::size_t i = 0; i < palette_size; ++i)
        bitmap.palette.push_back({palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]});

    std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    auto rows = dib.slice(header_size + 4 * palette_size, stride * bitmap.height, "pixel rows");
    std::size_t count = std::size_t(width) * bitmap.height;
    bitmap.pixels.reserve(count);
    for (int y = 0; y < bitmap.height; ++y) {
        std::size_t stored_row = height > 0 ? std::size_t(bitmap.height - 1 - y) : std::size_t(y);
        const std::uint8_t* row = rows.data() + stored_row * stride;
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                bitmap.pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
                continue;
            }
            std::uint8_t index = row[x];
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
    Bytes file(bytes, what);
    auto section = elf_section(file, gauge_resources::section_name);
    if (!section)
        return {};
    return parse_resource_section(*section, what);
}

ModuleResources read_windows_module_resources(std::span<const std::uint8_t> bytes, const std::string& what)
{
    return parse_pe(PeImage(Bytes(bytes, what)));
}

ModuleResources read_module_resources(const std::filesystem::path& path)
{
    return read_module_resources(read_binary_file(path), path.string());
}

ModuleResources read_windows_module_resources(const std::filesystem::path& path)
{
    return read_windows_module_resources(read_binary_file(path), path.string());
}

ExportedObjects check_loadable_module(std::span<const std::uint8_t> bytes, const std::string& what)
{
    Bytes file(bytes, what);
    if (!file.starts_with("\x7f" "ELF"))
        file.fail("not an ELF file");
    constexpr std::uint32_t native_class = sizeof(void*) == 8 ? 2 : 1;
    const bool wide = native_class == 2;
    if (file.uint(4, 1, "ELF class") != native_class || file.uint(5, 1, "ELF data encoding") != 1)
        file.fail("not a " + std::to_string(8 * sizeof(void*)) + "-bit little-endian ELF file");
    if (file.u16(0x10, "ELF type") != 3)
        file.fail("not a shared object");
    if (file.u16(0x12, "machine") != native_machine)
        file.fail("built for machine " + std::to_string(file.u16(0x12, "machine")) + ", not this one");

    std::uint64_t table = wide ? file.u64(0x20, "program header offset") : file.u32(0x1c, "program header offset");
    std::uint32_t entry_size = file.u16(wide ? 0x36 : 0x2a, "program header size");
    std::uint32_t count = file.u16(wide ? 0x38 : 0x2c, "program header count");
    if (count == 0 || entry_size < (wide ? 56u : 32u))
        file.fail("no usable program headers");
    file.slice(table, std::uint64_t(entry_size) * count, "program header table");
    constexpr std::uint32_t loadable = 1;
    bool loads = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = table + std::uint64_t(i) * entry_size;
        std::uint32_t type = file.u32(at, "segment type");
        std::uint64_t offset = wide ? file.u64(at + 8, "segment offset") : file.u32(at + 4, "segment offset");
        std::uint64_t size = wide ? file.u64(at + 32, "segment size") : file.u32(at + 16, "segment size");
        std::uint64_t memory = wide ? file.u64(at + 40, "segment size") : file.u32(at + 20, "segment size");
        const std::string segment = "segment " + std::to_string(i);
        file.slice(offset, size, segment + " (truncated file?)");
        if (type == loadable) {
            loads = true;
            if (size > memory)
                file.fail(segment + " stores " + std::to_string(size) + " bytes for " + std::to_string(memory) +
                          " in memory");
        }
    }
    if (!loads)
        file.fail("no loadable segment");

    const ElfSectionTable sections = elf_section_table(file, wide);
    file.slice(sections.offset, std::uint64_t(sections.entry_size) * sections.count, "section header table (truncated file?)");
    return exported_objects(file, sections);
}

ExportedObjects check_loadable_module(const std::filesystem::path& path)
{
    return check_loadable_module(read_binary_file(path), path.string());
}

}  // namespace sim
