/*
 * Reads ELF files from memory without loading them. ElfImage parses the file header and the
 * section table of 32- or 64-bit files. ElfSymbols reads a symbol table with its string table.
 * ElfMemory maps virtual addresses onto loadable segments and resolves pointer-sized slots through
 * the .rela.dyn relocations. check_loadable_module is the check made before a module is loaded: it
 * matches class, encoding, type and machine to this build, keeps segments inside the file and
 * collects the sizes of exported data objects by name. Every read goes through a Bytes reader that
 * takes a field name for its error message.
 */
#include "sim/loader/elf_image.h"

#include <algorithm>
#include <cstring>

#include "sim/base/file_reading.h"
#include "sim/loader/resources.h"

namespace sim {

namespace {

#if defined(__x86_64__)
// The ELF machine number of the build's own architecture, compared with the header's machine field
// in check_loadable_module.
constexpr std::uint32_t native_machine = 62;
#elif defined(__aarch64__)
constexpr std::uint32_t native_machine = 183;
#elif defined(__i386__)
constexpr std::uint32_t native_machine = 3;
#else
#error "unknown machine: name its ELF machine number"
#endif

constexpr std::uint32_t ELF_CLASS_64 = 2;
constexpr std::uint32_t MACHINE_X86_64 = 62;
constexpr std::uint32_t SECTION_NO_BITS = 8, SECTION_RELA = 4, SECTION_DYNAMIC_SYMBOLS = 11;
constexpr std::uint32_t SEGMENT_LOADABLE = 1;
constexpr std::uint32_t SYMBOL_OBJECT = 1;
constexpr std::uint32_t R_X86_64_NONE = 0, R_X86_64_64 = 1, R_X86_64_GLOB_DAT = 6, R_X86_64_RELATIVE = 8;
// An Elf64_Rela entry holds r_offset, r_info and r_addend, each of 8 bytes.
constexpr std::uint64_t RELA64_SIZE = 24;

// The longest name of an exported object the host looks for.
constexpr std::size_t LONGEST_OBJECT_NAME = 255;

// Whether the zero-terminated name at `offset` (inside the table) is
// `wanted`, reading no further than its length: a walk over many names
// never reads a long one many times.
bool name_is(std::span<const std::uint8_t> table, std::uint64_t offset, std::string_view wanted)
{
    // Needs more than wanted.size() bytes from offset, so the terminator byte exists. It compares
    // exactly that many bytes and then checks for the zero, so "ab" does not match the name "abc".
    // Callers keep offset below table.size(), or the subtraction wraps.
    return table.size() - offset > wanted.size() && std::memcmp(table.data() + offset, wanted.data(), wanted.size()) == 0 &&
           table[offset + wanted.size()] == 0;
}

}  // namespace

ElfImage::ElfImage(Bytes file) : file_(std::move(file))
{
    if (!file_.starts_with("\x7f" "ELF"))
        fail("not an ELF file");
    // Byte 4 is the class (1 is 32-bit, 2 is 64-bit), and byte 5 the data encoding, where 1 is
    // little-endian.
    const std::uint32_t elf_class = std::uint32_t(file_.uint(4, 1, "ELF class"));
    if (elf_class != 1 && elf_class != 2)
        fail("unknown ELF class " + std::to_string(elf_class));
    if (file_.uint(5, 1, "ELF data encoding") != 1)
        fail("not a little-endian ELF file");
    wide_ = elf_class == ELF_CLASS_64;
    // The 32- and 64-bit headers place e_shoff, e_shentsize, e_shnum and e_shstrndx at different
    // offsets.
    section_table_ = wide_ ? file_.u64(0x28, "section header offset") : file_.u32(0x20, "section header offset");
    section_entry_size_ = file_.u16(wide_ ? 0x3a : 0x2e, "section header size");
    section_count_ = file_.u16(wide_ ? 0x3c : 0x30, "section count");
    names_index_ = file_.u16(wide_ ? 0x3e : 0x32, "section name table index");
    // 64 and 40 bytes are the sizes of Elf64_Shdr and Elf32_Shdr. A shorter stride would read
    // fields from the next entry. Only checked when sections exist.
    if (section_count_ && section_entry_size_ < (wide_ ? 64u : 40u))
        fail("section headers of " + std::to_string(section_entry_size_) + " bytes are too short");
    // The cap bounds every later loop over the sections.
    if (section_count_ > MOST_ELF_SECTIONS)
        fail(std::to_string(section_count_) + " sections, more than the " + std::to_string(MOST_ELF_SECTIONS) +
             " a shared object holds");
}

void ElfImage::check_section_table(std::string_view field) const
{
    // The slice is taken only for its range check: the whole table must lie in the file. The
    // product is formed in 64 bits.
    file_.slice(section_table_, std::uint64_t(section_entry_size_) * section_count_, field);
}

ElfSection ElfImage::section(std::uint32_t index) const
{
    // Reads sh_name, sh_type, sh_offset, sh_size and sh_link. The 64-bit layout widens the address
    // fields, so the offsets are 24, 32 and 40 instead of 16, 20 and 24.
    const std::uint64_t at = section_table_ + std::uint64_t(index) * section_entry_size_;
    if (wide_)
        return {file_.u32(at, "section name"), file_.u32(at + 4, "section type"), file_.u64(at + 24, "section offset"),
                file_.u64(at + 32, "section size"), file_.u32(at + 40, "section link")};
    return {file_.u32(at, "section name"), file_.u32(at + 4, "section type"), file_.u32(at + 16, "section offset"),
            file_.u32(at + 20, "section size"), file_.u32(at + 24, "section link")};
}

std::optional<ElfSection> ElfImage::find_section(std::string_view wanted) const
{
    // With no sections, nothing is found and nothing fails.
    if (section_count_ == 0)
        return std::nullopt;
    if (names_index_ >= section_count_)
        fail("section name table index " + std::to_string(names_index_) + " is out of range");
    check_section_table("section header table");
    const ElfSection names = section(names_index_);
    const std::span<const std::uint8_t> table = file_.slice(names.offset, names.size, "section name table");
    // A name is terminated when a zero follows it somewhere in the table.
    const auto last_zero = std::find(table.rbegin(), table.rend(), std::uint8_t(0));
    // One past the last zero byte: in "a\0b" the last zero is at index 1, so names starting below
    // 2 are terminated and one at 2 is not. A table with no zero gives 0, so every name fails.
    const std::uint64_t terminated_below = std::uint64_t(table.rend() - last_zero);
    for (std::uint32_t i = 0; i < section_count_; ++i) {
        const ElfSection s = section(i);
        // Bad names fail rather than being skipped, but only for sections reached before a match.
        if (s.name >= table.size())
            fail("section " + std::to_string(i) + " has its name outside the name table");
        if (s.name >= terminated_below)
            fail("section " + std::to_string(i) + " has an unterminated name");
        if (name_is(table, s.name, wanted))
            return s;
    }
    return std::nullopt;
}

std::span<const std::uint8_t> ElfImage::contents(const ElfSection& s, std::string_view name) const
{
    // A SHT_NOBITS section, such as .bss, has no bytes in the file, so its offset and size do not
    // describe file contents.
    if (s.type == SECTION_NO_BITS)
        fail("section " + std::string(name) + " has no contents in the file");
    return file_.slice(s.offset, s.size, "section " + std::string(name));
}

std::optional<ElfSection> ElfImage::first_section_of_type(std::uint32_t type) const
{
    for (std::uint32_t i = 0; i < section_count_; ++i)
        if (const ElfSection s = section(i); s.type == type)
            return s;
    return std::nullopt;
}

std::vector<ElfSegment> ElfImage::segments() const
{
    return elf_segments(file_, wide_);
}

std::vector<ElfSegment> elf_segments(const Bytes& file, bool wide)
{
    // The program header table's offset, entry size and count, at the offsets of each layout.
    const std::uint64_t table = wide ? file.u64(0x20, "program header offset") : file.u32(0x1c, "program header offset");
    const std::uint32_t entry_size = file.u16(wide ? 0x36 : 0x2a, "program header size");
    const std::uint32_t count = file.u16(wide ? 0x38 : 0x2c, "program header count");
    // 56 and 32 bytes are the sizes of Elf64_Phdr and Elf32_Phdr.
    if (count == 0 || entry_size < (wide ? 56u : 32u))
        file.fail("no usable program headers");
    file.slice(table, std::uint64_t(entry_size) * count, "program header table");
    std::vector<ElfSegment> segments;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = table + std::uint64_t(i) * entry_size;
        // The 64-bit entry puts p_flags second, so its offsets differ. Both layouts read type,
        // file offset, file size, virtual address and memory size.
        if (wide)
            segments.push_back({file.u32(at, "segment type"), file.u64(at + 8, "segment offset"),
                                file.u64(at + 32, "segment size"), file.u64(at + 16, "segment address"),
                                file.u64(at + 40, "segment size")});
        else
            segments.push_back({file.u32(at, "segment type"), file.u32(at + 4, "segment offset"),
                                file.u32(at + 16, "segment size"), file.u32(at + 8, "segment address"),
                                file.u32(at + 20, "segment size")});
    }
    return segments;
}

