// What the readout windows and the course selector show: the token value
// narrowed to single precision and formatted, in the element records the
// host draws from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/support.h"

namespace {

// One readout check: after the token is set to value, element 1 of gauge must show text.
struct TextCase {
    const char* gauge;
    std::uint32_t token;
    double value;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.gauge << " with token " << c.token << " at " << c.value;
}

// Builds course selector texts, which are right-aligned in 300 characters: 299 blanks precede "5"
// and 297 precede "359".
std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// Headings show three digits and round halves up: 0.5 gives 001 and 2.5 gives 003. Altitude pads
// to four digits, but 35000 spills to five. Vertical speed spends one of its four places on a sign
// and keeps "-" even when -0.3 rounds to zero.
const TextCase text_cases[] = {
    {"heading_window", 107, 5, "005"},
    {"heading_window", 107, 359.6, "360"},
    {"heading_window", 107, 0, "000"},
    {"heading_window", 107, 0.5, "001"},
    {"heading_window", 107, 2.5, "003"},
    {"heading_window", 107, 0.49999999, "001"},  // 0.5 once narrowed
    {"altitude_window", 109, 500, "0500"},
    {"altitude_window", 109, 35000, "35000"},
    {"vertical_speed_window", 120, -50, "-050"},
    {"vertical_speed_window", 120, -1500, "-1500"},
    {"vertical_speed_window", 120, 0, "0000"},
    {"vertical_speed_window", 120, -0.3, "-000"},
    {"vertical_speed_window", 120, -0.5, "-001"},
    {"speed_window", 116, 99.5, "100"},
    {"speed_window", 116, 250.4, "250"},
    {"course_window", 854, 5, "005"},
    {"course_window", 854, 359, "359"},
    {"course_selector", 854, 5, blanks(299) + "5"},
    {"course_selector", 854, 359, blanks(297) + "359"},
};

// The eight gauges are loaded together; the two knobs draw no text but stay on the panel.
const char* const all_gauges[] = {"heading_window", "altitude_window", "vertical_speed_window", "speed_window",
                                  "course_window", "heading_selector", "altitude_selector", "course_selector"};

// The latest record of one element of one gauge.
std::optional<sim::ElementRecord> latest(const sim::Host& host, const std::string& gauge, int index)
{
    std::optional<sim::ElementRecord> found;
    // Records are walked first to last and each match overwrites the one before. The result is
    // therefore the newest match, or nullopt if that element was never drawn.
    for (const sim::ElementRecord& record : host.records<sim::ElementRecord>())
        if (record.gauge == gauge && record.index == index)
            found = record;
    return found;
}

// All eight on one panel, so a window reading another's token shows it.
TEST(ReadoutTexts, EachShowsItsOwnTokenInItsFormat)
{
    sim::Host host(test::deliverables());
    for (const char* gauge : all_gauges)
        host.load(gauge);
    host.start();
    // Tokens carry over between rows, and only the row's own gauge is checked after each cycle.
    for (const TextCase& c : text_cases) {
        host.set_token(c.token, c.value);
        host.run_cycle();
        // Element 1 is the text element, the root's only child.
        auto text = latest(host, c.gauge, 1);
        ASSERT_TRUE(text) << c;
        EXPECT_EQ(text->kind, "string") << c;
        EXPECT_EQ(text->text, c.text) << c;
        EXPECT_FALSE(text->hidden) << c;
    }
}

// The windows mark their text shown; the course selector leaves its flags.
TEST(ReadoutTexts, WindowsSetTheShownBitAndTheCourseSelectorDoesNot)
{
    // The background flags differ from gauge to gauge. The five windows' text flags are 0x83 with
    // the 0x4 bit added, while the course selector's stay 0x83.
    const struct {
        const char* gauge;
        FLAGS background;
        FLAGS text;
    } cases[] = {
        {"heading_window", 0x4083, 0x87},  {"altitude_window", 0x4083, 0x87}, {"vertical_speed_window", 0x4083, 0x87},
        {"speed_window", 0x83, 0x87},      {"course_window", 0x83, 0x87},     {"course_selector", 0x83, 0x83},
    };
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        host.load(c.gauge);
        host.start();
        host.run_cycles(2);
        auto background = latest(host, c.gauge, 0);
        auto text = latest(host, c.gauge, 1);
        ASSERT_TRUE(background && text) << c.gauge;
        EXPECT_EQ(background->flags, c.background) << c.gauge;
        EXPECT_EQ(text->flags, c.text) << c.gauge;
    }
}

