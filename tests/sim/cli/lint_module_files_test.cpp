// panelsim lint reads modules from their files: it never runs a plug-in's
// code, and a module whose bitmaps cannot be read is a fault, not a gauge
// of unknown size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/cli/commands.h"
#include "sim/loader/module.h"
#include "tests/support/module_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs lint with JSON output into a string and parses all of it as one document, so any other text
// lint wrote to the stream would make the parse throw and fail the test.
nlohmann::json lint_json(const fs::path& panel, const fs::path& gauges_dir)
{
    std::ostringstream out;
    sim::lint_command(panel, gauges_dir, true, out);
    return nlohmann::json::parse(out.str());
}

void write_panel(const fs::path& panel, const std::string& gauge_line)
{
    std::ofstream(panel) << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=200,200\ngauge00=" << gauge_line << "\n";
}

TEST(LintModuleFiles, NeverRunsAPluginsCode)
{
    const fs::path dir = test::scratch_dir("lint_runs_no_code");
    const fs::path mark = dir / "loaded";
    // The fixture module creates the file at this path when its code runs, so the file's presence
    // shows whether anything loaded it.
    ASSERT_EQ(setenv("PANEL_FIXTURE_LOAD_MARK", mark.c_str(), 1), 0);
    write_panel(dir / "panel.cfg", "runs_on_load_fixture!runs_on_load_fixture, 0, 0");

    const nlohmann::json document = lint_json(dir / "panel.cfg", PANEL_TEST_GAUGES_DIR);
    // Found is true, so lint located the module and its gauge by reading the file alone.
    EXPECT_EQ(document["windows"][0]["gauges"][0]["found"], true) << document.dump();
    EXPECT_FALSE(fs::exists(mark)) << "lint loaded the plug-in";

    // Loading it runs its code: the mark shows when it does.
    {
        // Constructing a Module loads the plug-in, and the inner scope destroys it before the mark
        // is checked.
        const sim::Module module("runs_on_load_fixture", fs::path(PANEL_TEST_GAUGES_DIR) / "runs_on_load_fixture.gau");
    }
    EXPECT_TRUE(fs::exists(mark));
    // Removes the variable so later tests in the same process do not inherit it.
    unsetenv("PANEL_FIXTURE_LOAD_MARK");
}

TEST(LintModuleFiles, AWindowsModuleWhoseBitmapsCannotBeReadIsAFault)
{
    const fs::path dir = test::scratch_dir("lint_bad_bitmaps");
    test::ByteVector four_bits = test::dib(3, 2);
    // Writes 4 into the 16-bit field at offset 14 of the bitmap, which the expected message
    // reports as 4 bits per pixel.
    test::put16(four_bits, 14, 4);
    test::PeModule pe;
    pe.add_gauge("crafted", 0x100, true);
    // The bitmap is stored under the same 0x100 id given to the gauge, so lint reads this
    // malformed bitmap as the gauge's background.
    pe.add_bitmaps({{0x100, four_bits}});
    test::write_bytes(dir / "crafted.gau", pe.file());
    write_panel(dir / "panel.cfg", "crafted!crafted, 0, 0");

    const nlohmann::json document = lint_json(dir / "panel.cfg", dir);
    // Exactly one finding is expected: the unreadable bitmap stands for the whole module and must
    // not also yield size or overlap findings.
    ASSERT_EQ(document["findings"].size(), 1u) << document.dump();
    const nlohmann::json& finding = document["findings"][0];
    EXPECT_EQ(finding["kind"], "missing-module");
    EXPECT_EQ(finding["severity"], "fault");
    EXPECT_EQ(finding["message"], (dir / "crafted.gau").string() +
                                      ": bitmap 0x100: 4 bits per pixel; only 8 and 24 are used: the simulator shows "
                                      "nothing here");
    EXPECT_EQ(document["windows"][0]["gauges"][0]["found"], false);
}

}  // namespace