// ---------------------------------------------------------------- symbols

ElfSymbols::ElfSymbols(const ElfImage& image) : symbols_({}, image.file().what())
{
    // Type 11 is SHT_DYNSYM. Without such a section, read is never called and the symbols stay
    // empty.
    if (const std::optional<ElfSection> table = image.first_section_of_type(SECTION_DYNAMIC_SYMBOLS))
        read(image, *table);
}

ElfSymbols::ElfSymbols(const ElfImage& image, const ElfSection& relocations) : symbols_({}, image.file().what())
{
    // A relocation section's sh_link names its symbol table, and it is range-checked before that
    // section is read.
    if (relocations.link >= image.section_count())
        image.fail("relocations name symbol table " + std::to_string(relocations.link) + ", which is out of range");
    read(image, image.section(relocations.link));
}

void ElfSymbols::read(const ElfImage& image, const ElfSection& table)
{
    const Bytes& file = image.file();
    wide_ = image.wide();
    // A symbol table's sh_link names its string table.
    if (table.link >= image.section_count())
        file.fail("dynamic symbols name string table " + std::to_string(table.link) + ", which is out of range");
    const ElfSection name_section = image.section(table.link);
    names_ = file.slice(name_section.offset, name_section.size, "dynamic symbol names");
    symbols_ = Bytes(file.slice(table.offset, table.size, "dynamic symbols"), file.what());
    // Entries are 24 bytes (Elf64_Sym) or 16 (Elf32_Sym). Integer division drops a trailing
    // partial entry: 100 bytes give 4 symbols in a 64-bit file.
    count_ = table.size / (wide_ ? 24 : 16);
    if (count_ > MOST_DYNAMIC_SYMBOLS)
        file.fail(std::to_string(count_) + " dynamic symbols, more than the " + std::to_string(MOST_DYNAMIC_SYMBOLS) +
                  " a module holds");
}

