// The report: bounded however long the flight, callouts always kept, and a
// page that fetches nothing and shows text as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sim/core/named_registry.h"
#include "sim/core/token_store.h"
#include "sim/film/report.h"
#include "tests/film/film_support.h"

namespace {

// A sound event from the takeoff_callouts gauge playing path through PlaySoundA at that cycle,
// with the last field left empty.
sim::Event sound(int cycle, const char* path)
{
    return {cycle, sim::SoundRecord{"takeoff_callouts", "PlaySoundA", std::string(path), {}}};
}

// 18 × 3600 × 3 = 194,400 cycles, a key event each, and a callout every 10,000th cycle, 19 in all.
TEST(Report, StaysBoundedOverALongFlightAndKeepsEveryCallout)
{
    sim::Report report("long flight");
    sim::TokenStore tokens;
    sim::NamedRegistry named;
    const int cycles = 18 * 3600 * 3;  // three hours
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        report.hear({cycle, sim::KeyEventRecord{"gear_lever", 0x10174, 0}});
        if (cycle % 10000 == 0)
            report.hear(sound(cycle, "sound\\gvv1.wav"));
        tokens.set(61, cycle % 300);
        report.after_cycle(cycle, tokens, named);
    }
    // Samples are thinned to between a third of MAX_SAMPLES and MAX_SAMPLES, yet keep cycle 1 and
    // one within cycles / (MAX_SAMPLES / 4) of the end.
    EXPECT_LT(report.samples().size(), sim::Report::MAX_SAMPLES);
    EXPECT_GT(report.samples().size(), sim::Report::MAX_SAMPLES / 3);
    EXPECT_EQ(report.samples().front().cycle, 1);
    EXPECT_GT(report.samples().back().cycle, cycles - cycles / int(sim::Report::MAX_SAMPLES / 4));

    const auto& moments = report.moments();
    // Every callout survives as a moment.
    EXPECT_EQ(std::ranges::count_if(moments, [](const auto& m) { return m.kind == sim::Report::MomentKind::callout; }),
              cycles / 10000);
    // Moments may run past MAX_MOMENTS only by the callouts.
    EXPECT_LE(moments.size(), sim::Report::MAX_MOMENTS + std::size_t(cycles / 10000));
    // Kept plus left-out moments must account for every event heard: 194,400 keys plus 19 sounds
    // is 194,419.
    EXPECT_EQ(report.moments_left_out() + moments.size(), std::size_t(cycles + cycles / 10000));
}

// The title carries each HTML special character; a named variable is registered so the page can
// list it, and blank 40×20 pictures answer each picture request.
TEST(Report, PageIsSelfContainedWithPicturesPlotsAndEscapedText)
{
    const std::filesystem::path dir = test::scratch_dir("report");
    sim::Report report("<flight> & \"more\"");
    sim::TokenStore tokens;
    sim::NamedRegistry named;
    std::uint32_t latch = 1;
    named.add("approach_callouts", "loccall", &latch, 19);
    for (int cycle = 1; cycle <= 40; ++cycle) {
        if (cycle == 20)
            report.hear(sound(cycle, "sound\\gvrotate.wav"));
        tokens.set(61, 100 + cycle);
        report.after_cycle(cycle, tokens, named);
        if (report.wants_picture(cycle)) {
            sim::Picture picture(40, 20);
            report.add_picture(cycle, picture);
        }
    }
    // Pictures are asked for at the first cycle and at the callout of cycle 20, no more.
    ASSERT_EQ(report.pictures().size(), 2u) << "the start and the callout";
    EXPECT_EQ(report.pictures()[1].caption, "\u201crotate\u201d");

    report.write(dir / "report.html", 40);
    std::ifstream in(dir / "report.html");
    std::stringstream page;
    page << in.rdbuf();
    const std::string html = page.str();
    EXPECT_NE(html.find("&lt;flight&gt; &amp; &quot;more&quot;"), std::string::npos);
    // The raw title must never reach the page unescaped.
    EXPECT_EQ(html.find("<flight>"), std::string::npos);
    // The image is inlined as a data URI rather than written beside the page.
    EXPECT_NE(html.find("src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos) << "inlined PNG";
    EXPECT_NE(html.find("<svg class=\"plot\""), std::string::npos);
    EXPECT_NE(html.find("Airspeed"), std::string::npos);
    // The named variable's row shows loccall with the latch value 1.
    EXPECT_NE(html.find("<td>loccall</td><td>1</td>"), std::string::npos);
    // None of these may appear, since each would make the page fetch something.
    for (const char* fetch : {"src=\"http", "href=\"http", "<script", "<link", "url("})
        EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
}

}  // namespace
