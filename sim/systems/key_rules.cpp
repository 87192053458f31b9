/*
 * Holds the host's key-event rules as one constexpr table. Each row is built by a helper that
 * fills only the KeyRule fields its action reads and takes the row's name from key_event_name.
 * Lookups scan the table for the first row with a matching key. The Markdown table prints the rows
 * in table order, then a catch-all row for keys with no rule.
 */
#include "sim/systems/key_rules.h"

#include <algorithm>

#include "host/tokens.h"
#include "sim/base/host_names.h"
#include "sim/base/text.h"

namespace sim {

namespace {

using enum KeyAction;

// Row builders, so each row reads as what it does. Rows name key events
// and tokens by their host names; a row's name is its key event's host name.
constexpr std::uint32_t id(TOKEN_VARIABLE token) { return (std::uint32_t)token; }

// A toggle needs only its token; step, range and the extra tokens stay 0.
constexpr KeyRule toggles(KEY_EVENT_ID key, TOKEN_VARIABLE token, std::string_view effect)
{
    return {.key = key, .name = key_event_name(key), .action = toggle, .token = id(token), .effect = effect};
}
// The tokens a row sets together: the first, then up to two more.
struct SetTokens {
    // Tokens left unnamed are value-initialized, so id() turns them into 0, which apply_key_event
    // skips when writing; {AUTOPILOT_ACTIVE} therefore writes a single token.
    TOKEN_VARIABLE token, token2{}, token3{};
};
constexpr KeyRule sets(KEY_EVENT_ID key, double value, SetTokens tokens, std::string_view effect)
{
    // The value to set travels in step, the field the set action writes back out as the value.
    return {.key = key, .name = key_event_name(key), .action = set, .token = id(tokens.token), .step = value,
            .token2 = id(tokens.token2), .token3 = id(tokens.token3), .effect = effect};
}
// For step_wrap, high is where the value wraps round and is never written: with low 0 and high
// 360, 359 + 1 becomes 0. For step_clamp both ends can be reached.
constexpr KeyRule steps(KeyAction action, KEY_EVENT_ID key, TOKEN_VARIABLE token, double step, double low,
                        double high, std::string_view effect)
{
    return {.key = key, .name = key_event_name(key), .action = action, .token = id(token), .step = step, .low = low,
            .high = high, .effect = effect};
}
// No range is given here because each of these actions fixes its own band; for gear, the step is
// the handle value itself, 0 or 1.
constexpr KeyRule tunes(KeyAction action, KEY_EVENT_ID key, TOKEN_VARIABLE token, double step,
                        std::string_view effect)
{
    return {.key = key, .name = key_event_name(key), .action = action, .token = id(token), .step = step,
            .effect = effect};
}
// The ADF's 100 kHz digit, which carries into the extended token's thousands.
constexpr KeyRule tunes_hundreds(KEY_EVENT_ID key, double step, std::string_view effect)
{
    // The step is in kHz, ±100; apply_key_event divides it by 100 to move the combined
    // thousands-and-hundreds count by one.
    return {.key = key, .name = key_event_name(key), .action = adf_hundreds, .token = id(ADF_FREQUENCY), .step = step,
            .token2 = id(ADF_EXTENDED_FREQUENCY), .effect = effect};
}
constexpr KeyRule crew(KEY_EVENT_ID key, std::string_view effect)
{
    // No token: a crew call writes nothing and only returns its name and effect as a note.
    return {.key = key, .name = key_event_name(key), .action = crew_call, .effect = effect};
}

// Row order matters in two places: find_key_rule returns the first row for a key, so a repeated
// key would hide its later rows, and the documented table lists rows in this order. Each effect
// string is printed as it stands into that table, so it must fit on one Markdown row.
constexpr KeyRule RULES[] = {
    toggles(AP_MASTER, AUTOPILOT_ACTIVE, "103 toggles; the mode tokens keep their values either way"),
    sets(AUTOPILOT_OFF, 0, {AUTOPILOT_ACTIVE}, "103 := 0; the mode tokens keep their values"),
    toggles(AP_PANEL_HEADING_HOLD, AUTOPILOT_HEADING_LOCK, "106 toggles"),
    toggles(AP_NAV1_HOLD, AUTOPILOT_NAV1_LOCK, "105 toggles"),
    toggles(AP_APR_HOLD, AUTOPILOT_APROACH_HOLD, "112 toggles"),
    toggles(AP_PANEL_ALTITUDE_HOLD, AUTOPILOT_ALTITUDE_LOCK, "108 toggles"),
    toggles(AP_PANEL_SPEED_HOLD, AUTOPILOT_AIRSPEED_HOLD, "115 toggles"),
    sets(AP_AIRSPEED_OFF, 0, {AUTOPILOT_AIRSPEED_HOLD}, "115 := 0"),
    toggles(TOGGLE_FLIGHT_DIRECTOR, FLIGHT_DIRECTOR_ACTIVE, "792 toggles"),
    toggles(AUTO_THROTTLE_ARM, AUTOPILOT_AUTO_THROTTLE_ARM, "123 toggles"),
    toggles(AUTO_THROTTLE_TO_GA, AUTOPILOT_TAKEOFF_POWER_ACTIVE, "124 toggles"),
    steps(step_wrap, HEADING_BUG_INC, AUTOPILOT_HEADING_LOCK_DIR, 1, 0, 360, "107 + 1 degree, 359 wraps to 0"),
    steps(step_wrap, HEADING_BUG_DEC, AUTOPILOT_HEADING_LOCK_DIR, -1, 0, 360, "107 − 1 degree, 0 wraps to 359"),
    steps(step_wrap, VOR1_OBI_INC, HSI_OBI_NEEDLE, 1, 0, 360, "854 + 1 degree, 359 wraps to 0"),
    steps(step_wrap, VOR1_OBI_DEC, HSI_OBI_NEEDLE, -1, 0, 360, "854 − 1 degree, 0 wraps to 359"),
    steps(step_clamp, AP_ALT_VAR_INC, AUTOPILOT_ALTITUDE_LOCK_VAR, 100, 0, 50000, "109 + 100 ft, at most 50,000 (feet, as the window shows it)"),
    steps(step_clamp, AP_ALT_VAR_DEC, AUTOPILOT_ALTITUDE_LOCK_VAR, -100, 0, 50000, "109 − 100 ft, at least 0"),
    steps(step_clamp, AP_VS_VAR_INC, AUTOPILOT_VERTICAL_HOLD_VAR, 100, -8000, 8000, "120 + 100 ft/min, at most 8,000"),
    steps(step_clamp, AP_VS_VAR_DEC, AUTOPILOT_VERTICAL_HOLD_VAR, -100, -8000, 8000, "120 − 100 ft/min, at least −8,000"),
    steps(step_clamp, AP_SPD_VAR_INC, AUTOPILOT_AIRSPEED_HOLD_VAR, 1, 0, 400, "116 + 1 kt, at most 400"),
    steps(step_clamp, AP_SPD_VAR_DEC, AUTOPILOT_AIRSPEED_HOLD_VAR, -1, 0, 400, "116 − 1 kt, at least 0"),
    steps(step_clamp, DECISION_HEIGHT_INC, DECISION_HEIGHT, 10, 0, 2500, "615 + 10 ft, at most 2,500 (the radio altimeter's scale)"),
    steps(step_clamp, DECISION_HEIGHT_DEC, DECISION_HEIGHT, -10, 0, 2500, "615 − 10 ft, at least 0"),
    tunes(com_whole, COM_RADIO_WHOLE_INC, COM_FREQUENCY, 1, "23 (BCD) + 1 MHz, 136 wraps to 118"),
    tunes(com_whole, COM_RADIO_WHOLE_DEC, COM_FREQUENCY, -1, "23 (BCD) − 1 MHz, 118 wraps to 136"),
    tunes(com_fraction, COM_RADIO_FRACT_INC, COM_FREQUENCY, 1, "23 (BCD) + 25 kHz shown in two decimals (.00 .02 .05 .07 …), .97 wraps to .00 without carry"),
    tunes(com_fraction, COM_RADIO_FRACT_DEC, COM_FREQUENCY, -1, "23 (BCD) − 25 kHz, .00 wraps to .97 without carry"),
    tunes(nav_whole, NAV1_RADIO_WHOLE_INC, NAV1_FREQUENCY, 1, "24 (BCD) + 1 MHz, 117 wraps to 108"),
    tunes(nav_whole, NAV1_RADIO_WHOLE_DEC, NAV1_FREQUENCY, -1, "24 (BCD) − 1 MHz, 108 wraps to 117"),
    tunes(nav_fraction, NAV1_RADIO_FRACT_INC, NAV1_FREQUENCY, 1, "24 (BCD) + 0.05 MHz, .95 wraps to .00 without carry"),
    tunes(nav_fraction, NAV1_RADIO_FRACT_DEC, NAV1_FREQUENCY, -1, "24 (BCD) − 0.05 MHz, .00 wraps to .95 without carry"),
    tunes(nav_whole, NAV2_RADIO_WHOLE_INC, NAV2_FREQUENCY, 1, "27 (BCD) as NAV1_RADIO_WHOLE_INC"),
    tunes(nav_whole, NAV2_RADIO_WHOLE_DEC, NAV2_FREQUENCY, -1, "27 (BCD) as NAV1_RADIO_WHOLE_DEC"),
    tunes(nav_fraction, NAV2_RADIO_FRACT_INC, NAV2_FREQUENCY, 1, "27 (BCD) as NAV1_RADIO_FRACT_INC"),
    tunes(nav_fraction, NAV2_RADIO_FRACT_DEC, NAV2_FREQUENCY, -1, "27 (BCD) as NAV1_RADIO_FRACT_DEC"),
    tunes_hundreds(ADF_100_INC, 100, "16 and 18 (BCD): the 100 kHz digit with the thousands (18) + 1, 17 wraps to 1 (100 to 1799 kHz); tens, units and tenths unchanged"),
    tunes_hundreds(ADF_100_DEC, -100, "16 and 18 (BCD): the 100 kHz digit with the thousands − 1, 1 wraps to 17"),
    tunes(adf_digit, ADF_10_INC, ADF_FREQUENCY, 10, "16 (BCD): the 10 kHz digit + 1, 9 wraps to 0 without carry"),
    tunes(adf_digit, ADF_10_DEC, ADF_FREQUENCY, -10, "16 (BCD): the 10 kHz digit − 1, 0 wraps to 9 without carry"),
    tunes(adf_digit, ADF_1_INC, ADF_FREQUENCY, 1, "16 (BCD): the 1 kHz digit + 1, 9 wraps to 0 without carry"),
    tunes(adf_digit, ADF_1_DEC, ADF_FREQUENCY, -1, "16 (BCD): the 1 kHz digit − 1, 0 wraps to 9 without carry"),
    tunes(gear, GEAR_UP, GEAR_HANDLE_POS, 0, "331 := 0; 332, 333, 334 travel to 0 in 6 s"),
    tunes(gear, GEAR_DOWN, GEAR_HANDLE_POS, 1, "331 := 1; 332, 333, 334 travel to 16384 in 6 s"),
    toggles(PARKING_BRAKES, PARKING_BRAKE_POS, "323 toggles"),
    toggles(TOGGLE_MASTER_BATTERY, MASTER_BATTERY, "364 toggles"),
    toggles(TOGGLE_STARTER1, GENERAL_ENGINE1_STARTER, "563 toggles; it drops back to 0 once N2 (627) passes 50 %"),
    toggles(TOGGLE_STARTER2, GENERAL_ENGINE2_STARTER, "573 toggles; it drops back to 0 once N2 (646) passes 50 %"),
    toggles(TOGGLE_FUEL_VALVE_ENG1, GENERAL_ENGINE1_FUEL_VALVE, "895 toggles"),
    toggles(TOGGLE_FUEL_VALVE_ENG2, GENERAL_ENGINE2_FUEL_VALVE, "896 toggles"),
    sets(THROTTLE_CUT, 0, {ENGINE1_THROTTLE_LEVER_POS, ENGINE2_THROTTLE_LEVER_POS}, "128 and 163 := 0 (idle)"),
    sets(SPOILERS_ON, 16384, {SPOILERS_HANDLE_POS, SPOILERS_POS_LEFT, SPOILERS_POS_RIGHT}, "325, 326 and 327 := 16384 (deployed)"),
    crew(PANEL_3, "logged: crew call, radar (radar call button)"),
    crew(PANEL_5, "logged: crew call, panel (panel call button)"),
    crew(PANEL_6, "logged: crew call, pushback (pushback call button)"),
};

}  // namespace

// The span covers every row of the table, in table order.
std::span<const KeyRule> key_rules() { return RULES; }

const KeyRule* find_key_rule(std::uint32_t key)
{
    // A linear scan; the projection compares each row's key with the one asked for.
    auto found = std::ranges::find(RULES, key, &KeyRule::key);
    // A key with no row gives nullptr, which apply_key_event turns into its unknown-key note.
    return found == std::end(RULES) ? nullptr : &*found;
}

std::string key_rules_markdown()
{
    // The header and separator rows come first, so the result is a complete Markdown table.
    std::string table = "| key event | name | what the host does |\n|---|---|---|\n";
    for (const KeyRule& rule : RULES)
        table += "| " + hex(rule.key) + " | " + std::string(rule.name) + " | " + std::string(rule.effect) + " |\n";
    // The last row uses the same wording as apply_key_event's note for keys with no rule.
    return table + "| any other | | logged as an unknown key event; nothing changes |\n";
}

}  // namespace sim
