// A Linux module read from its file (ELF of either class) without loading
// it: its sections, loadable segments and dynamic symbols, and its memory
// as the loader lays it out, dynamic relocations applied. Every walk is
// bounded and every failure is a ResourceError naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/loader/file_bytes.h"

namespace sim {

// A shared object holds a few dozen sections; more is a crafted file.
inline constexpr std::uint32_t MOST_ELF_SECTIONS = 1024;
// A plug-in imports and exports a few hundred symbols, a large library
// tens of thousands.
inline constexpr std::uint64_t MOST_DYNAMIC_SYMBOLS = 65536;
// A plug-in's data holds a few hundred pointers for the loader to fill.
inline constexpr std::uint64_t MOST_RELOCATIONS = 1 << 20;

struct ElfSection {
    std::uint32_t name, type;
    std::uint64_t offset, size;
    std::uint32_t link;
};

struct ElfSegment {
    std::uint32_t type;
    std::uint64_t offset, file_size;  // its bytes in the file
    std::uint64_t address, memory_size;
};

class ElfImage {
public:
    // Reads the file header and the size of the section table.
    explicit ElfImage(Bytes file);

    const Bytes& file() const { return file_; }
    [[noreturn]] void fail(const std::string& problem) const { file_.fail(problem); }

    bool wide() const { return wide_; }  // ELFCLASS64
    std::uint32_t section_count() const { return section_count_; }
    // The section table, whole in the file.
    void check_section_table(std::string_view field) const;
    ElfSection section(std::uint32_t index) const;
    // The first section named `name`, checking the names before it.
    std::optional<ElfSection> find_section(std::string_view name) const;
    // A section's bytes in the file; ResourceError for one that has none.
    std::span<const std::uint8_t> contents(const ElfSection& section, std::string_view name) const;
    // The first section of this type (an object has one symbol table of each kind).
    std::optional<ElfSection> first_section_of_type(std::uint32_t type) const;

    std::vector<ElfSegment> segments() const;

private:
    Bytes file_;
    bool wide_ = false;
    std::uint64_t section_table_ = 0;
    std::uint32_t section_entry_size_ = 0, section_count_ = 0, names_index_ = 0;
};

// The program headers of an ELF file of this class.
std::vector<ElfSegment> elf_segments(const Bytes& file, bool wide);

// The dynamic symbols of a module, bounded in number.
class ElfSymbols {
public:
    struct Symbol {
        std::uint32_t name, info, section;
        std::uint64_t value, size;
    };
    // None when the module has no dynamic symbol table.
    explicit ElfSymbols(const ElfImage& image);
    // The symbol table a relocation section links to.
    ElfSymbols(const ElfImage& image, const ElfSection& relocations);

    std::uint64_t count() const { return count_; }
    Symbol symbol(std::uint64_t index) const;
    // The symbol's name, if it is a name of at most `longest` characters
    // inside the name table.
    std::optional<std::string_view> name(const Symbol& symbol, std::size_t longest) const;
    // The first defined object named `name`.
    std::optional<Symbol> object(std::string_view name) const;

private:
    void read(const ElfImage& image, const ElfSection& table);

    bool wide_ = false;
    Bytes symbols_;
    std::span<const std::uint8_t> names_;
    std::uint64_t count_ = 0;
};

// A 64-bit x86 module's memory as the loader maps it at address 0: the
// stored bytes of its loadable segments, with the pointers the dynamic
// relocations of .rela.dyn fill (relative ones, and those naming a symbol
// the module defines).
class ElfMemory {
public:
    explicit ElfMemory(const ElfImage& image);

    // The stored bytes from `address` to the end of its segment's stored part.
    std::span<const std::uint8_t> at(std::uint64_t address, std::string_view field) const;
    std::uint32_t u32(std::uint64_t address, std::string_view field) const;
    // The pointer at `address` once relocated.
    std::uint64_t pointer(std::uint64_t address, std::string_view field) const;

private:
    struct Relocation {
        std::uint64_t at;
        std::uint32_t type;
        std::optional<std::uint64_t> value;  // none: names a symbol the module does not define
    };

    const ElfImage& image_;
    std::vector<ElfSegment> loads_;
    std::vector<Relocation> relocations_;  // by address; the last of a repeated address applies
};

// The size of each object a module exports, by name.
using ExportedObjects = std::map<std::string, std::uint64_t, std::less<>>;

// Checks, before the loader maps it, that a Linux module is a shared object
// for this machine whose file holds every segment it asks to map (a
// truncated or lying file would otherwise fault in the host at first
// touch), and gives the sizes of the objects it exports.
ExportedObjects check_loadable_module(const std::filesystem::path& path);
ExportedObjects check_loadable_module(std::span<const std::uint8_t> file, const std::string& what);

}  // namespace sim
