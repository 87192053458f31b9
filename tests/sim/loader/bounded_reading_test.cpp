// Crafted module files that would have the readers walk one structure over
// and over, and paths that are no files at all: each is refused, naming the
// file and what is wrong, before the work grows or anything blocks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "sim/loader/module.h"
#include "sim/loader/module_facts.h"
#include "sim/loader/resources.h"
#include "tests/support/module_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using test::ByteVector;

constexpr std::uint32_t SUBDIRECTORY = test::ResourceTable::SUBDIRECTORY;

// A Windows module of two bitmaps whose numbers both lead to one language
// directory: each bitmap under it would be decoded once per number.
ByteVector shared_language_directory()
{
    test::PeModule pe;
    const ByteVector bitmap = test::dib(2, 2);
    const std::uint32_t stored = pe.add(bitmap);
    test::ResourceTable table;
    const std::uint32_t types = table.directory({{2, 0}});
    const std::uint32_t numbers = table.directory({{1, 0}, {2, 0}});
    const std::uint32_t languages = table.directory({{0x409, 0}});
    table.point(types, 0, SUBDIRECTORY | numbers);
    table.point(numbers, 0, SUBDIRECTORY | languages);
    table.point(numbers, 1, SUBDIRECTORY | languages);
    table.point(languages, 0, table.data_entry(stored, std::uint32_t(bitmap.size())));
    pe.add_resources(table);
    return pe.file();
}

ByteVector windows_directory_of(std::uint16_t count)
{
    test::PeModule pe;
    test::ResourceTable table;
    table.directory(count, {});
    pe.add_resources(table);
    return pe.file();
}

// The Linux resource section: its header, then entries (number, offset, size).
ByteVector resource_section(std::uint32_t count, const std::vector<std::array<std::uint32_t, 3>>& entries,
                            const ByteVector& data = {})
{
    ByteVector section(12 + 12 * entries.size());
    std::memcpy(section.data(), "GRES", 4);
    test::put32(section, 4, 1);
    test::put32(section, 8, count);
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t field = 0; field < 3; ++field)
            test::put32(section, 12 + 12 * i + 4 * field, entries[i][field]);
    section.insert(section.end(), data.begin(), data.end());
    return section;
}

ByteVector linux_module_with_resources(const ByteVector& section)
{
    return test::elf_file({{".gauge_resources", {1, section}}});
}

// Three bitmaps stored in the bytes of one.
ByteVector shared_bitmap_bytes()
{
    const ByteVector bitmap = test::dib(4, 4);
    const auto size = std::uint32_t(bitmap.size());
    return linux_module_with_resources(resource_section(3, {{0x100, 48, size}, {0x101, 48, size}, {0x102, 48, size}}, bitmap));
}

ByteVector linux_sections(std::size_t count)
{
    return test::elf_file(std::vector<std::pair<std::string, std::pair<std::uint32_t, ByteVector>>>(count, {"x", {1, {}}}));
}

TEST(BoundedReading, CraftedModulesAreRefusedBeforeTheWorkGrows)
{
    using Reader = sim::ModuleResources (*)(const fs::path&);
    const struct {
        const char* name;
        std::function<ByteVector()> build;
        Reader read;
        const char* says;
    } cases[] = {
        {"language_directory_reached_twice", shared_language_directory, sim::read_windows_module_resources,
         "the directory at 0x38 is reached twice"},
        {"windows_directory_too_long", [] { return windows_directory_of(8193); }, sim::read_windows_module_resources,
         "has 8193 entries, more than the 8192"},
        {"windows_sections", [] { return test::PeModule().file(96); }, sim::read_windows_module_resources,
         "97 sections, more than the 96"},
        {"linux_sections", [] { return linux_sections(1023); }, sim::read_module_resources,
         "1025 sections, more than the 1024"},
        {"linux_directory_too_long",
         [] { return linux_module_with_resources(resource_section(8193, std::vector<std::array<std::uint32_t, 3>>(8193))); },
         sim::read_module_resources, "directory of 8193 entries, more than the 8192"},
        {"bitmaps_share_their_bytes", shared_bitmap_bytes, sim::read_module_resources, "entries share their bytes"},
    };
    const fs::path dir = test::scratch_dir("crafted_modules");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".gau");
        test::write_bytes(path, c.build());
        try {
            c.read(path);
            ADD_FAILURE() << "accepted";
        } catch (const sim::ResourceError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

// The same builders within the caps read as they should, so that the cases
// above fail for the cap alone.
TEST(BoundedReading, TheCraftedModulesWithinTheCapsRead)
{
    test::PeModule pe;
    pe.add_bitmaps({{1, test::dib(2, 2)}, {2, test::dib(3, 1)}});
    EXPECT_EQ(sim::read_windows_module_resources(pe.file(95), "pe").bitmaps.size(), 2u);
    const ByteVector bitmap = test::dib(4, 4);
    const auto size = std::uint32_t(bitmap.size());
    const ByteVector section = resource_section(1, {{0x100, 24, size}}, bitmap);
    EXPECT_EQ(sim::read_module_resources(linux_module_with_resources(section), "elf").bitmaps.size(), 1u);
    EXPECT_TRUE(sim::read_module_resources(linux_sections(1022), "elf").bitmaps.empty());
}

TEST(BoundedReading, AHeightWithoutATopDownCounterpartIsRefused)
{
    ByteVector header = test::dib(1, 1);
    test::put32(header, 8, 0x80000000);
    try {
        sim::decode_dib(header, 0x100, "mod.gau: bitmap 0x100");
        FAIL() << "accepted";
    } catch (const sim::ResourceError& e) {
        EXPECT_STREQ(e.what(), "mod.gau: bitmap 0x100: height -2147483648 is out of range");
    }
}

// A folder, a FIFO without a writer and an endless device: opening or
// reading any of them as a module would block or never end.
TEST(BoundedReading, WhatIsNotARegularFileIsRefusedByName)
{
    const fs::path dir = test::scratch_dir("not_files");
    fs::create_directories(dir / "folder.gau");
    ASSERT_EQ(mkfifo((dir / "fifo.gau").c_str(), 0600), 0);
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {dir / "folder.gau", "is a folder, not a module"},
        {dir / "fifo.gau", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
    };
    auto expect_named = [](const std::exception& e, const fs::path& path, const char* says) {
        const std::string message = e.what();
        EXPECT_EQ(message.find(path.string() + ": "), 0u) << message;
        EXPECT_NE(message.find(says), std::string::npos) << message;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            sim::Module module("not_a_file", c.path);
            ADD_FAILURE() << "loaded";
        } catch (const sim::ModuleError& e) {
            expect_named(e, c.path, c.says);
        }
        try {
            sim::read_module_facts(c.path);
            ADD_FAILURE() << "read";
        } catch (const sim::ResourceError& e) {
            expect_named(e, c.path, c.says);
        }
        try {
            sim::read_module_resources(c.path);
            ADD_FAILURE() << "read";
        } catch (const sim::ResourceError& e) {
            expect_named(e, c.path, c.says);
        }
    }
}

}  // namespace
