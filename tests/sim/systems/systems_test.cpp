// The systems model: each key event's effect on the tokens, from a table of
// cases; travel over time; unknown events; the documented table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "sim/base/host_names.h"
#include "sim/host/token_store.h"
#include "sim/systems/key_rules.h"
#include "sim/systems/systems.h"

namespace {

using Tokens = std::map<std::uint32_t, double>;

// Scans KEY_EVENT_NAMES for the name; a name not there records a failure and returns 0, so the
// remaining cases still run.
std::uint32_t key(std::string_view name)
{
    for (const HostName& event : KEY_EVENT_NAMES)
        if (name == event.name)
            return event.id;
    ADD_FAILURE() << "no key event " << name;
    return 0;
}

// A token store, the systems model and a record of the last value written to each token id by
// step; several writes to one id leave only the last in written.
struct Model {
    sim::TokenStore tokens;
    sim::Systems systems;
    Tokens written;

    // Given values go straight into the store rather than through step's writer, so written starts
    // empty and holds only what the model writes.
    explicit Model(const Tokens& given)
    {
        for (auto [id, value] : given)
            tokens.set(id, value);
    }
    std::vector<sim::SystemsNote> step()
    {
        // The writer updates the store as well as written, so a value written in one step is what
        // the next step reads.
        return systems.step([&](std::uint32_t id) { return tokens.get(id); }, [&](std::uint32_t id, double value) {
            tokens.set(id, value);
            written[id] = value;
        });
    }
};

TEST(Systems, EachKeyEventChangesItsTokensOnTheNextStep)
{
    // Each row queues one key event on tokens seeded as given and compares every write of the
    // following step; the wrap rows show the ranges, e.g. HEADING_BUG_INC takes 359 to 0 and
    // AP_ALT_VAR_INC stops at 50000, and GEAR_UP moves each leg by 16384 / 108 in its first step.
    const struct {
        const char* key;
        Tokens given, expected;  // expected: every token written, and its value
    } cases[] = {
        {"AP_MASTER", {{103, 0}}, {{103, 1}}},
        {"AP_MASTER", {{103, 1}, {106, 1}, {108, 1}}, {{103, 0}}},  // modes stay
        {"AUTOPILOT_OFF", {{103, 1}, {112, 1}}, {{103, 0}}},
        {"AUTOPILOT_OFF", {{103, 0}}, {{103, 0}}},
        {"AP_PANEL_HEADING_HOLD", {}, {{106, 1}}},
        {"AP_NAV1_HOLD", {{105, 1}}, {{105, 0}}},
        {"AP_APR_HOLD", {}, {{112, 1}}},
        {"AP_PANEL_ALTITUDE_HOLD", {}, {{108, 1}}},
        {"AP_PANEL_SPEED_HOLD", {{115, 1}}, {{115, 0}}},
        {"AP_AIRSPEED_OFF", {{115, 1}}, {{115, 0}}},
        {"TOGGLE_FLIGHT_DIRECTOR", {}, {{792, 1}}},
        {"AUTO_THROTTLE_ARM", {{123, 1}}, {{123, 0}}},
        {"AUTO_THROTTLE_TO_GA", {}, {{124, 1}}},
        {"HEADING_BUG_INC", {{107, 359}}, {{107, 0}}},
        {"HEADING_BUG_DEC", {{107, 0}}, {{107, 359}}},
        {"HEADING_BUG_INC", {{107, 90}}, {{107, 91}}},
        {"VOR1_OBI_INC", {{854, 359}}, {{854, 0}}},
        {"VOR1_OBI_DEC", {{854, 0}}, {{854, 359}}},
        {"AP_ALT_VAR_INC", {{109, 49950}}, {{109, 50000}}},
        {"AP_ALT_VAR_DEC", {{109, 50}}, {{109, 0}}},
        {"AP_ALT_VAR_INC", {{109, 3000}}, {{109, 3100}}},
        {"AP_VS_VAR_DEC", {{120, -8000}}, {{120, -8000}}},
        {"AP_VS_VAR_INC", {{120, -100}}, {{120, 0}}},
        {"AP_SPD_VAR_INC", {{116, 400}}, {{116, 400}}},
        {"AP_SPD_VAR_DEC", {{116, 140}}, {{116, 139}}},
        {"DECISION_HEIGHT_INC", {{615, 200}}, {{615, 210}}},
        {"DECISION_HEIGHT_DEC", {{615, 5}}, {{615, 0}}},
        {"COM_RADIO_WHOLE_INC", {{23, 0x3650}}, {{23, 0x1850}}},  // 136.50 -> 118.50
        {"COM_RADIO_WHOLE_DEC", {{23, 0x1800}}, {{23, 0x3600}}},
        {"COM_RADIO_FRACT_INC", {{23, 0x2100}}, {{23, 0x2102}}},  // 121.00 -> 121.02(5)
        {"COM_RADIO_FRACT_INC", {{23, 0x2172}}, {{23, 0x2175}}},
        {"COM_RADIO_FRACT_INC", {{23, 0x2197}}, {{23, 0x2100}}},  // no carry into the MHz
        {"COM_RADIO_FRACT_DEC", {{23, 0x2100}}, {{23, 0x2197}}},
        {"NAV1_RADIO_WHOLE_INC", {{24, 0x1795}}, {{24, 0x0895}}},  // 117.95 -> 108.95
        {"NAV1_RADIO_WHOLE_DEC", {{24, 0x0800}}, {{24, 0x1700}}},
        {"NAV1_RADIO_FRACT_INC", {{24, 0x1095}}, {{24, 0x1000}}},
        {"NAV1_RADIO_FRACT_DEC", {{24, 0x1000}}, {{24, 0x1095}}},
        {"NAV2_RADIO_FRACT_INC", {{27, 0x1320}}, {{27, 0x1325}}},
        {"NAV2_RADIO_WHOLE_DEC", {{27, 0x1320}}, {{27, 0x1220}}},
        {"ADF_100_INC", {{16, 0x345}, {18, 0x005}}, {{16, 0x445}, {18, 0x005}}},
        {"ADF_100_INC", {{16, 0x745}, {18, 0x105}}, {{16, 0x145}, {18, 0x005}}},  // 1745 -> 145
        {"ADF_100_INC", {{16, 0x945}}, {{16, 0x045}, {18, 0x100}}},  // 945 -> 1045
        {"ADF_100_DEC", {{16, 0x145}}, {{16, 0x745}, {18, 0x100}}},  // 145 -> 1745
        {"ADF_10_INC", {{16, 0x395}}, {{16, 0x305}}},
        {"ADF_10_DEC", {{16, 0x305}}, {{16, 0x395}}},
        {"ADF_1_INC", {{16, 0x399}}, {{16, 0x390}}},
        {"ADF_1_DEC", {{16, 0x390}}, {{16, 0x399}}},
        {"GEAR_UP", {{331, 1}, {332, 16384}, {333, 16384}, {334, 16384}},
         {{331, 0}, {332, 16384 - 16384 / 108.0}, {333, 16384 - 16384 / 108.0}, {334, 16384 - 16384 / 108.0}}},
        {"PARKING_BRAKES", {{323, 1}}, {{323, 0}}},
        {"TOGGLE_MASTER_BATTERY", {}, {{364, 1}}},
        {"TOGGLE_STARTER1", {}, {{563, 1}}},
        {"TOGGLE_STARTER2", {{573, 1}}, {{573, 0}}},
        {"TOGGLE_FUEL_VALVE_ENG1", {}, {{895, 1}}},
        {"TOGGLE_FUEL_VALVE_ENG2", {{896, 1}}, {{896, 0}}},
        {"THROTTLE_CUT", {{128, 12000}, {163, 11000}}, {{128, 0}, {163, 0}}},
        {"SPOILERS_ON", {}, {{325, 16384}, {326, 16384}, {327, 16384}}},
        {"PANEL_3", {{103, 1}}, {}},
        {"PANEL_5", {}, {}},
        {"PANEL_6", {}, {}},
    };
    // Each row gets a fresh model, so no token value or queued event carries from one row to the
    // next.
    for (const auto& c : cases) {
        Model model(c.given);
        model.systems.key_event(key(c.key));
        // key_event only queues the event; the model changes tokens only inside step.
        EXPECT_TRUE(model.written.empty()) << c.key << ": nothing before the step";
        model.step();
        // Map equality also fails on any extra token written, so rows such as PANEL_3 prove that
        // nothing at all is written.
        EXPECT_EQ(model.written, c.expected) << c.key;
    }
}

// The first loop proves every event id has a rule; with the counts equal as well, no id can have
// two rows.
TEST(Systems, EveryKeyEventThePanelSendsHasOneRow)
{
    for (const HostName& event : KEY_EVENT_NAMES)
        EXPECT_NE(sim::find_key_rule(event.id), nullptr) << event.name;
    EXPECT_EQ(sim::key_rules().size(), std::size(KEY_EVENT_NAMES)) << "a key event has two rows";
}

TEST(Systems, CrewCallsAndUnknownEventsAreNotedAndChangeNothing)
{
    Model model(Tokens{{103, 1}});
    model.systems.key_event(key("PANEL_6"));
    // An id that is not in KEY_EVENT_NAMES.
    model.systems.key_event(0x10999);
    model.systems.key_event(key("AP_MASTER"));
    const auto notes = model.step();
    // Only PANEL_6 and the unknown id produce notes; AP_MASTER is an ordinary rule and adds none,
    // while its write still happens.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].name, "PANEL_6");
    EXPECT_NE(notes[0].note.find("pushback"), std::string::npos);
    EXPECT_EQ(notes[1].key, 0x10999u);
    // An unknown id has no name, so the note carries an empty one.
    EXPECT_EQ(notes[1].name, "");
    EXPECT_NE(notes[1].note.find("unknown"), std::string::npos);
    EXPECT_EQ(model.written, (Tokens{{103, 0}}));
}

// A token holding no integer (huge, negative huge, NaN or infinite) must tune exactly as a model
// with no tokens set, which is the reference run here.
TEST(Systems, AFrequencyNoIntegerHoldsTunesAsIfItWereZero)
{
    for (const char* name : {"COM_RADIO_WHOLE_INC", "NAV1_RADIO_FRACT_DEC", "ADF_100_INC", "ADF_1_DEC"}) {
        const sim::KeyRule* rule = sim::find_key_rule(key(name));
        ASSERT_NE(rule, nullptr) << name;
        Model from_zero(Tokens{});
        from_zero.systems.key_event(key(name));
        from_zero.step();
        for (const double hostile : {1e19, -1e300, std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity()}) {
            Tokens given{{rule->token, hostile}};
            // The second token is seeded only for rules that name one.
            if (rule->token2)
                given[rule->token2] = hostile;
            Model model(given);
            model.systems.key_event(key(name));
            model.step();
            EXPECT_EQ(model.written, from_zero.written) << name << " from " << hostile;
        }
    }
}

// From heading 10 the events give 10 + 1 + 1 - 1 = 11, and two AP_MASTER toggles bring token 103
// back to 0, which holds only if all five act in order in one step.
TEST(Systems, EventsOfOneCycleActInOrder)
{
    Model model(Tokens{{107, 10}});
    for (const char* name : {"HEADING_BUG_INC", "HEADING_BUG_INC", "HEADING_BUG_DEC", "AP_MASTER", "AP_MASTER"})
        model.systems.key_event(key(name));
    model.step();
    EXPECT_EQ(model.tokens.get(107), 11);
    EXPECT_EQ(model.tokens.get(103), 0);
    // The second step must write nothing, which shows step empties the queue.
    model.written.clear();
    model.step();
    EXPECT_TRUE(model.written.empty()) << "each event acts once";
}

TEST(Systems, GearLegsTravelInAboutSixSecondsAndStopExactlyAtTheirEnd)
{
    Model model(Tokens{{331, 1}, {332, 16384}, {333, 16384}, {334, 16384}});
    model.systems.key_event(key("GEAR_UP"));
    // Each step moves a leg by 16384 / 108, so the leg reaches 0 after 108 cycles; the 1000 limit
    // ends the loop if it never does.
    int cycles = 0;
    do {
        model.step();
        ++cycles;
    } while (model.tokens.get(332) != 0 && cycles < 1000);
    EXPECT_EQ(cycles, 108);  // 6 s of 18 cycles
    for (std::uint32_t leg : {332u, 333u, 334u})
        EXPECT_EQ(model.tokens.get(leg), 0) << leg;
    model.written.clear();
    model.step();
    EXPECT_TRUE(model.written.empty()) << "the legs rest once up";

    // Reversed halfway, they travel back from where they are.
    model.systems.key_event(key("GEAR_DOWN"));
    // 54 cycles are half of a full 108-cycle travel, so the leg should stand near the middle,
    // 8192.
    for (int i = 0; i < 54; ++i)
        model.step();
    EXPECT_GT(model.tokens.get(333), 8000);
    EXPECT_LT(model.tokens.get(333), 8400);
    model.systems.key_event(key("GEAR_UP"));
    // From the middle a leg needs about 54 cycles to come back up; 60 leaves room for it to stop
    // at 0.
    for (int i = 0; i < 60; ++i)
        model.step();
    EXPECT_EQ(model.tokens.get(331), 0);
    EXPECT_EQ(model.tokens.get(333), 0);
}

TEST(Systems, StarterLetsGoOnceItsEngineTurnsFastEnough)
{
    // Token 646 at 60 is what keeps starter 2 from engaging in this test; token 627 at 20 lets
    // starter 1 engage.
    Model model(Tokens{{627, 20}, {646, 60}});
    model.systems.key_event(key("TOGGLE_STARTER1"));
    model.systems.key_event(key("TOGGLE_STARTER2"));
    model.step();
    EXPECT_EQ(model.tokens.get(563), 1);
    EXPECT_EQ(model.tokens.get(573), 0);  // engine 2 already runs
    // At exactly 50 the starter stays engaged and at 50.5 it lets go, so the cut-out is a strict
    // "above 50".
    model.tokens.set(627, 50);
    model.step();
    EXPECT_EQ(model.tokens.get(563), 1) << "50 % is not past the cut-out";
    model.tokens.set(627, 50.5);
    model.step();
    EXPECT_EQ(model.tokens.get(563), 0);
}

TEST(Systems, DocsCarryTheTableAsTheModelHasIt)
{
    // The document may hold other text around the table; only the generated markdown must appear
    // in it unchanged.
    std::ifstream doc(PANEL_SYSTEMS_DOC);
    std::stringstream text;
    text << doc.rdbuf();
    EXPECT_NE(text.str().find(sim::key_rules_markdown()), std::string::npos)
        << "docs/systems.md should hold this table:\n" << sim::key_rules_markdown();
}

}  // namespace
