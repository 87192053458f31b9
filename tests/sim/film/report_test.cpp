// The report: bounded however long the flight, a callout's repeats one row,
// like events in runs, named variables one row each, a summary that checks the
// callouts expected, and a page that fetches nothing and shows text as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>

#include "sim/host/host.h"
#include "sim/host/named_registry.h"
#include "sim/host/token_store.h"
#include "sim/film/report.h"
#include "sim/flight/fly.h"
#include "sim/render/panel.h"
#include "tests/sim/film/film_support.h"

namespace {

// Feeds sim::Report hand-built events together with per-cycle token and named-variable states,
// writes its HTML page and checks the page by searching its text. sound() and key() build events:
// a file played by the gauge "takeoff_callouts", or a key id sent from a named gauge. part() and
// occurrences() cut out and count pieces of the page. The tests cover bounds over long or flooded
// flights, the grouping of like events into runs, named-variable tracks and their thinning, the
// summary's check of expected callouts, the page's escaping and self-containment, and a full
// flight of the shipped panel. The last test reads the expected-callouts side file directly.
sim::Event sound(int cycle, const char* path)
{
    // Every sound in these tests comes from "takeoff_callouts" through PlaySoundA, so callout rows
    // and runs name that gauge.
    return {cycle, sim::SoundRecord{"takeoff_callouts", "PlaySoundA", std::string(path), {}}};
}

sim::Event key(int cycle, const char* gauge, std::uint32_t id)
{
    return {cycle, sim::KeyEventRecord{gauge, id, 0}};
}

std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of the page from `from` to the next `to` after it.
std::string part(const std::string& html, const std::string& from, const std::string& to)
{
    const std::size_t start = html.find(from);
    if (start == std::string::npos)
        return "";
    // A missing `from` gives an empty string; a missing `to` makes find return npos, so substr
    // runs to the end of the page.
    return html.substr(start, html.find(to, start) - start);
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Counts matches that do not overlap: the search resumes past each whole match, so "aa"
    // appears twice in "aaaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST(Report, StaysBoundedOverALongFlightAndKeepsEveryCallout)
{
    sim::Report report("long flight");
    sim::TokenStore tokens;
    sim::NamedRegistry named;
    // At 18 cycles a second, three hours is 194,400 cycles.
    const int cycles = 18 * 3600 * 3;  // three hours
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        // The same key id from the same gauge every cycle keeps extending one run.
        report.hear({cycle, sim::KeyEventRecord{"gear_lever", 0x10174, 0}});
        // Callouts fall at cycles 10,000 to 190,000: 19 of them.
        if (cycle % 10000 == 0)
            report.hear(sound(cycle, "sound\\gvv1.wav"));
        // The token moves every cycle, so each cycle gives the report a new value to sample.
        tokens.set(61, cycle % 300);
        report.after_cycle(cycle, tokens, named);
    }
    // Samples are thinned as the flight grows, staying below MAX_SAMPLES but not collapsing below
    // a third of it.
    EXPECT_LT(report.samples().size(), sim::Report::MAX_SAMPLES);
    EXPECT_GT(report.samples().size(), sim::Report::MAX_SAMPLES / 3);
    EXPECT_EQ(report.samples().front().cycle, 1);
    // Thinning keeps the first cycle and a sample close to the end, within one average spacing of
    // cycles / (MAX_SAMPLES / 4).
    EXPECT_GT(report.samples().back().cycle, cycles - cycles / int(sim::Report::MAX_SAMPLES / 4));

    ASSERT_FALSE(report.runs().empty());
    EXPECT_EQ(report.runs().front().count, std::size_t(cycles)) << "a key event every cycle is one run";
    // The callouts do not split the key run; being 10,000 cycles apart, each is its own run: 1 +
    // 19 = 20.
    EXPECT_EQ(report.runs().size(), std::size_t(1 + cycles / 10000)) << "and each callout a row of its own";

    const auto& moments = report.moments();
    EXPECT_EQ(std::ranges::count_if(moments, [](const auto& m) { return m.kind == sim::Report::MomentKind::callout; }),
              cycles / 10000);
    // Moments are capped at MAX_MOMENTS, but callouts are kept beyond the cap.
    EXPECT_LE(moments.size(), sim::Report::MAX_MOMENTS + std::size_t(cycles / 10000));
    // Every event is either kept as a moment or counted as left out: 194,400 key events plus 19
    // callouts.
    EXPECT_EQ(report.moments_left_out() + moments.size(), std::size_t(cycles + cycles / 10000));
}

// A flight that clears the approach callouts' latches every cycle hears
// four callouts a cycle: each callout's repeats are one row with their
// count. One that clears them just past the pause that ends a row opens
// four rows each time, up to the last row kept. Either way the page (of
// no pictures here) stays under 100 kB however long the flight, and says
// how many callouts it did not list.
TEST(Report, CalloutsHeardAgainAndAgainKeepThePageBounded)
{
    const std::filesystem::path dir = test::scratch_dir("callout_flood");
    constexpr std::size_t max_rows = sim::Report::MAX_CALLOUT_ROWS;
    const char* const approach[] = {"sound\\gvloalive.wav", "sound\\gvglalive.wav", "sound\\gvomtime.wav",
                                    "sound\\gvlnd.wav"};
    struct Case {
        const char* what;
        int every;         // cycles between clears
        int clears;        // in the shorter flight; the longer has ten times as many
        std::size_t rows;  // kept in the longer flight
    };
    const Case cases[] = {
        {"every cycle", 1, 18 * 60, 8},  // first heard expected, then the rest not expected
        {"past the pause", sim::Report::RUN_GAP_CYCLES + 1, int(max_rows), max_rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page_of = [&](int clears) {
            sim::Report report("flood");
            report.expect_callouts({{"gvloalive", "localizer alive"},
                                    {"gvglalive", "glideslope alive"},
                                    {"gvomtime", "outer marker"},
                                    {"gvlnd", "land"}});
            for (int clear = 0; clear < clears; ++clear)
                for (const char* path : approach)
                    report.hear(sound(1 + clear * c.every, path));
            // These caps must hold while hearing, not only when the page is written.
            EXPECT_LE(report.callouts().size(), max_rows);
            EXPECT_LE(report.runs().size(), max_rows);
            EXPECT_LE(report.moments().size(), max_rows);
            // The flight ends at the last clear's cycle.
            report.write(dir / "flood.html", clears * c.every);
            return read_file(dir / "flood.html");
        };
        const std::string shorter = page_of(c.clears), longer = page_of(10 * c.clears);
        EXPECT_LT(longer.size(), 100'000u);
        // The longer flight has ten times the callouts, yet its page stays within 2% of the
        // shorter's size once the caps are reached.
        EXPECT_LT(longer.size(), shorter.size() + shorter.size() / 50) << "nearly the same size";

        // The longer flight's 10 * clears clears of four callouts each.
        const std::size_t heard = 40 * std::size_t(c.clears);
        const std::string summary = part(longer, "<section class=\"summary\">", "</section>");
        EXPECT_NE(summary.find(std::to_string(heard) + " callouts, 0 key events"), std::string::npos) << summary;
        // Only the first hearing of each of the four lines answers it; the other heard - 4 are not
        // expected.
        EXPECT_NE(summary.find("4 of 4 expected callouts heard, " + std::to_string(heard - 4) +
                               " callouts not expected."),
                  std::string::npos);
        // One is subtracted for the table's header row.
        EXPECT_EQ(occurrences(part(summary, "<table>", "</table>"), "<tr>") - 1, c.rows);
        EXPECT_NE(longer.find(std::to_string(heard - c.rows) + " more callouts not listed."), std::string::npos);
        if (c.rows < max_rows) {
            // Every cycle, "land" is heard heard / 4 times; the first answers its line and the
            // rest form one row, e.g. 10,800 hearings give × 10,799.
            EXPECT_NE(summary.find("\u201cland\u201d</b> \u00d7 " + std::to_string(heard / 4 - 1)),
                      std::string::npos)
                << "the repeats not expected, one row";
        } else {
            EXPECT_NE(summary.find("And " + std::to_string(heard - max_rows) + " more callouts not in a row."),
                      std::string::npos);
            // The same limit shows in the run list as events not given a row.
            EXPECT_NE(longer.find(std::to_string(heard - max_rows) + " more events not in a row."), std::string::npos);
        }
    }
}

TEST(Report, PageIsSelfContainedWithPicturesPlotsAndEscapedText)
{
    const std::filesystem::path dir = test::scratch_dir("report");
    // A title full of HTML's special characters, to check escaping.
    sim::Report report("<flight> & \"more\"");
    sim::TokenStore tokens;
    sim::NamedRegistry named;
    std::uint32_t latch = 1;
    // latch stays 1 all flight and no NamedRecord is heard for it, so its row shows zero changes
    // and an end value of 1.
    named.add("approach_callouts", "loccall", &latch, 19);
    for (int cycle = 1; cycle <= 40; ++cycle) {
        if (cycle == 20)
            report.hear(sound(cycle, "sound\\gvrotate.wav"));
        tokens.set(61, 100 + cycle);
        report.after_cycle(cycle, tokens, named);
        // The report picks the cycles it wants pictures of: here the start and the callout at
        // cycle 20.
        if (report.wants_picture(cycle)) {
            sim::Picture picture(40, 20);
            report.add_picture(cycle, picture);
        }
    }
    ASSERT_EQ(report.pictures().size(), 2u) << "the start and the callout";
    EXPECT_EQ(report.pictures()[1].caption, "\u201crotate\u201d");

    report.write(dir / "report.html", 40);
    std::ifstream in(dir / "report.html");
    std::stringstream page;
    page << in.rdbuf();
    const std::string html = page.str();
    EXPECT_NE(html.find("&lt;flight&gt; &amp; &quot;more&quot;"), std::string::npos);
    // The raw title must not appear anywhere, or it would be read as markup.
    EXPECT_EQ(html.find("<flight>"), std::string::npos);
    // Pictures are inlined as base64 PNG data URIs, so the page needs no side files.
    EXPECT_NE(html.find("src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos) << "inlined PNG";
    EXPECT_NE(html.find("<svg class=\"plot\""), std::string::npos);
    EXPECT_NE(html.find("Airspeed"), std::string::npos);
    EXPECT_NE(html.find("<td>approach_callouts</td><td>loccall</td><td class=\"n\">0</td><td></td><td></td>"
                        "<td class=\"n\">1</td>"),
              std::string::npos)
        << "loccall: no changes, 1 at the end";
    // Nothing on the page may load from outside the file.
    for (const char* fetch : {"src=\"http", "href=\"http", "<script src", "<link", "url("})
        EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
}

TEST(Report, LikeEventsFromOneGaugeOneAfterAnotherAreOneRun)
{
    constexpr std::uint32_t speed_up = 0x10168, speed_down = 0x10169;
    const int gap = sim::Report::RUN_GAP_CYCLES;
    struct Run {
        const char* gauge;
        int first, last;
        std::size_t count;
    };
    struct Case {
        const char* what;
        std::vector<sim::Event> events;
        std::vector<Run> runs;
    };
    const Case cases[] = {
        {"a knob turned",
         {key(10, "speed_window", speed_up), key(13, "speed_window", speed_up), key(16, "speed_window", speed_up)},
         {{"speed_window", 10, 16, 3}}},
        {"turned back",
         {key(10, "speed_window", speed_up), key(13, "speed_window", speed_down), key(16, "speed_window", speed_up)},
         {{"speed_window", 10, 10, 1}, {"speed_window", 13, 13, 1}, {"speed_window", 16, 16, 1}}},
        {"the same event from another gauge",
         {key(10, "speed_window", speed_up), key(13, "airspeed_indicator", speed_up),
          key(16, "speed_window", speed_up)},
         {{"speed_window", 10, 10, 1}, {"airspeed_indicator", 13, 13, 1}, {"speed_window", 16, 16, 1}}},
        {"sounds between the clicks do not part them",
         {key(10, "speed_window", speed_up), sound(11, "sound\\click2.wav"), key(13, "speed_window", speed_up)},
         {{"speed_window", 10, 13, 2}, {"takeoff_callouts", 11, 11, 1}}},
        {"a pause as long as the gap still runs on, a longer one parts them",
         {key(10, "speed_window", speed_up), key(10 + gap, "speed_window", speed_up),
          key(11 + 2 * gap, "speed_window", speed_up)},
         {{"speed_window", 10, 10 + gap, 2}, {"speed_window", 11 + 2 * gap, 11 + 2 * gap, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::Report report("runs");
        for (const sim::Event& event : c.events)
            report.hear(event);
        ASSERT_EQ(report.runs().size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const sim::Report::Run& run = report.runs()[i];
            EXPECT_EQ(run.gauge, c.runs[i].gauge) << i;
            EXPECT_EQ(run.first_cycle, c.runs[i].first) << i;
            EXPECT_EQ(run.last_cycle, c.runs[i].last) << i;
            EXPECT_EQ(run.count, c.runs[i].count) << i;
        }
    }
}

TEST(Report, NamedVariablesAreTrackedOneEachWithTheirRangeKeptWhenThinned)
{
    sim::Report report("named");
    sim::TokenStore tokens;
    sim::NamedRegistry named;
    std::uint32_t beam = 0, latch = 0;
    named.add("weather_radar", "beampos", &beam, 19);
    named.add("approach_callouts", "loccall", &latch, 19);
    // This first cycle records beampos and loccall with their start values, both 0.
    report.after_cycle(1, tokens, named);
    const int toggles = int(sim::Report::MAX_STEPS) * 5;
    for (int cycle = 2; cycle < 2 + toggles; ++cycle)
        report.hear({cycle, sim::NamedRecord{"weather_radar", "beampos", std::uint32_t(cycle % 2 ? 7 : 3)}});
    // Writing the value already held is not counted as a change.
    report.hear({500, sim::NamedRecord{"approach_callouts", "loccall", 0}});  // a write of the value it holds
    // A variable never registered with `named` gets a track from its first record, whose value
    // becomes its start value.
    report.hear({600, sim::NamedRecord{"gear_lever", "gearcall", 1}});       // registered during the flight
    // 0xffffffff is shown as the signed value -1.
    report.hear({700, sim::NamedRecord{"approach_callouts", "loccall", 0xffffffff}});  // a module's -1

    const auto& tracks = report.named();
    // Tracks keep the order of registration, then of first record: beampos, loccall, gearcall.
    ASSERT_EQ(tracks.size(), 3u);
    const sim::Report::NamedTrack& beampos = tracks[0];
    EXPECT_EQ(beampos.changes, std::size_t(toggles));
    EXPECT_EQ(beampos.first_change, 2);
    EXPECT_EQ(beampos.last_change, 1 + toggles);
    // The last write, at cycle 1 + toggles, is 3 when that cycle is even, that is when toggles is
    // odd.
    EXPECT_EQ(beampos.value, toggles % 2 ? 3 : 7);
    // Thinned into stretches of equal length over the whole flight, each
    // keeping the range of its values (the last holds one change alone).
    const auto& steps = beampos.steps;
    ASSERT_LE(steps.size(), sim::Report::MAX_STEPS);
    ASSERT_GT(steps.size(), sim::Report::MAX_STEPS / 2);
    // The first stretch is no longer than twice the average of toggles / MAX_STEPS cycles.
    EXPECT_LE(steps[1].cycle - steps[0].cycle, 2 * toggles / int(sim::Report::MAX_STEPS))
        << "no stretch swallows the start";
    // Every stretch but the last covers both values, so thinning keeps each stretch's low and
    // high, not one sample of it.
    EXPECT_TRUE(std::ranges::all_of(std::span(steps).first(steps.size() - 1),
                                    [](const auto& s) { return s.low == 3 && s.high == 7; }))
        << "thinned stretches still span both values";
    EXPECT_EQ(tracks[1].changes, 1u) << "loccall";
    EXPECT_EQ(tracks[1].value, -1);
    EXPECT_EQ(tracks[2].name, "gearcall");
    EXPECT_EQ(tracks[2].start_value, 1);
    EXPECT_EQ(tracks[2].changes, 0u);
}

TEST(Report, SummaryChecksTheCalloutsExpectedAndTheScenariosChecks)
{
    const std::filesystem::path dir = test::scratch_dir("summary");
    sim::Report report("summary");
    report.expect_callouts({{"gv80k", "eighty knots"}, {"gvv1", "vee one"}, {"gvrotate", "rotate"}});
    // Three checks with one failure message, giving "1 of 3 checks failed".
    report.set_checks({3, {"demo.toml:12: expected key 0x10174"}});
    report.hear(sound(18, "sound\\gv80k.wav"));
    report.hear(sound(40, "sound\\gvrotate.wav"));
    report.hear(sound(90, "sound\\gvrotate.wav"));
    report.hear(key(50, "speed_window", 0x10168));
    report.hear(key(53, "speed_window", 0x10168));
    report.write(dir / "summary.html", 100);
    const std::string summary = part(read_file(dir / "summary.html"), "<section class=\"summary\">", "</section>");

    // Cycle 18 is one second in, shown as 0:01.
    EXPECT_NE(summary.find("0:01</td><td><b>\u201ceighty knots\u201d</b></td><td>takeoff_callouts</td><td>expected"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("2 of 3 expected callouts heard, 1 callout not expected"), std::string::npos);
    // Only the second rotate, at 90, finds no free line.
    EXPECT_EQ(occurrences(summary, "not expected</td>"), 1u) << "the second rotate";
    EXPECT_NE(summary.find("Expected and not heard: \u201cvee one\u201d."), std::string::npos);
    // Key events are totalled by their words: two speed up.
    EXPECT_NE(summary.find("speed up \u00d7 2"), std::string::npos) << "key events counted by kind";
    EXPECT_NE(summary.find("1 of 3 checks failed"), std::string::npos);
    EXPECT_NE(summary.find("demo.toml:12: expected key 0x10174"), std::string::npos);
}

TEST(Report, ExpectedCalloutsNotHeardAreNamedUpToTheRowLimit)
{
    const std::filesystem::path dir = test::scratch_dir("missing");
    constexpr std::size_t max_rows = sim::Report::MAX_CALLOUT_ROWS;
    sim::Report report("missing");
    // max_rows + 3 lines of one stem with one hearing leave max_rows + 2 unheard: max_rows are
    // named, then "and 2 more".
    report.expect_callouts(std::vector<sim::ExpectedCallout>(max_rows + 3, {"gvlnd", "land"}));
    report.hear(sound(18, "sound\\gvlnd.wav"));
    report.write(dir / "missing.html", 100);
    const std::string missing = part(read_file(dir / "missing.html"), "Expected and not heard", "</p>");
    EXPECT_EQ(occurrences(missing, "\u201cland\u201d"), max_rows);
    EXPECT_TRUE(missing.ends_with("\u201d and 2 more.")) << missing;
}

// The shipped flight's page, everything collapsed, was 5,178 pixels tall
// at 1400 wide in headless chromium (measured by hand once; the flight then
// had 55 runs of events and 23 named variables), where a row per event made
// it about 26,000. What keeps it so: one row per run, one per variable,
// every full list behind a closed <details>, the pictures in one strip.
TEST(Report, TheShippedFlightsPageReadsInAMinute)
{
    const std::filesystem::path flight_file = test::source_dir / "flights/flight.csv";
    const sim::Flight flight = sim::read_flight(flight_file);
    sim::PanelConfig panel = sim::read_panel_config(test::source_dir / "panels/panel.cfg");
    // systems turns on the host's systems, which the shipped flight needs.
    sim::Host host({.gauges_dir = test::gauges_dir, .systems = true});
    sim::prepare_panel(panel, host);
    sim::Report report("flight");
    // watch_named hands the report the host's registry, so variables are tracked from their
    // registration.
    report.watch_named(host.named());
    const auto expected = sim::read_expected_callouts(flight_file);
    ASSERT_TRUE(expected) << "flights/flight.callouts";
    report.expect_callouts(*expected);

    sim::FlightWatchers watchers;
    // The flight passes only these event kinds to the watchers.
    watchers.kinds = sim::EventKinds::of<sim::KeyEventRecord, sim::SoundRecord, sim::NamedRecord>();
    watchers.events.push_back([&](const sim::Event& event) { report.hear(event); });
    std::size_t registrations = 0;
    watchers.cycles.push_back([&](sim::Host& h, double) {
        // Variables can register mid-flight, so the most ever registered is kept for the named
        // table's row count.
        registrations = std::max(registrations, h.named().all().size());
        report.after_cycle(h.cycle(), h.tokens(), h.named());
        if (report.wants_picture(h.cycle()))
            report.add_picture(h.cycle(), sim::Picture(8, 4));
    });
    sim::fly_flight(flight, host, watchers);
    const std::filesystem::path page_file = test::scratch_dir("shipped") / "flight.html";
    report.write(page_file, host.cycle());
    const std::string html = read_file(page_file);

    // The summary: the eleven callouts with their times, each one expected.
    const std::string summary = part(html, "<section class=\"summary\">", "</section>");
    EXPECT_NE(summary.find("11 of 11 expected callouts heard."), std::string::npos) << summary;
    EXPECT_EQ(occurrences(part(summary, "<h3>Callouts heard", "</table>"), "<td>expected</td>"), 11u);
    EXPECT_EQ(summary.find("Expected and not heard"), std::string::npos);

    // One row per run of events, one per named variable.
    const std::string runs = part(html, "<table id=\"runs\">", "</table>");
    // The runs table has one row per kept run, plus its header.
    EXPECT_EQ(occurrences(runs, "<tr>") - 1, report.runs().size());
    EXPECT_EQ(report.runs_left_out(), 0u);
    // The shipped flight repeats enough that runs are fewer than half the moments.
    EXPECT_LT(report.runs().size(), report.moments().size() / 2) << "repeated rows collapse";
    EXPECT_LE(report.runs().size(), 150u) << "a page of runs a reader scrolls through in a minute";
    EXPECT_NE(runs.find("\u00d7 "), std::string::npos) << "a knob turned is one row with its count";
    const std::string named = part(html, "<table id=\"named\">", "</table>");
    EXPECT_EQ(occurrences(named, "<tr>") - 1, registrations);
    // Each variable row draws its steps as an svg.
    EXPECT_EQ(occurrences(named, "<svg class=\"steps\""), registrations);

    // The full lists wait behind closed <details>, each with its filter.
    EXPECT_EQ(occurrences(html, "<details>"), 2u);
    // Both lists stay closed until the reader opens them.
    EXPECT_EQ(occurrences(html, "<details open"), 0u);
    EXPECT_EQ(occurrences(html, "<input type=\"search\" data-filter="), 2u);
    // Pictures in one strip, each opened by a click.
    const std::string strip = part(html, "<div class=\"strip\">", "</div>");
    EXPECT_EQ(occurrences(strip, "<label class=\"shot\"><input type=\"checkbox\"><img"), report.pictures().size());
    EXPECT_LE(report.pictures().size(), sim::Report::MAX_PICTURES);
    // Rows outside <details>: what sets the page's height beside the plots.
    std::size_t rows_in_details = 0;
    // Adds up the rows between each <details> and its closing tag.
    for (std::size_t at = html.find("<details>"); at != std::string::npos; at = html.find("<details>", at + 1))
        rows_in_details += occurrences(part(html.substr(at), "<details>", "</details>"), "<tr>");
    EXPECT_GT(rows_in_details, report.runs().size()) << "the full lists are behind them";
    // Rows outside <details> set the page's height, so they stay at 200 or fewer.
    EXPECT_LE(occurrences(html, "<tr>") - rows_in_details, 200u);
}

}  // namespace

// The expected-callouts file: names or words one a line, comments and
// blank lines skipped, a Windows editor's byte-order mark and line ends
// allowed; a name that is no callout stops the read at its line.
TEST(Report, ReadsTheExpectedCalloutsFile)
{
    const std::filesystem::path dir = test::scratch_dir("expected_callouts");
    const std::filesystem::path flight = dir / "flight.csv";
    auto read = [&](const std::string& text) {
        // Binary mode lets CR LF and the byte-order mark reach the reader unchanged.
        std::ofstream(dir / "flight.callouts", std::ios::binary) << text;
        return sim::read_expected_callouts(flight);
    };
    // The side file does not exist yet.
    EXPECT_FALSE(sim::read_expected_callouts(flight)) << "no file, nothing expected";

    // Byte-order mark, comment, CR LF endings, a blank line, and words padded with spaces and a
    // tab; the words are matched to gvv1.
    const auto expected = read("\xEF\xBB\xBF# takeoff\r\ngv80k\r\n\r\n  vee one \t\r\n");
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->size(), 2u);
    EXPECT_EQ((*expected)[0].file_stem, "gv80k");
    EXPECT_EQ((*expected)[1].file_stem, "gvv1");
    EXPECT_EQ((*expected)[1].words, "vee one");

    try {
        read("gv80k\n# comment\ngvv9\n");
        ADD_FAILURE() << "an unknown callout is read";
    } catch (const sim::ExpectedCalloutsError& error) {
        EXPECT_EQ(std::string(error.what()).rfind((dir / "flight.callouts").string() + ":3: \"gvv9\" is no callout", 0), 0u)
            << error.what();
    }
}
