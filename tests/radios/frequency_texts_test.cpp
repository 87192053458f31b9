// The frequency lines: binary-coded-decimal digits unpacked, built into a
// text, read back as a number narrowed to single precision and printed,
// in the element records the host draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/radios/frequency_cases.h"
#include "tests/radios/radio_support.h"

namespace {

using radio_cases::FrequencyCase;
using radio_test::frequency_line;
using radio_test::line_token;

// All four on one panel, each case set over the one before: a line that
// read another radio's token, or kept an old text, would show it.
TEST(FrequencyTexts, EachLineShowsItsOwnTokensDigits)
{
    // All four radio gauges on one host, started once; the cases then run in table order.
    sim::Host host(test::deliverables());
    for (const char* gauge : radio_test::radio_gauges)
        host.load(gauge);
    host.start();
    for (const FrequencyCase& c : radio_cases::frequency_cases) {
        host.set_token(line_token(c.gauge), c.line);
        // ADF_EXTENDED is set in every case, so any panel other than the ADF panel that read it
        // would show a wrong text.
        host.set_token(radio_test::ADF_EXTENDED, c.extended);
        host.run_cycle();
        const sim::ElementState& line = frequency_line(*host.find(c.gauge));
        EXPECT_EQ(line.text, c.text) << c;
        EXPECT_EQ(line.element->image_flags, 0x87) << c;  // shown
    }
}

// Digits 0 to 9 show exactly the text built from them.
TEST(FrequencyTexts, EveryNavFrequencyShowsItsDigits)
{
    sim::Host host(test::deliverables());
    const sim::Gauge& gauge = host.load("nav1_panel");
    host.start();
    // All 10,000 four-digit values. ASSERT_EQ stops at the first mismatch instead of reporting
    // thousands.
    for (int tens = 0; tens < 10; ++tens)
        for (int units = 0; units < 10; ++units)
            for (int tenths = 0; tenths < 10; ++tenths)
                for (int hundredths = 0; hundredths < 10; ++hundredths) {
                    // One digit per nibble, tens highest: 1, 0, 9 and 5 give 0x1095, shown as
                    // "110.95" with the leading 1 the panel adds.
                    host.set_token(24, tens << 12 | units << 8 | tenths << 4 | hundredths);
                    host.run_cycle();
                    char expected[16];
                    std::snprintf(expected, sizeof expected, "1%d%d.%d%d", tens, units, tenths, hundredths);
                    ASSERT_EQ(frequency_line(gauge).text, expected);
                }
}

// The same without a leading zero: the number drops it.
TEST(FrequencyTexts, EveryAdfFrequencyShowsItsDigitsWithoutLeadingZeros)
{
    sim::Host host(test::deliverables());
    const sim::Gauge& gauge = host.load("adf_panel");
    host.start();
    // Only thousands 0 and 9, keeping the run at 20,000 updates: 0 exercises the dropped leading
    // zero and 9 the largest digit.
    for (int thousands : {0, 9})
        for (int tenths = 0; tenths < 10; ++tenths)
            for (int n = 0; n < 1000; ++n) {
                const int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
                host.set_token(16, hundreds << 8 | tens << 4 | units);
                // Token 18 carries the thousands in bits 11 to 8 and the tenths in the low nibble,
                // so 0x105 gives 1 and 5.
                host.set_token(18, thousands << 8 | tenths);
                host.run_cycle();
                char digits[16];
                std::snprintf(digits, sizeof digits, "%d%d%d%d.%d", thousands, hundreds, tens, units, tenths);
                std::string expected = digits;
                // Drops leading zeros but keeps the digit before the point. "0005.3" loses three
                // characters to become "5.3", and "0000.0" also loses three, leaving "0.0".
                expected.erase(0, std::min(expected.find_first_not_of('0'), expected.find('.') - 1));
                ASSERT_EQ(frequency_line(gauge).text, expected) << "digits " << digits;
            }
}

// The host's buffer bounds the text: at most its size less one character.
TEST(FrequencyTexts, TextNeverRunsPastTheHostsBuffer)
{
    const struct {
        const char* gauge;
        UINT16 capacity;
        const char* text;
    } cases[] = {
        {"nav1_panel", 7, "110.95"}, {"nav1_panel", 6, "110.9"}, {"nav1_panel", 4, "110"},
        {"nav1_panel", 1, ""},       {"nav1_panel", 0, ""},      {"adf_panel", 7, "1234.5"},
        {"adf_panel", 5, "1234"},    {"adf_panel", 1, ""},
    };
    // Capacity 7 holds all six characters of "110.95". Each smaller capacity keeps one character
    // fewer than itself, and 0 keeps none.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gauge) + " capacity " + std::to_string(c.capacity));
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        auto* string = reinterpret_cast<ELEMENT_STRING*>(frequency_line(gauge).element);
        const UINT16 declared = string->max_string_length;
        // Shrunk before the start, so the first draw already sees it.
        string->max_string_length = c.capacity;
        // These values produce "110.95" on the NAV panel and "1234.5" on the ADF panel, which
        // takes 0x105 from token 18.
        host.set_token(line_token(c.gauge), c.gauge == std::string("adf_panel") ? 0x234 : 0x1095);
        host.set_token(radio_test::ADF_EXTENDED, 0x105);
        host.start();
        host.run_cycle();
        EXPECT_EQ(frequency_line(gauge).text, c.text);
        string->max_string_length = declared;  // before the module is unloaded
    }
}

