// panelsim lint: its findings, exit status and JSON on panel files written
// as other aircraft's are, and on small files that each show a fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/cli/commands.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::filesystem::path gauges_dir = PANEL_GAUGES_DIR;
const std::filesystem::path source_dir = PANEL_SOURCE_DIR;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome lint(const std::filesystem::path& panel, bool json)
{
    std::ostringstream out, err;
    const int status = sim::lint_command(panel, gauges_dir, json, out, err);
    return {status, out.str(), err.str()};
}

// The fixture folder copied to a scratch folder, with a built module in
// its sub-folder as an aircraft's panel folder would hold it.
std::filesystem::path other_aircraft()
{
    const std::filesystem::path dir = test::scratch_dir("other_aircraft");
    std::filesystem::copy(source_dir / "tests/fixtures/panels/other_aircraft", dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(dir / "Sub");
    std::filesystem::copy_file(gauges_dir / "radar_call_button.gau", dir / "Sub" / "radar_call_button.gau",
                               std::filesystem::copy_options::overwrite_existing);
    return dir / "panel.cfg";
}

TEST(Lint, AnotherAircraftsPanelFileReadsWithoutFault)
{
    const Outcome outcome = lint(other_aircraft(), true);
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    const nlohmann::json document = nlohmann::json::parse(outcome.out);
    for (const nlohmann::json& finding : document["findings"])
        EXPECT_EQ(finding["severity"], "note") << finding.dump();
    ASSERT_EQ(document["windows"].size(), 2u);
    const nlohmann::json& main = document["windows"][0];
    EXPECT_EQ(main["ident"], "MAIN_PANEL");
    const nlohmann::json& radar = main["gauges"][1];
    EXPECT_EQ(radar["module"], "Sub/Radar_Call_Button");
    EXPECT_EQ(radar["width"], 60);
    EXPECT_EQ(radar["height"], nullptr);
    EXPECT_EQ(radar["parameter"], "CP");
    EXPECT_EQ(radar["found"], true);
    EXPECT_EQ(main["gauges"][2]["width"], nullptr);
    EXPECT_EQ(document["windows"][1]["ident"], "MINIPANEL");
    ASSERT_EQ(document["virtual_cockpits"].size(), 1u);
    EXPECT_EQ(document["virtual_cockpits"][0]["gauges"][0]["found"], true);
}

TEST(Lint, EachFaultIsNamedWithItsKindAndLine)
{
    const std::filesystem::path dir = test::scratch_dir("lint_faults");
    struct Case {
        const char* what;
        const char* gauges;  // lines of Window00, 200x200, from line 5
        const char* finding; // "line kind severity"
        const char* part;    // of its message
    };
    const Case cases[] = {
        {"missing module", "gauge00=no_such!no_such, 0, 0\n", "5 missing-module fault", "no_such.gau"},
        {"missing gauge", "gauge00=gear_lever!gear_levr, 0, 0\n", "5 missing-gauge fault", "it has gear_lever"},
        {"outside its window", "gauge00=gear_lever!gear_lever, 190, 0\n", "5 outside-window fault", "reaches past"},
        {"clicks taken by the upper gauge",
         "gauge00=gear_lever!gear_lever, 0, 0\ngauge01=battery_switch!battery_switch, 5, 5\n",
         "6 overlapping-click-areas note", "battery_switch lies over gear_lever (line 5)"},
        {"gap", "gauge00=gear_lever!gear_lever, 0, 0\ngauge02=battery_switch!battery_switch, 100, 0\n",
         "6 numbering-break fault", "gauge02 (battery_switch!battery_switch, line 6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "panel.cfg") << "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=200,200\n" << c.gauges;
        const Outcome outcome = lint(dir / "panel.cfg", true);
        const nlohmann::json findings = nlohmann::json::parse(outcome.out)["findings"];
        ASSERT_EQ(findings.size(), 1u) << findings.dump();
        const nlohmann::json& f = findings[0];
        EXPECT_EQ(std::to_string(f["line"].get<int>()) + " " + f["kind"].get<std::string>() + " " +
                      f["severity"].get<std::string>(),
                  c.finding);
        EXPECT_NE(f["message"].get<std::string>().find(c.part), std::string::npos) << f["message"];
        EXPECT_EQ(outcome.status, f["severity"] == "fault" ? 1 : 0);
    }
}

TEST(Lint, ExitStatusAndSummary)
{
    const Outcome ours = lint(source_dir / "panels/panel.cfg", false);
    EXPECT_EQ(ours.status, 0) << ours.out;
    EXPECT_NE(ours.out.find("53 of 53 gauges found; 0 faults"), std::string::npos) << ours.out;

    const Outcome unreadable = lint(test::scratch_dir("lint_none") / "absent.cfg", false);
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("cannot read the panel file"), std::string::npos) << unreadable.err;
}

}  // namespace
