// Modules that break the interface: a damaged file, malformed records, bad
// pointers in the element tree, and a module that registers too many names.
// Each is refused at load time naming the file and what is wrong, or
// contained while it runs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/support.h"
#include "tests/support/scratch_dir.h"

namespace {

// The first `size` bytes of a module, as a module of its own.
std::filesystem::path truncated_copy(const std::string& deliverable, std::size_t size, const std::string& name)
{
    const auto scratch = test::process_scratch_dir() / "hostile_modules";
    std::filesystem::create_directories(scratch);
    // The whole module is read in binary so that the cut copy keeps its bytes exactly.
    std::ifstream in(test::gauges_dir / (deliverable + ".gau"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cut must be shorter than the file. If it is not, the std::min keeps the whole file and
    // this check reports it.
    EXPECT_GT(bytes.size(), size);
    bytes.resize(std::min(size, bytes.size()));
    // The copy takes the .gau extension. Both copies go to the same directory, so the second
    // call's return value is not needed.
    std::ofstream(scratch / (name + ".gau"), std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
    return scratch;
}

TEST(HostileModules, AreRefusedNamingTheFileAndTheProblem)
{
    // At 3000 bytes the file keeps its headers but loses content they point to. At 60 bytes even
    // the program header table is gone, as the expected problems say.
    const auto truncated = truncated_copy("weather_radar", 3000, "weather_radar_head");
    truncated_copy("weather_radar", 60, "weather_radar_stub");
    const struct {
        std::filesystem::path dir;
        const char* name;
        const char* problem;
    } cases[] = {
        {truncated, "weather_radar_head", "runs past the end (3000 bytes)"},
        {truncated, "weather_radar_stub", "program header table"},
        {test::test_gauges_dir, "hostile_short_linkage", "Linkage record of 8 bytes is too short"},
        {test::test_gauges_dir, "hostile_read_only_imports", "ImportTable record"},
        {test::test_gauges_dir, "hostile_no_callback", "gauge header: has no gauge callback"},
        {test::test_gauges_dir, "hostile_element_outside", "gauge hostile: element 1: at 0x1000"},
        {test::test_gauges_dir, "hostile_callback_in_data", "gauge hostile: element 1: value callback: at"},
        {test::test_gauges_dir, "hostile_endless_mouse", "mouse list has no end"},
    };
    // Each case gets its own refusal check, naming that file's problem.
    for (const auto& c : cases)
        test::expect_refused(c.dir, c.name, c.problem);
}

TEST(HostileModules, ManyNamesAndAVariableOutsideTheModuleAreContained)
{
    sim::Host host(test::fixtures());
    host.load("hostile_names");
    // Warnings are printed to standard error during start and the cycles, so they are captured
    // around both.
    testing::internal::CaptureStderr();
    host.start();
    host.run_cycles(2);
    const std::string warnings = testing::internal::GetCapturedStderr();

    // The registry stops at MAX_PER_GAUGE. Per the warning, that is n00 through n63, and n64 and
    // later are refused.
    EXPECT_EQ(host.named().all().size(), sim::NamedRegistry::MAX_PER_GAUGE);
    EXPECT_TRUE(host.named().read("n00"));
    EXPECT_FALSE(host.named().read("n99"));
    // "outside" lies at 0x10, outside the module, so it is refused and not registered.
    EXPECT_FALSE(host.named().read("outside"));
    EXPECT_NE(warnings.find("hostile_names: more than 64 named variables; \"n64\" not registered"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("hostile_names: named variable \"outside\" at 0x10 lies outside"), std::string::npos)
        << warnings;
}

TEST(HostileModules, TextWrittenOutsideItsBufferIsNamedOnceAndTheGuardsRestored)
{
    sim::Host host(test::fixtures());
    const sim::Gauge& gauge = host.load("hostile_text_overrun");
    host.start();
    testing::internal::CaptureStderr();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        host.run_cycle();
        // The tree is read after every cycle to check that each cycle's overrun is repaired.
        const sim::ElementState& text = gauge.tree.elements()[1];
        EXPECT_EQ(text.text, "abc") << "cycle " << cycle;
        const std::vector<char>& buffer = text.text_buffer;
        ASSERT_EQ(buffer.size(), 8 + 2 * sim::ElementTree::GUARD);
        // The step jumps from GUARD - 1 to GUARD + 8, past the 8 buffer bytes, so only the guard
        // bytes on each side are checked.
        for (std::size_t at = 0; at < buffer.size(); at = at + 1 == sim::ElementTree::GUARD ? at + 9 : at + 1)
            EXPECT_EQ(buffer[at], sim::ElementTree::GUARD_BYTE) << "cycle " << cycle << ", byte " << at;
    }
    const std::string warnings = testing::internal::GetCapturedStderr();
    // Three overrunning cycles print one warning, so the same overrun is reported only once.
    EXPECT_EQ(warnings, "panelsim: hostile_text_overrun: element 1: text callback 1 wrote outside its text buffer of 8 "
                        "bytes\n");
    // The gauge keeps the overrun text without the program and gauge prefix of the printed
    // warning.
    EXPECT_EQ(gauge.tree.overrun(), "element 1: text callback 1 wrote outside its text buffer of 8 bytes");
}

}  // namespace