ElfSymbols::Symbol ElfSymbols::symbol(std::uint64_t index) const
{
    if (index >= count_)
        symbols_.fail("symbol " + std::to_string(index) + " is out of range");
    const Bytes& s = symbols_;
    if (wide_) {
        // The 64-bit layout is st_name, st_info at 4, st_shndx at 6, st_value at 8 and st_size at
        // 16.
        const std::uint64_t at = index * 24;
        return {s.u32(at, "symbol name"), std::uint32_t(s.uint(at + 4, 1, "symbol type")), s.u16(at + 6, "symbol section"),
                s.u64(at + 8, "symbol value"), s.u64(at + 16, "symbol size")};
    }
    // The 32-bit layout moves st_value and st_size ahead of st_info, which sits at 12, with
    // st_shndx at 14.
    const std::uint64_t at = index * 16;
    return {s.u32(at, "symbol name"), std::uint32_t(s.uint(at + 12, 1, "symbol type")), s.u16(at + 14, "symbol section"),
            s.u32(at + 4, "symbol value"), s.u32(at + 8, "symbol size")};
}

std::optional<std::string_view> ElfSymbols::name(const Symbol& symbol, std::size_t longest) const
{
    // A name outside the string table gives nullopt instead of failing, so callers can skip the
    // symbol.
    if (symbol.name >= names_.size())
        return std::nullopt;
    // The window is longest + 1 bytes, so a name of exactly longest bytes still has its zero in
    // view. With longest 255, a 255-byte name is found; a 256-byte or unterminated name gives
    // nullopt.
    const std::span<const std::uint8_t> rest = names_.subspan(symbol.name, std::min<std::size_t>(names_.size() - symbol.name, longest + 1));
    const auto end = std::find(rest.begin(), rest.end(), std::uint8_t(0));
    if (end == rest.end())
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(rest.data()), std::size_t(end - rest.begin()));
}

