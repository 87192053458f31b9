// The gauges a module's file holds, read without loading it: every plug-in
// of the build reads as loading it shows, pointers the loader would fill
// are followed only where it could, and a Windows module's gauges come with
// their bitmaps or a reason they cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "sim/loader/elf_image.h"
#include "sim/loader/module.h"
#include "sim/loader/module_facts.h"
#include "sim/loader/resources.h"
#include "tests/support/module_bytes.h"

namespace {

namespace fs = std::filesystem;
using test::ByteVector;

// The facts of a module as loading it gives them.
sim::GaugeFacts loaded_facts(const fs::path& file)
{
    const sim::Module module(file.stem().string(), file);
    const GAUGEHDR& header = module.header();
    const sim::ModuleResources resources = module.read_resources();
    const sim::ModuleBitmap* background = resources.find(std::uint32_t((*header.elements_list)->resource_id));
    return {header.gauge_name,
            background ? std::optional<sim::GaugeFacts::Size>({background->width, background->height}) : std::nullopt,
            header.mouse_rect != nullptr};
}

TEST(ModuleFacts, EveryPluginOfTheBuildReadsAsItLoads)
{
    std::vector<fs::path> modules;
    for (const fs::directory_entry& entry : fs::directory_iterator(PANEL_GAUGES_DIR))
        if (entry.path().extension() == ".gau")
            modules.push_back(entry.path());
    ASSERT_FALSE(modules.empty());
    std::ranges::sort(modules);
    // Fixtures of other shapes: no bitmaps, no click areas, an exported header.
    for (const char* fixture : {"runs_on_load_fixture", "elements_fixture", "token_named_fixture"})
        modules.push_back(fs::path(PANEL_TEST_GAUGES_DIR) / (std::string(fixture) + ".gau"));

    for (const fs::path& file : modules) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<sim::GaugeFacts> read = sim::read_module_facts(file);
        const sim::GaugeFacts loaded = loaded_facts(file);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].name, loaded.name);
        EXPECT_EQ(read[0].clickable, loaded.clickable);
        ASSERT_EQ(read[0].background.has_value(), loaded.background.has_value());
        if (loaded.background) {
            EXPECT_EQ(read[0].background->width, loaded.background->width);
            EXPECT_EQ(read[0].background->height, loaded.background->height);
        }
    }
}

// The relocation that fills Linkage's pointer to the header of the fixture
// whose header is exported (the loader fills it by symbol).
class HeaderRelocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        const sim::ElfImage image(sim::Bytes(good, "fixture"));
        const std::optional<sim::ElfSection> relocations = image.find_section(".rela.dyn");
        ASSERT_TRUE(relocations);
        const sim::ElfSymbols symbols(image);
        const std::uint64_t pointer = symbols.object("Linkage")->value + 40;
        for (std::uint64_t at = relocations->offset; at < relocations->offset + relocations->size; at += 24)
            if (std::uint64_t(test::get32(good, at)) == pointer)
                entry = at;
        ASSERT_NE(entry, 0u);
        ASSERT_EQ(test::get32(good, entry + 8), 1u) << "not filled by symbol";
        for (std::uint32_t i = 1; i < symbols.count() && !undefined; ++i)
            if (symbols.symbol(i).section == 0)
                undefined = i;
        ASSERT_NE(undefined, 0u);
    }

    const ByteVector good = test::read_bytes(fs::path(PANEL_TEST_GAUGES_DIR) / "runs_on_load_fixture.gau");
    std::size_t entry = 0;         // file offset of the relocation
    std::uint32_t undefined = 0;  // a symbol the module imports
};

TEST_F(HeaderRelocation, PointersTheLoaderCouldNotFillAreRefused)
{
    const struct {
        const char* name;
        std::function<void(ByteVector&)> spoil;
        const char* says;
    } cases[] = {
        {"unknown_type", [&](ByteVector& b) { test::put32(b, entry + 8, 37); }, "is filled by relocation type 37"},
        {"imported_symbol", [&](ByteVector& b) { test::put32(b, entry + 12, undefined); },
         "names a symbol the module does not define"},
        {"no_relocation", [&](ByteVector& b) { test::put32(b, entry + 8, 0); }, "linkage lists no gauge header"},
    };
    ASSERT_EQ(sim::read_module_facts(good, "fixture").at(0).name, "runs_on_load_fixture");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector bytes = good;
        c.spoil(bytes);
        try {
            sim::read_module_facts(bytes, "fixture");
            ADD_FAILURE() << "accepted";
        } catch (const sim::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ModuleFacts, AWindowsModulesGaugeComesWithItsBitmapOrItsProblem)
{
    auto module = [](bool clickable, std::uint32_t background, ByteVector bitmap) {
        test::PeModule pe;
        pe.add_gauge("crafted", background, clickable);
        pe.add_bitmaps({{0x100, std::move(bitmap)}});
        return pe.file();
    };
    const std::vector<sim::GaugeFacts> clickable = sim::read_module_facts(module(true, 0x100, test::dib(3, 2)), "a.gau");
    ASSERT_EQ(clickable.size(), 1u);
    EXPECT_EQ(clickable[0].name, "crafted");
    EXPECT_TRUE(clickable[0].clickable);
    ASSERT_TRUE(clickable[0].background);
    EXPECT_EQ(clickable[0].background->width, 3);
    EXPECT_EQ(clickable[0].background->height, 2);

    const std::vector<sim::GaugeFacts> plain = sim::read_module_facts(module(false, 0x200, test::dib(3, 2)), "b.gau");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].clickable);
    EXPECT_FALSE(plain[0].background);

    ByteVector four_bits = test::dib(3, 2);
    test::put16(four_bits, 14, 4);
    try {
        sim::read_module_facts(module(true, 0x100, four_bits), "c.gau");
        FAIL() << "accepted";
    } catch (const sim::ResourceError& e) {
        EXPECT_STREQ(e.what(), "c.gau: bitmap 0x100: 4 bits per pixel; only 8 and 24 are used");
    }
}

}  // namespace