// The string records the host draws the text from.
TEST(ReadoutTexts, TextElementsCarryTheirBoxFontAndToken)
{
    // The element tree is read straight from the loaded header, with no update. It must be a
    // static-image root with exactly one child, a string element.
    const struct {
        const char* gauge;
        ID background_bitmap;
        PIXPOINT position;
        PIXPOINT box;
        ID token;
        const char* font;
        SINT32 weight;
    } cases[] = {
        {"heading_window", 0x100, {0, 0}, {43, 13}, 107, "Times New Roman", 600},
        {"altitude_window", 0x1200, {0, 0}, {43, 13}, 109, "Times New Roman", 600},
        {"vertical_speed_window", 0x100, {0, 0}, {43, 13}, 120, "Times New Roman", 600},
        {"speed_window", 0x1100, {0, 0}, {75, 16}, 116, "Times New Roman", 600},
        {"course_window", 0x100, {2, 2}, {40, 13}, 854, "Times New Roman", 600},
        {"course_selector", 0x100, {0, 0}, {42, 10}, 854, "Courier New", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gauge);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        ELEMENT_HEADER* root = *gauge.header().elements_list;
        EXPECT_EQ(root->element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(root->resource_id, c.background_bitmap);
        ASSERT_NE(root->next_element, nullptr);
        // Slot 1 of the root's child list being null means the root has exactly one child.
        ASSERT_EQ(root->next_element[1], nullptr);
        // The type check on the next line confirms this cast.
        auto* text = reinterpret_cast<ELEMENT_STRING*>(root->next_element[0]);
        ASSERT_EQ(text->header.element_type, ELEMENT_TYPE_STRING);
        EXPECT_EQ(text->header.next_element, nullptr);
        EXPECT_EQ(text->header.resource_id, -1);
        EXPECT_EQ(text->header.position.x, c.position.x);
        EXPECT_EQ(text->header.position.y, c.position.y);
        EXPECT_EQ(text->img_size.x, c.box.x);
        EXPECT_EQ(text->img_size.y, c.box.y);
        // Only the first of the three source slots names a token; the other two are 0.
        EXPECT_EQ(text->source_var[0].id, c.token);
        EXPECT_EQ(text->source_var[1].id, 0);
        EXPECT_EQ(text->source_var[2].id, 0);
        // Only the course selector uses Courier New at weight 100; the windows use Times New Roman
        // at 600.
        EXPECT_STREQ(text->font_name, c.font);
        EXPECT_EQ(text->font_weight, c.weight);
        EXPECT_EQ(text->font_charset, DEFAULT_CHARSET);
        EXPECT_EQ(text->fg_color, 0x00FFFFFFu);
        EXPECT_EQ(text->bg_color, 0u);
        EXPECT_EQ(text->hilite_color, 0u);
        EXPECT_EQ(text->draw_text_flags, 0u);
        EXPECT_EQ(text->max_string_length, 0x4240);
    }
}

TEST(ReadoutTexts, SelectorKnobsAreABareBitmap)
{
    for (const char* gauge_name : {"heading_selector", "altitude_selector"}) {
        sim::Host host(test::deliverables());
        // Each knob's tree is one root bitmap with flags 0x83 and no children.
        ELEMENT_HEADER* root = *host.load(gauge_name).header().elements_list;
        EXPECT_EQ(root->resource_id, 0x100) << gauge_name;
        EXPECT_EQ(root->image_flags, 0x83) << gauge_name;
        EXPECT_EQ(root->next_element, nullptr) << gauge_name;
    }
}

// Left 22 columns very dark violet, right 19 black (transparent).
TEST(ReadoutTexts, SetWindowsShareTheVioletAndBlackPicture)
{
    // Rgb{16, 0, 24} for the left part; the comparison takes Rgb{} as the black.
    const sim::Rgb violet{16, 0, 24};
    const struct {
        const char* gauge;
        std::uint32_t bitmap;
    } cases[] = {{"heading_window", 0x100}, {"altitude_window", 0x1200}, {"vertical_speed_window", 0x100}};
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        const sim::ModuleBitmap* bitmap = host.load(c.gauge).resources.find(c.bitmap);
        ASSERT_NE(bitmap, nullptr) << c.gauge;
        // 41 by 12 pixels: 22 violet columns plus 19 black ones make the 41.
        ASSERT_EQ(bitmap->width, 41);
        ASSERT_EQ(bitmap->height, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 41; ++x)
                ASSERT_EQ(bitmap->pixels[y * 41 + x], x < 22 ? violet : sim::Rgb{})
                    << c.gauge << " pixel " << x << "," << y;
    }
}

}  // namespace
