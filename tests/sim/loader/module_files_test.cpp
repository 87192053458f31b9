// Reading bitmaps from module files: the fixture module's section, the same
// resources compiled into Windows DLLs, and files that are not what they
// should be, which fail with the file's name and never read past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>


#include "sim/loader/resources.h"
#include "sim/loader/windows_gauges.h"
#include "tests/support/module_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixture_module = fs::path(ART_TEST_GAUGES_DIR) / "art_fixture.gau";

fs::path write_temp(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    static const fs::path dir = test::scratch_dir("art_reader_test");
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::size_t find(const std::vector<std::uint8_t>& bytes, std::string_view pattern)
{
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (at == bytes.end())
        throw std::runtime_error("pattern not found");
    return std::size_t(at - bytes.begin());
}

using test::put32;
using test::read_bytes;

struct Spoiled {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* says;
};

void expect_refused(const std::vector<std::uint8_t>& good, const Spoiled& c,
                    sim::ModuleResources (*read)(const fs::path&))
{
    auto bytes = good;
    c.spoil(bytes);
    fs::path path = write_temp(c.name, bytes);
    try {
        read(path);
        ADD_FAILURE() << c.name << ": accepted";
    } catch (const sim::ResourceError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
    fs::remove(path);
}

TEST(LinuxModuleReader, MalformedFilesAreRefusedByName)
{
    auto good = read_bytes(fixture_module);
    ASSERT_FALSE(good.empty());
    const std::size_t section = find(good, std::string_view("GRES\x01\0\0\0", 8));
    const std::size_t first_entry = section + 12;
    const Spoiled cases[] = {
        {"text", [](auto& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }, "not an ELF file"},
        {"empty", [](auto& b) { b.clear(); }, "not an ELF file"},
        {"cut_in_half", [](auto& b) { b.resize(b.size() / 2); }, "runs past the end"},
        {"headers_far_away", [](auto& b) { put32(b, 0x28, 0x7fffffff); }, "section header table"},
        {"wrong_mark", [=](auto& b) { b[section] = 'X'; }, "mark"},
        {"wrong_version", [=](auto& b) { put32(b, section + 4, 2); }, "version 2"},
        {"huge_count", [=](auto& b) { put32(b, section + 8, 0xffffffff); }, "runs past the end"},
        {"entry_past_section", [=](auto& b) { put32(b, first_entry + 4, 0x7ffffff0); }, "runs past the end"},
        {"entry_too_long", [=](auto& b) { put32(b, first_entry + 8, 0xffffffff); }, "runs past the end"},
        {"repeated_number", [=](auto& b) { put32(b, first_entry + 12, 0x100); }, "appears twice"},
        {"bad_bitmap", [&](auto& b) { b[section + (b[first_entry + 4] | b[first_entry + 5] << 8) + 14] = 4; },
         "bits per pixel"},
    };
    for (const Spoiled& c : cases)
        expect_refused(good, c, sim::read_module_resources);
}

TEST(LinuxModuleReader, MissingFileIsNamed)
{
    try {
        sim::read_module_resources("/nonexistent/module.gau");
        FAIL() << "accepted";
    } catch (const sim::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/module.gau"), std::string::npos);
    }
}

// The fixture's resources compiled by the Windows resource compiler into
// DLLs of both widths.
class WindowsModuleReader : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (std::string_view(GetParam()).empty())
            GTEST_SKIP() << "no MinGW resource compiler in this build";
    }
};

TEST_P(WindowsModuleReader, ReadsTheSameBitmapsAsTheLinuxModule)
{
    auto linux_bitmaps = sim::read_module_resources(fixture_module).bitmaps;
    auto windows_bitmaps = sim::read_windows_module_resources(GetParam()).bitmaps;
    ASSERT_FALSE(linux_bitmaps.empty());
    ASSERT_EQ(windows_bitmaps.size(), linux_bitmaps.size());
    for (std::size_t i = 0; i < linux_bitmaps.size(); ++i) {
        const auto &l = linux_bitmaps[i], &w = windows_bitmaps[i];
        EXPECT_EQ(w.id, l.id);
        EXPECT_EQ(w.width, l.width);
        EXPECT_EQ(w.height, l.height);
        EXPECT_EQ(w.depth, l.depth);
        EXPECT_EQ(w.pixels, l.pixels) << "bitmap " << l.id;
        EXPECT_EQ(w.palette, l.palette) << "bitmap " << l.id;
    }
}

TEST_P(WindowsModuleReader, MalformedFilesAreRefusedByName)
{
    auto good = read_bytes(GetParam());
    std::uint32_t pe = good[0x3c] | good[0x3d] << 8;
    const Spoiled cases[] = {
        {"elf", [](auto& b) { b[0] = 0x7f; }, "not a Windows module"},
        {"no_signature", [=](auto& b) { b[pe] = 'X'; }, "no PE signature"},
        {"signature_far_away", [](auto& b) { put32(b, 0x3c, 0x7ffffff0); }, "PE signature"},
        {"cut_short", [](auto& b) { b.resize(b.size() * 3 / 4); }, "runs past the end"},
        {"resources_nowhere", [=](auto& b) {
             std::size_t optional = pe + 24;
             std::size_t directories = optional + (b[optional] == 0x0b && b[optional + 1] == 0x01 ? 96 : 112);
             put32(b, directories + 16, 0x7ffff000);
         }, "lies in no section"},
    };
    for (const Spoiled& c : cases)
        expect_refused(good, c, sim::read_windows_module_resources);
}

// The fixture DLLs hold resources only: no gauges to name.
TEST_P(WindowsModuleReader, GaugeNamesNeedA32BitModuleThatExportsLinkage)
{
    const bool wide = std::string_view(GetParam()) == ART_PE64_FIXTURE;
    try {
        sim::read_windows_gauges(GetParam());
        ADD_FAILURE() << "accepted";
    } catch (const sim::ResourceError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam()), std::string::npos) << message;
        EXPECT_NE(message.find(wide ? "not a 32-bit module" : "exports no Linkage"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WindowsModuleReader, ::testing::Values(ART_PE32_FIXTURE, ART_PE64_FIXTURE));

}  // namespace