std::optional<ElfSymbols::Symbol> ElfSymbols::object(std::string_view wanted) const
{
    for (std::uint64_t i = 0; i < count_; ++i) {
        const Symbol s = symbol(i);
        // The low four bits of st_info are the symbol type, and section 0 marks an undefined
        // symbol. The first match in table order is returned.
        if ((s.info & 0xf) == SYMBOL_OBJECT && s.section != 0 && s.name < names_.size() &&
            name_is(names_, s.name, wanted))
            return s;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- memory

ElfMemory::ElfMemory(const ElfImage& image) : image_(image)
{
    const Bytes& file = image.file();
    // Only 64-bit x86 files, since the relocations below are decoded as x86-64 types.
    if (!image.wide() || file.u16(0x12, "machine") != MACHINE_X86_64)
        image.fail("not a 64-bit x86 module");
    for (const ElfSegment& segment : image.segments())
        if (segment.type == SEGMENT_LOADABLE)
            loads_.push_back(segment);

    // With no SHT_RELA .rela.dyn, no relocations are kept, and pointer reads come straight from
    // the file bytes.
    const std::optional<ElfSection> table = image.find_section(".rela.dyn");
    if (!table || table->type != SECTION_RELA)
        return;
    const Bytes entries(image.contents(*table, ".rela.dyn"), file.what() + ": section .rela.dyn");
    const std::uint64_t count = entries.size() / RELA64_SIZE;
    if (count > MOST_RELOCATIONS)
        entries.fail(std::to_string(count) + " relocations, more than the " + std::to_string(MOST_RELOCATIONS) +
                     " a module holds");
    std::optional<ElfSymbols> symbols;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = i * RELA64_SIZE;
        const std::uint64_t info = entries.u64(at + 8, "relocation");
        // The low 32 bits of r_info are the type and the high 32 bits the symbol index.
        const auto type = std::uint32_t(info);
        if (type == R_X86_64_NONE)
            continue;
        const std::uint64_t addend = entries.u64(at + 16, "relocation addend");
        Relocation relocation{entries.u64(at, "relocation address"), type, std::nullopt};
        if (type == R_X86_64_RELATIVE) {
            // A relative slot holds the addend, an address in the image's own address space with
            // base 0.
            relocation.value = addend;
        } else if (type == R_X86_64_64 || type == R_X86_64_GLOB_DAT) {
            // The symbol table is read only on the first symbolic relocation.
            if (!symbols)
                symbols.emplace(image, *table);  // the table .rela.dyn links to
            const ElfSymbols::Symbol symbol = symbols->symbol(info >> 32);
            // R_X86_64_64 adds the addend to the symbol value, while GLOB_DAT takes the value
            // alone. An undefined symbol leaves no value, and pointer() fails only if that slot is
            // read.
            if (symbol.section != 0)
                relocation.value = symbol.value + (type == R_X86_64_64 ? addend : 0);
        }
        // Entries of other types are kept without a value, so pointer() can name their type.
        relocations_.push_back(relocation);
    }
    // Sorted for the binary search in pointer(). The sort is stable, so where two entries share an
    // address, the one later in the table is the one pointer() picks.
    std::ranges::stable_sort(relocations_, {}, &Relocation::at);
}

std::span<const std::uint8_t> ElfMemory::at(std::uint64_t address, std::string_view field) const
{
    for (const ElfSegment& s : loads_) {
        // The address must fall inside a segment's memory size, and the first such segment in
        // program-header order is used.
        if (address < s.address || address - s.address >= s.memory_size)
            continue;
        const std::uint64_t into = address - s.address;
        // The tail between file size and memory size has no bytes in the file.
        if (into >= s.file_size)
            image_.fail(std::string(field) + " at " + hex(address) + " is not stored in the file");
        // Returns the rest of the segment's file bytes, so a read that runs past them fails in
        // Bytes.
        return image_.file().slice(s.offset + into, s.file_size - into, field);
    }
    image_.fail(std::string(field) + " at " + hex(address) + " lies in no segment");
}

std::uint32_t ElfMemory::u32(std::uint64_t address, std::string_view field) const
{
    // 32-bit reads ignore relocations; only pointer() applies them.
    return Bytes(at(address, field), image_.file().what()).u32(0, field);
}

std::uint64_t ElfMemory::pointer(std::uint64_t address, std::string_view field) const
{
    // The entry just before upper_bound is the last relocation at or below the address. It is used
    // only when its address matches exactly; otherwise the 8 file bytes are read as they are.
    auto after = std::ranges::upper_bound(relocations_, address, {}, &Relocation::at);
    if (after == relocations_.begin() || std::prev(after)->at != address)
        return Bytes(at(address, field), image_.file().what()).u64(0, field);
    const Relocation& relocation = *std::prev(after);
    if (relocation.type != R_X86_64_RELATIVE && relocation.type != R_X86_64_64 && relocation.type != R_X86_64_GLOB_DAT)
        image_.fail(std::string(field) + " at " + hex(address) + " is filled by relocation type " +
                    std::to_string(relocation.type));
    if (!relocation.value)
        image_.fail(std::string(field) + " at " + hex(address) + " names a symbol the module does not define");
    return *relocation.value;
}

// ---------------------------------------------------------------- loading

ExportedObjects check_loadable_module(std::span<const std::uint8_t> bytes, const std::string& what)
{
    const Bytes file(bytes, what);
    if (!file.starts_with("\x7f" "ELF"))
        file.fail("not an ELF file");
    // 2 for a 64-bit build, 1 for a 32-bit one.
    constexpr std::uint32_t native_class = sizeof(void*) == 8 ? 2 : 1;
    if (file.uint(4, 1, "ELF class") != native_class || file.uint(5, 1, "ELF data encoding") != 1)
        file.fail("not a " + std::to_string(8 * sizeof(void*)) + "-bit little-endian ELF file");
    // Type 3 is ET_DYN, a shared object.
    if (file.u16(0x10, "ELF type") != 3)
        file.fail("not a shared object");
    if (file.u16(0x12, "machine") != native_machine)
        file.fail("built for machine " + std::to_string(file.u16(0x12, "machine")) + ", not this one");

    bool loads = false;
    const std::vector<ElfSegment> segments = elf_segments(file, native_class == ELF_CLASS_64);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const ElfSegment& s = segments[i];
        const std::string segment = "segment " + std::to_string(i);
        // Every segment, loadable or not, must have its file bytes inside the file.
        file.slice(s.offset, s.file_size, segment + " (truncated file?)");
        if (s.type == SEGMENT_LOADABLE) {
            loads = true;
            // A loadable segment may not store more bytes than it maps.
            if (s.file_size > s.memory_size)
                file.fail(segment + " stores " + std::to_string(s.file_size) + " bytes for " +
                          std::to_string(s.memory_size) + " in memory");
        }
    }
    if (!loads)
        file.fail("no loadable segment");

    const ElfImage image(file);
    // The section table's range is checked here, before ElfSymbols reads any section from it.
    image.check_section_table("section header table (truncated file?)");
    // The larger size where a name appears twice.
    const ElfSymbols symbols(image);
    ExportedObjects objects;
    for (std::uint64_t i = 0; i < symbols.count(); ++i) {
        const ElfSymbols::Symbol s = symbols.symbol(i);
        // Only data objects count. Names that are unreadable or longer than LONGEST_OBJECT_NAME
        // are skipped without an error.
        if ((s.info & 0xf) != SYMBOL_OBJECT)
            continue;
        if (const std::optional<std::string_view> name = symbols.name(s, LONGEST_OBJECT_NAME)) {
            // operator[] starts a new name at size 0, so taking the max keeps the larger size:
            // entries "x" of 8 and of 16 bytes leave 16.
            std::uint64_t& size = objects[std::string(*name)];
            size = std::max(size, s.size);
        }
    }
    return objects;
}

ExportedObjects check_loadable_module(const std::filesystem::path& path)
{
    // The path's text labels every error message.
    return check_loadable_module(read_module_file(path), path.string());
}

}  // namespace sim
