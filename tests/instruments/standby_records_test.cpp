// What the four standby gauges declare to the host: their element chains,
// the inputs and ranges of each element, a mouse list with no child area,
// and the plain standard frame (no tokens of their own, no names, no key
// events, no sounds but the release).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/instruments/standby_gauge.h"

namespace {

using namespace standby_test;

// One element as a gauge must declare it: its kind, resource id, position and the ids of the
// tokens it reads, listed in the order tokens_of returns them (x then y for a moving image, three
// ids for a string).
struct ElementRow {
    ENUM kind;
    ID bitmap;
    PIXPOINT position;
    std::vector<ID> tokens;  // x and y, or the one source
};

// A gauge's expected declarations; a tooltip of nullopt means the mouse list holds no user rect
// and the host reports no tooltip for it.
struct GaugeRow {
    const char* gauge;
    std::optional<std::string> tooltip;
    std::vector<ElementRow> elements;
};

// Lets assertion messages and SCOPED_TRACE name a row by its gauge alone.
std::ostream& operator<<(std::ostream& out, const GaugeRow& g)
{
    return out << g.gauge;
}

// Rows list elements root first. The compass tape reads 81 on x and 0 on y, the g-meter column 0
// on x and 351 on y, so each moves along one axis only.
const GaugeRow gauges[] = {
    {"standby_compass", "Magnetic Compass",
     {{ELEMENT_TYPE_STATIC_IMAGE, 0x100, {0, 0}, {}}, {ELEMENT_TYPE_MOVING_IMAGE, 0x1200, {0, 0}, {81, 0}}}},
    {"g_meter", "G-Meter",
     {{ELEMENT_TYPE_STATIC_IMAGE, 0x100, {0, 0}, {}}, {ELEMENT_TYPE_MOVING_IMAGE, 0x1200, {15, 9}, {0, 351}}}},
    {"outside_air_temperature", "Outside Air Temperature",
     {{ELEMENT_TYPE_STATIC_IMAGE, 0x1600, {0, 0}, {}},
      {ELEMENT_TYPE_NEEDLE, 0x1100, {104, 110}, {341}},
      {ELEMENT_TYPE_STRING, -1, {78, 30}, {0, 0, 0}}}},
    {"marker_lights", std::nullopt,
     {{ELEMENT_TYPE_STATIC_IMAGE, 0x1200, {0, 0}, {}}, {ELEMENT_TYPE_ICON, 0x1400, {0, 0}, {354}}}},
};

// Casts the header to its full record by element_type, so the type field must be right. Kinds not
// listed, static images among them, give an empty list, which matches the table's {} rows.
std::vector<ID> tokens_of(const ELEMENT_HEADER* e)
{
    switch (e->element_type) {
    case ELEMENT_TYPE_MOVING_IMAGE: {
        auto* image = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e);
        return {image->source_var_x.id, image->source_var_y.id};
    }
    case ELEMENT_TYPE_NEEDLE: return {reinterpret_cast<const ELEMENT_NEEDLE*>(e)->source_var.id};
    case ELEMENT_TYPE_ICON: return {reinterpret_cast<const ELEMENT_ICON*>(e)->source_var.id};
    case ELEMENT_TYPE_STRING: {
        auto* string = reinterpret_cast<const ELEMENT_STRING*>(e);
        return {string->source_var[0].id, string->source_var[1].id, string->source_var[2].id};
    }
    default: return {};
    }
}

TEST(StandbyRecords, EachTreeIsAChainOfItsElementsWithNoFailureEntries)
{
    for (const GaugeRow& g : gauges) {
        // A fresh host for each gauge, so no loaded module or record carries over from the gauge
        // before.
        sim::Host host(test::deliverables());
        const auto& elements = host.load(g.gauge).tree.elements();
        ASSERT_EQ(elements.size(), g.elements.size()) << g;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            SCOPED_TRACE(testing::Message() << g << " element " << i);
            const ELEMENT_HEADER* e = elements[i].element;
            const ElementRow& row = g.elements[i];
            // Each element's parent is the one before it, and the root's is -1, so the tree is a
            // single chain with no siblings.
            EXPECT_EQ(elements[i].parent, int(i) - 1);
            EXPECT_EQ(e->element_type, row.kind);
            EXPECT_EQ(e->resource_id, row.bitmap);
            EXPECT_EQ(e->position.x, row.position.x);
            EXPECT_EQ(e->position.y, row.position.y);
            // The declared flags only; the inputs test shows the callbacks adding 0x4 while the
            // gauge runs.
            EXPECT_EQ(e->image_flags, 0x83u);
            EXPECT_EQ(tokens_of(e), row.tokens);
            // The failure list must exist and end at its first entry, which has key and action 0.
            ASSERT_NE(e->failure_systems, nullptr);
            EXPECT_EQ(e->failure_systems[0].key, 0u);
            EXPECT_EQ(e->failure_systems[0].action, 0u);
        }
    }
}

