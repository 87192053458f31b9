// Module files built byte by byte for the tests of their readers: the
// smallest 32-bit Windows module that holds a gauge and its bitmaps, the
// smallest ELF file of a few sections, and the pieces to spoil them with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

using ByteVector = std::vector<std::uint8_t>;

inline void put16(ByteVector& bytes, std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); }
inline void put32(ByteVector& bytes, std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
inline void put64(ByteVector& bytes, std::size_t at, std::uint64_t v) { std::memcpy(&bytes[at], &v, 8); }

inline std::uint32_t get32(const ByteVector& bytes, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
}

inline ByteVector read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const ByteVector& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A bitmap of 24 bits per pixel, all one colour.
inline ByteVector dib(std::int32_t width, std::int32_t height)
{
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    ByteVector bytes(40 + stride * std::size_t(height < 0 ? -std::int64_t(height) : height), 0x40);
    std::fill_n(bytes.begin(), 40, 0);
    put32(bytes, 0, 40);
    put32(bytes, 4, std::uint32_t(width));
    put32(bytes, 8, std::uint32_t(height));
    put16(bytes, 12, 1);
    put16(bytes, 14, 24);
    return bytes;
}

// A resource table of a Windows module, its offsets from its own start.
class ResourceTable {
public:
    static constexpr std::uint32_t SUBDIRECTORY = 0x80000000;

    // A directory of numbered entries (number, target); gives its offset.
    std::uint32_t directory(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries)
    {
        return directory(std::uint16_t(entries.size()), entries);
    }
    // The same with any count in its header.
    std::uint32_t directory(std::uint16_t count, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries)
    {
        const std::uint32_t at = std::uint32_t(bytes.size());
        bytes.resize(at + 16 + 8 * entries.size());
        put16(bytes, at + 14, count);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            put32(bytes, at + 16 + 8 * i, entries[i].first);
            put32(bytes, at + 20 + 8 * i, entries[i].second);
        }
        return at;
    }
    // A data entry of `size` bytes at the relative virtual address `address`.
    std::uint32_t data_entry(std::uint32_t address, std::uint32_t size)
    {
        const std::uint32_t at = std::uint32_t(bytes.size());
        bytes.resize(at + 16);
        put32(bytes, at, address);
        put32(bytes, at + 4, size);
        return at;
    }
    // Sets entry `index` of the directory at `directory` to lead to `target`.
    void point(std::uint32_t directory, std::size_t index, std::uint32_t target)
    {
        put32(bytes, directory + 20 + 8 * index, target);
    }

    ByteVector bytes;
};

// A 32-bit Windows module of one section at relative address 0x1000 (and
// `extra_sections` empty ones), its export and resource directories where
// their addresses are not zero.
class PeModule {
public:
    static constexpr std::uint32_t IMAGE_BASE = 0x400000, SECTION_ADDRESS = 0x1000;

    // Appends to the section on a 4-byte boundary; gives the relative address.
    std::uint32_t add(const ByteVector& data)
    {
        section.resize((section.size() + 3) / 4 * 4);
        const std::uint32_t at = SECTION_ADDRESS + std::uint32_t(section.size());
        section.insert(section.end(), data.begin(), data.end());
        return at;
    }
    std::uint32_t add(std::string_view text)
    {
        ByteVector data(text.begin(), text.end());
        data.push_back(0);
        return add(data);
    }
    // A resource table whose data entries' addresses are already final.
    std::uint32_t add_resources(const ResourceTable& table) { return resources = add(table.bytes); }

