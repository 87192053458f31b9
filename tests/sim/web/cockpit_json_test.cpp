// The cockpit's JSON: module text (Windows-1252 bytes) reaches the page as
// its Windows-1252 characters, and numbers as the trace writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sim/base/json_text.h"
#include "sim/record/event_json.h"
#include "sim/web/cockpit_json.h"

namespace {

using namespace std::string_literals;
using sim::web::Json;
using sim::web::dumped;

// Each string goes through the cockpit's writer and the trace's writer, and both must parse to the
// same JSON value. The cases cover plain text, a high byte, bytes in 0x80 to 0x9F and 0xA0 to
// 0xFF, control and quoting characters, an embedded NUL and the empty string.
TEST(CockpitJson, ModuleTextReadsAsTheTraceWritesIt)
{
    for (const std::string& text : {"Course selector"s, "caf\xE9"s, "\x80\x9F\xA0\xFF"s, "tab\tquote\"back\\slash\r\x01\x7F"s,
                                    "\0nul"s, ""s}) {
        const std::string written = dumped(sim::web::json_text(text));
        EXPECT_EQ(Json::parse(written), Json::parse(sim::json_string(text))) << testing::PrintToString(text);
        // Only ASCII bytes may appear in the output, so every character above 0x7F must reach the
        // page as an escape.
        for (const char c : written)
            EXPECT_LT((unsigned char)c, 0x80) << written;
    }
    EXPECT_EQ(dumped(sim::web::json_text("caf\xE9")), R"("caf\u00e9")");
}

TEST(CockpitJson, NumbersAreWrittenAsTheTraceWritesThem)
{
    // Negative zero is written as 0. NaN and the infinities have no JSON number form, so they are
    // written as the strings "nan", "inf" and "-inf".
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {250, "250"},
        {-0.0, "0"},
        {-4245, "-4245"},
        {0.1, "0.1"},
        {1.0 / 18, "0.05555555555555555"},
        {1e300, "1e+300"},
        {123456789012345, "123456789012345"},
        {std::nan(""), R"("nan")"},
        {inf, R"("inf")"},
        {-inf, R"("-inf")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dumped(sim::web::json_value(c.value)), c.written) << c.value;
        // Besides matching the exact text, each value must parse equal to what the trace writes
        // for it.
        EXPECT_EQ(Json::parse(dumped(sim::web::json_value(c.value))), Json::parse(sim::json_number(c.value))) << c.value;
    }
}

TEST(CockpitJson, LogEntriesAreTheTraceLineWithTheCockpitsMembers)
{
    const sim::web::SoundFiles no_sounds(std::nullopt);
    // Each entry uses sequence number 12 and has no sound files to draw on.
    const auto entry = [&](const sim::Event& event, const char* writer) {
        return dumped(sim::web::log_entry(12, sim::to_json(event), sim::web::event_extras(event, writer, no_sounds)));
    };
    const sim::Event token{7, sim::TokenRecord{61, "AIRSPEED", 250.5}};
    // seq comes first, then the trace line's members in order, then the writer as "by".
    EXPECT_EQ(entry(token, "api"), R"({"seq":12,"cycle":7,"event":"token","id":61,"name":"AIRSPEED","value":250.5,"by":"api"})");
    const sim::Event sound{3, sim::SoundRecord{"gpws\xE9", "PlaySoundA", "sound\\caf\xE9.wav", std::nullopt}};
    // substr(1) drops the trace line's opening brace, so the expected text is that whole line with
    // only seq put in front. The sound event, with its Windows-1252 bytes, gains no members here.
    EXPECT_EQ(entry(sound, "systems"), "{\"seq\":12," + sim::to_json(sound).substr(1));
    // An empty trace line leaves the entry to error_entry alone, which supplies the cycle, event
    // and text.
    EXPECT_EQ(dumped(sim::web::log_entry(5, "", sim::web::error_entry(9, "stopped"))),
              R"({"seq":5,"cycle":9,"event":"error","text":"stopped"})");
}

}  // namespace