// Where the host stops each moving image: the compass tape from 359 down
// to 0 across, the g-meter column from -500 to 2000 upwards.
TEST(StandbyRecords, MovingImagesKeepTheirRangesAsDeclared)
{
    // The compass range runs backwards, min_x 359 and max_x 0, so the tape moves the other way as
    // the heading rises.
    const struct {
        const char* gauge;
        double min_x, max_x, min_y, max_y;
    } cases[] = {
        {"standby_compass", 359, 0, 0, 0},
        {"g_meter", 0, 0, -500, 2000},
    };
    for (const auto& c : cases) {
        sim::Host host(test::deliverables());
        // Element 1 is the moving image in both gauges, as the table's rows show.
        auto* image = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(host.load(c.gauge).tree.elements()[1].element);
        EXPECT_EQ(image->min_x, c.min_x) << c.gauge;
        EXPECT_EQ(image->max_x, c.max_x) << c.gauge;
        EXPECT_EQ(image->min_y, c.min_y) << c.gauge;
        EXPECT_EQ(image->max_y, c.max_y) << c.gauge;
    }
}

TEST(StandbyRecords, MouseListIsTheParentWithItsTooltipAndNoArea)
{
    for (const GaugeRow& g : gauges) {
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(g.gauge);
        std::vector<ENUM> kinds;
        // Walks the list until MOUSE_RECT_EOL, so the list must carry that terminator.
        for (const MOUSERECT* r = gauge.header().mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
            kinds.push_back(r->rect_type);
            EXPECT_EQ(r->cursor, ENUM(CURSOR_NONE)) << g;
            EXPECT_EQ(r->mouse_flags, 0u) << g;
        }
        // For example, marker_lights has no tooltip, so its list is just PARENT then END_PARENT;
        // the others have a USER rect between the two.
        std::vector<ENUM> expected = {MOUSE_RECT_PARENT, MOUSE_RECT_END_PARENT};
        if (g.tooltip)
            expected.insert(expected.begin() + 1, MOUSE_RECT_USER);
        EXPECT_EQ(kinds, expected) << g;
        EXPECT_EQ(sim::Host::tooltip(gauge), g.tooltip) << g;
        EXPECT_STREQ(gauge.header().gauge_name, g.gauge);
    }
}

// The services a gauge sees in its life, with the operations each calls.
TEST(StandbyRecords, StandardFrameWithNothingOfItsOwn)
{
    // Calls made during PRE_UPDATE: the sound module and its three functions looked up, with
    // nothing played.
    const std::vector<std::string> refresh = {
        R"(GetModuleHandleA ["GaugeSound",true])",
        R"(GetProcAddress ["GaugePlaySound",true])",
        R"(GetProcAddress ["GaugeStopSound",true])",
        R"(GetProcAddress ["TerminateSounds",true])",
    };
    // PRE_KILL repeats that lookup, then stops the sounds and frees the library.
    std::vector<std::string> release = refresh;
    release.push_back("sound TerminateSounds");
    release.push_back(R"(FreeLibrary ["gaugesound",true])");
    release.push_back(R"(library_unloaded ["gaugesound"])");

    for (const GaugeRow& g : gauges) {
        SCOPED_TRACE(g.gauge);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(g.gauge);
        EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_INSTALL), std::vector<std::string>{});
        // Run so the services come in their life order; its calls are not compared.
        test::service_calls(host, gauge, PANEL_SERVICE_PRE_INITIALIZE);
        EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_UPDATE), refresh);
        EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_DRAW), std::vector<std::string>{});
        EXPECT_EQ(test::service_calls(host, gauge, PANEL_SERVICE_PRE_KILL), release);
        // After every service has run, the gauge has sent no key events and made no named records.
        EXPECT_TRUE(host.records<sim::KeyEventRecord>().empty());
        EXPECT_TRUE(host.records<sim::NamedRecord>().empty());
    }
}

}  // namespace