    // Numbered bitmaps (number, DIB bytes) as the resource compiler lays
    // them out: type, then number, then language.
    void add_bitmaps(const std::vector<std::pair<std::uint32_t, ByteVector>>& bitmaps)
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> stored;
        for (const auto& [number, bytes] : bitmaps)
            stored.emplace_back(add(bytes), std::uint32_t(bytes.size()));
        ResourceTable table;
        const std::uint32_t types = table.directory({{2, 0}});
        std::vector<std::pair<std::uint32_t, std::uint32_t>> numbers;
        for (const auto& bitmap : bitmaps)
            numbers.emplace_back(bitmap.first, 0);
        const std::uint32_t by_number = table.directory(numbers);
        table.point(types, 0, ResourceTable::SUBDIRECTORY | by_number);
        for (std::size_t i = 0; i < bitmaps.size(); ++i) {
            const std::uint32_t languages = table.directory({{0x409, 0}});
            table.point(by_number, i, ResourceTable::SUBDIRECTORY | languages);
            table.point(languages, 0, table.data_entry(stored[i].first, stored[i].second));
        }
        add_resources(table);
    }

    // The smallest gauge: a Linkage record listing one header named `name`
    // whose root element shows bitmap `background`, with click areas or not.
    void add_gauge(std::string_view name, std::uint32_t background, bool clickable)
    {
        const std::uint32_t text = add(name);
        ByteVector element(60, 0);
        put32(element, 4, background);
        const std::uint32_t root = add(element);
        ByteVector list(4, 0);
        put32(list, 0, IMAGE_BASE + root);
        const std::uint32_t elements = add(list);
        ByteVector header(252, 0);
        put32(header, 0, 800);
        put32(header, 4, IMAGE_BASE + text);
        put32(header, 8, IMAGE_BASE + elements);
        put32(header, 80, clickable ? IMAGE_BASE + root : 0);
        const std::uint32_t gauge = add(header);
        ByteVector linkage(32, 0);
        put32(linkage, 0, 0x13);
        put32(linkage, 20, 0x800);
        put32(linkage, 24, IMAGE_BASE + gauge);
        const std::uint32_t record = add(linkage);

        const std::uint32_t export_name = add("Linkage");
        ByteVector functions(4, 0), names(4, 0), ordinals(4, 0);
        put32(functions, 0, record);
        put32(names, 0, export_name);
        const std::uint32_t function_table = add(functions), name_table = add(names), ordinal_table = add(ordinals);
        ByteVector directory(40, 0);
        put32(directory, 24, 1);
        put32(directory, 28, function_table);
        put32(directory, 32, name_table);
        put32(directory, 36, ordinal_table);
        exports = add(directory);
    }

    ByteVector file(std::uint16_t extra_sections = 0) const
    {
        constexpr std::size_t coff = 0x44, optional = coff + 20, optional_size = 96 + 16 * 8;
        const std::size_t sections = 1 + std::size_t(extra_sections);
        const std::size_t table = optional + optional_size;
        const std::size_t raw = (table + 40 * sections + 0x1ff) / 0x200 * 0x200;
        ByteVector bytes(raw + section.size(), 0);
        bytes[0] = 'M';
        bytes[1] = 'Z';
        put32(bytes, 0x3c, 0x40);
        std::memcpy(&bytes[0x40], "PE\0\0", 4);
        put16(bytes, coff, 0x14c);
        put16(bytes, coff + 2, std::uint16_t(sections));
        put16(bytes, coff + 16, optional_size);
        put16(bytes, optional, 0x10b);
        put32(bytes, optional + 28, IMAGE_BASE);
        put32(bytes, optional + 92, 16);
        put32(bytes, optional + 96, exports);
        put32(bytes, optional + 96 + 16, resources);
        std::memcpy(&bytes[table], ".data", 5);
        put32(bytes, table + 8, std::uint32_t(section.size()));
        put32(bytes, table + 12, SECTION_ADDRESS);
        put32(bytes, table + 16, std::uint32_t(section.size()));
        put32(bytes, table + 20, std::uint32_t(raw));
        std::copy(section.begin(), section.end(), bytes.begin() + std::ptrdiff_t(raw));
        return bytes;
    }

    ByteVector section;
    std::uint32_t exports = 0, resources = 0;
};

// A 64-bit little-endian ELF file of sections (name, type, contents)
// after a null one, its section name table last; no segments.
inline ByteVector elf_file(const std::vector<std::pair<std::string, std::pair<std::uint32_t, ByteVector>>>& sections)
{
    ByteVector names(1, 0);
    std::vector<std::uint32_t> name_at;
    for (const auto& s : sections) {
        name_at.push_back(std::uint32_t(names.size()));
        names.insert(names.end(), s.first.begin(), s.first.end());
        names.push_back(0);
    }
    const std::uint32_t names_name = std::uint32_t(names.size());
    const std::string shstrtab = ".shstrtab";
    names.insert(names.end(), shstrtab.begin(), shstrtab.end());
    names.push_back(0);

    ByteVector bytes(64, 0);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> placed;  // offset, size
    for (const auto& s : sections) {
        placed.emplace_back(bytes.size(), s.second.second.size());
        bytes.insert(bytes.end(), s.second.second.begin(), s.second.second.end());
        bytes.resize((bytes.size() + 7) / 8 * 8);
    }
    placed.emplace_back(bytes.size(), names.size());
    bytes.insert(bytes.end(), names.begin(), names.end());
    bytes.resize((bytes.size() + 7) / 8 * 8);

    const std::size_t table = bytes.size();
    const std::size_t count = sections.size() + 2;
    bytes.resize(table + 64 * count, 0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t at = table + 64 * (i + 1);
        const bool name_table = i == sections.size();
        put32(bytes, at, name_table ? names_name : name_at[i]);
        put32(bytes, at + 4, name_table ? 3 : sections[i].second.first);
        put64(bytes, at + 24, placed[i].first);
        put64(bytes, at + 32, placed[i].second);
    }
    std::memcpy(bytes.data(), "\x7f" "ELF\x02\x01\x01", 7);
    put16(bytes, 0x10, 3);
    put16(bytes, 0x12, 62);
    put64(bytes, 0x28, table);
    put16(bytes, 0x3a, 64);
    put16(bytes, 0x3c, std::uint16_t(count));
    put16(bytes, 0x3e, std::uint16_t(count - 1));
    return bytes;
}

}  // namespace test