TEST(FrequencyTexts, LinesCarryTheirBoxFontColourAndToken)
{
    const struct {
        const char* gauge;
        ID faceplate;
        FLAGS faceplate_flags;
        PIXPOINT position;
        PIXPOINT box;
        ID token;
        COLORREF32 colour;
        const char* font;
        SINT32 weight;
    } cases[] = {
        {"nav1_panel", 0x1100, 0x4083, {77, 44}, {120, 24}, 24, 0x00FFFFFF, "Times New Roman", 600},
        {"nav2_panel", 0x1200, 0x4083, {77, 44}, {120, 24}, 27, 0x00FFFFFF, "Times New Roman", 600},
        {"com1_panel", 0x1200, 0x4083, {77, 44}, {120, 24}, 23, 0x00FFFFFF, "Times New Roman", 600},
        {"adf_panel", 0x100, 0x83, {142, 65}, {190, 28}, 16, 0x00EFEFEF, "Arial", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gauge);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        EXPECT_STREQ(gauge.header().gauge_name, c.gauge);
        EXPECT_EQ(gauge.header().gauge_header_version, 800u);
        EXPECT_EQ(gauge.header().size_x_mm, 100u);

        // The element tree is a static faceplate image at the origin whose child list holds
        // exactly one string element, ended by nullptr.
        ELEMENT_HEADER* root = *gauge.header().elements_list;
        EXPECT_EQ(root->element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(root->resource_id, c.faceplate);
        EXPECT_EQ(root->image_flags, c.faceplate_flags);
        EXPECT_EQ(root->position.x, 0);
        EXPECT_EQ(root->position.y, 0);
        ASSERT_NE(root->next_element, nullptr);
        ASSERT_EQ(root->next_element[1], nullptr);

        auto* text = reinterpret_cast<ELEMENT_STRING*>(root->next_element[0]);
        ASSERT_EQ(text->header.element_type, ELEMENT_TYPE_STRING);
        EXPECT_EQ(text->header.resource_id, -1);
        EXPECT_EQ(text->header.image_flags, 0x83);
        EXPECT_EQ(text->header.next_element, nullptr);
        EXPECT_EQ(text->header.position.x, c.position.x);
        EXPECT_EQ(text->header.position.y, c.position.y);
        EXPECT_EQ(text->img_size.x, c.box.x);
        EXPECT_EQ(text->img_size.y, c.box.y);
        // Only the first source slot is used, bound to the line's token; the other two have no id
        // and no callback.
        EXPECT_EQ(text->source_var[0].id, c.token);
        EXPECT_EQ(text->source_var[1].id, 0);
        EXPECT_EQ(text->source_var[2].id, 0);
        EXPECT_EQ(text->source_var_cb[1], nullptr);
        EXPECT_EQ(text->source_var_cb[2], nullptr);
        EXPECT_EQ(text->fg_color, c.colour);
        EXPECT_EQ(text->bg_color, 0u);
        EXPECT_EQ(text->hilite_color, 0u);
        EXPECT_STREQ(text->font_name, c.font);
        EXPECT_EQ(text->font_weight, c.weight);
        EXPECT_EQ(text->font_charset, DEFAULT_CHARSET);
        EXPECT_EQ(text->draw_text_flags, 0u);
        // The declared length before any shrinking, which is the value the buffer tests restore.
        EXPECT_EQ(text->max_string_length, 0x4240);

        // Each element its own list holding only the end record.
        ASSERT_NE(root->failure_systems, nullptr);
        ASSERT_NE(text->header.failure_systems, nullptr);
        // Distinct list pointers, so no failure list is shared between the two elements.
        EXPECT_NE(root->failure_systems, text->header.failure_systems);
        for (const FAILURE_RECORD* list : {root->failure_systems, text->header.failure_systems}) {
            EXPECT_EQ(list[0].key, 0);
            EXPECT_EQ(list[0].action, 0);
        }
    }
}

// Only the ADF panel keeps a token table: token 18, looked up at every
// update. None of the four registers a name or plays a sound.
TEST(FrequencyTexts, OnlyTheAdfPanelLooksUpATokenAtEachUpdate)
{
    for (const char* gauge_name : radio_test::radio_gauges) {
        SCOPED_TRACE(gauge_name);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(gauge_name);
        host.start();
        // Several updates are run, so any lookup made during updates is recorded.
        host.run_cycles(3);
        std::vector<std::string> lookups;
        for (const std::string& call : test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE))
            if (call.starts_with("lookup_var "))
                lookups.push_back(call);
        // Only the ADF panel looks up a token during updates, and only token 18.
        EXPECT_EQ(lookups, gauge_name == std::string("adf_panel") ? std::vector<std::string>{"lookup_var [18]"}
                                                                  : std::vector<std::string>{});
        // Nothing at all is called while serving pre-install.
        EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INSTALL), std::vector<std::string>{});
        host.stop();
        // After stopping, no switch has ever been published by name, and the only sound call
        // allowed is TerminateSounds.
        EXPECT_TRUE(host.records<sim::NamedRecord>().empty());
        for (const sim::SoundRecord& sound : host.records<sim::SoundRecord>())
            EXPECT_EQ(sound.call, "TerminateSounds");
    }
}

}  // namespace
