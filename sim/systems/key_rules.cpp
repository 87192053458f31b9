#include "sim/systems/key_rules.h"

#include <algorithm>

#include "sim/base/text.h"

namespace sim {

namespace {

using enum KeyAction;

// Tokens by number, as sim/base/host_names.h names them.
constexpr std::uint32_t ADF = 16, ADF_EXTENDED = 18, COM = 23, NAV1 = 24, NAV2 = 27;
constexpr std::uint32_t AP_ACTIVE = 103, AP_NAV1 = 105, AP_HEADING = 106, AP_HEADING_DIR = 107;
constexpr std::uint32_t AP_ALTITUDE = 108, AP_ALTITUDE_VAR = 109, AP_APPROACH = 112, AP_AIRSPEED = 115;
constexpr std::uint32_t AP_AIRSPEED_VAR = 116, AP_VERTICAL_VAR = 120, AT_ARM = 123, TOGA = 124;
constexpr std::uint32_t THROTTLE1 = 128, THROTTLE2 = 163, PARKING_BRAKE = 323;
constexpr std::uint32_t SPOILERS_HANDLE = 325, SPOILERS_LEFT = 326, SPOILERS_RIGHT = 327, GEAR_HANDLE = 331;
constexpr std::uint32_t BATTERY = 364, STARTER1 = 563, STARTER2 = 573, DECISION_HEIGHT = 615;
constexpr std::uint32_t FLIGHT_DIRECTOR = 792, COURSE = 854, FUEL_VALVE1 = 895, FUEL_VALVE2 = 896;

// Row builders, so each row reads as what it does.
constexpr KeyRule toggles(std::uint32_t key, std::string_view name, std::uint32_t token, std::string_view effect)
{
    return {.key = key, .name = name, .action = toggle, .token = token, .effect = effect};
}
constexpr KeyRule sets(std::uint32_t key, std::string_view name, double value, std::uint32_t token,
                       std::uint32_t token2, std::uint32_t token3, std::string_view effect)
{
    return {.key = key, .name = name, .action = set, .token = token, .step = value, .token2 = token2, .token3 = token3,
            .effect = effect};
}
constexpr KeyRule steps(KeyAction action, std::uint32_t key, std::string_view name, std::uint32_t token, double step,
                        double low, double high, std::string_view effect)
{
    return {.key = key, .name = name, .action = action, .token = token, .step = step, .low = low, .high = high,
            .effect = effect};
}
constexpr KeyRule tunes(KeyAction action, std::uint32_t key, std::string_view name, std::uint32_t token, double step,
                        std::string_view effect)
{
    return {.key = key, .name = name, .action = action, .token = token, .step = step, .effect = effect};
}
constexpr KeyRule crew(std::uint32_t key, std::string_view name, std::string_view effect)
{
    return {.key = key, .name = name, .action = crew_call, .effect = effect};
}

constexpr KeyRule RULES[] = {
    toggles(0x1002c, "AP_MASTER", AP_ACTIVE, "103 toggles; the mode tokens keep their values either way"),
    sets(0x100ff, "AUTOPILOT_OFF", 0, AP_ACTIVE, 0, 0, "103 := 0; the mode tokens keep their values"),
    toggles(0x10106, "AP_PANEL_HEADING_HOLD", AP_HEADING, "106 toggles"),
    toggles(0x100c1, "AP_NAV1_HOLD", AP_NAV1, "105 toggles"),
    toggles(0x100bc, "AP_APR_HOLD", AP_APPROACH, "112 toggles"),
    toggles(0x10107, "AP_PANEL_ALTITUDE_HOLD", AP_ALTITUDE, "108 toggles"),
    toggles(0x10163, "AP_PANEL_SPEED_HOLD", AP_AIRSPEED, "115 toggles"),
    sets(0x1022e, "AP_AIRSPEED_OFF", 0, AP_AIRSPEED, 0, 0, "115 := 0"),
    toggles(0x102f0, "TOGGLE_FLIGHT_DIRECTOR", FLIGHT_DIRECTOR, "792 toggles"),
    toggles(0x10144, "AUTO_THROTTLE_ARM", AT_ARM, "123 toggles"),
    toggles(0x10145, "AUTO_THROTTLE_TO_GA", TOGA, "124 toggles"),
    steps(step_wrap, 0x10157, "HEADING_BUG_INC", AP_HEADING_DIR, 1, 0, 360, "107 + 1 degree, 359 wraps to 0"),
    steps(step_wrap, 0x10158, "HEADING_BUG_DEC", AP_HEADING_DIR, -1, 0, 360, "107 − 1 degree, 0 wraps to 359"),
    steps(step_wrap, 0x1007f, "VOR1_OBI_INC", COURSE, 1, 0, 360, "854 + 1 degree, 359 wraps to 0"),
    steps(step_wrap, 0x1007e, "VOR1_OBI_DEC", COURSE, -1, 0, 360, "854 − 1 degree, 0 wraps to 359"),
    steps(step_clamp, 0x10164, "AP_ALT_VAR_INC", AP_ALTITUDE_VAR, 100, 0, 50000, "109 + 100 ft, at most 50,000 (feet, as the window shows it)"),
    steps(step_clamp, 0x10165, "AP_ALT_VAR_DEC", AP_ALTITUDE_VAR, -100, 0, 50000, "109 − 100 ft, at least 0"),
    steps(step_clamp, 0x10166, "AP_VS_VAR_INC", AP_VERTICAL_VAR, 100, -8000, 8000, "120 + 100 ft/min, at most 8,000"),
    steps(step_clamp, 0x10167, "AP_VS_VAR_DEC", AP_VERTICAL_VAR, -100, -8000, 8000, "120 − 100 ft/min, at least −8,000"),
    steps(step_clamp, 0x10168, "AP_SPD_VAR_INC", AP_AIRSPEED_VAR, 1, 0, 400, "116 + 1 kt, at most 400"),
    steps(step_clamp, 0x10169, "AP_SPD_VAR_DEC", AP_AIRSPEED_VAR, -1, 0, 400, "116 − 1 kt, at least 0"),
    steps(step_clamp, 0x10311, "DECISION_HEIGHT_INC", DECISION_HEIGHT, 10, 0, 2500, "615 + 10 ft, at most 2,500 (the radio altimeter's scale)"),
    steps(step_clamp, 0x10312, "DECISION_HEIGHT_DEC", DECISION_HEIGHT, -10, 0, 2500, "615 − 10 ft, at least 0"),
    tunes(com_whole, 0x10065, "COM_RADIO_WHOLE_INC", COM, 1, "23 (BCD) + 1 MHz, 136 wraps to 118"),
    tunes(com_whole, 0x10064, "COM_RADIO_WHOLE_DEC", COM, -1, "23 (BCD) − 1 MHz, 118 wraps to 136"),
    tunes(com_fraction, 0x10067, "COM_RADIO_FRACT_INC", COM, 1, "23 (BCD) + 25 kHz shown in two decimals (.00 .02 .05 .07 …), .97 wraps to .00 without carry"),
    tunes(com_fraction, 0x10066, "COM_RADIO_FRACT_DEC", COM, -1, "23 (BCD) − 25 kHz, .00 wraps to .97 without carry"),
    tunes(nav_whole, 0x10069, "NAV1_RADIO_WHOLE_INC", NAV1, 1, "24 (BCD) + 1 MHz, 117 wraps to 108"),
    tunes(nav_whole, 0x10068, "NAV1_RADIO_WHOLE_DEC", NAV1, -1, "24 (BCD) − 1 MHz, 108 wraps to 117"),
    tunes(nav_fraction, 0x1006b, "NAV1_RADIO_FRACT_INC", NAV1, 1, "24 (BCD) + 0.05 MHz, .95 wraps to .00 without carry"),
    tunes(nav_fraction, 0x1006a, "NAV1_RADIO_FRACT_DEC", NAV1, -1, "24 (BCD) − 0.05 MHz, .00 wraps to .95 without carry"),
    tunes(nav_whole, 0x1006d, "NAV2_RADIO_WHOLE_INC", NAV2, 1, "27 (BCD) as NAV1_RADIO_WHOLE_INC"),
    tunes(nav_whole, 0x1006c, "NAV2_RADIO_WHOLE_DEC", NAV2, -1, "27 (BCD) as NAV1_RADIO_WHOLE_DEC"),
    tunes(nav_fraction, 0x1006f, "NAV2_RADIO_FRACT_INC", NAV2, 1, "27 (BCD) as NAV1_RADIO_FRACT_INC"),
    tunes(nav_fraction, 0x1006e, "NAV2_RADIO_FRACT_DEC", NAV2, -1, "27 (BCD) as NAV1_RADIO_FRACT_DEC"),
    {.key = 0x10070, .name = "ADF_100_INC", .action = adf_hundreds, .token = ADF, .step = 100, .token2 = ADF_EXTENDED,
     .effect = "16 and 18 (BCD): the 100 kHz digit with the thousands (18) + 1, 17 wraps to 1 (100 to 1799 kHz); tens, units and tenths unchanged"},
    {.key = 0x10082, .name = "ADF_100_DEC", .action = adf_hundreds, .token = ADF, .step = -100, .token2 = ADF_EXTENDED,
     .effect = "16 and 18 (BCD): the 100 kHz digit with the thousands − 1, 1 wraps to 17"},
    tunes(adf_digit, 0x10071, "ADF_10_INC", ADF, 10, "16 (BCD): the 10 kHz digit + 1, 9 wraps to 0 without carry"),
    tunes(adf_digit, 0x10083, "ADF_10_DEC", ADF, -10, "16 (BCD): the 10 kHz digit − 1, 0 wraps to 9 without carry"),
    tunes(adf_digit, 0x10072, "ADF_1_INC", ADF, 1, "16 (BCD): the 1 kHz digit + 1, 9 wraps to 0 without carry"),
    tunes(adf_digit, 0x10084, "ADF_1_DEC", ADF, -1, "16 (BCD): the 1 kHz digit − 1, 0 wraps to 9 without carry"),
    tunes(gear, 0x1021f, "GEAR_UP", GEAR_HANDLE, 0, "331 := 0; 332, 333, 334 travel to 0 in 6 s"),
    tunes(gear, 0x10220, "GEAR_DOWN", GEAR_HANDLE, 1, "331 := 1; 332, 333, 334 travel to 16384 in 6 s"),
    toggles(0x100d8, "PARKING_BRAKES", PARKING_BRAKE, "323 toggles"),
    toggles(0x102c1, "TOGGLE_MASTER_BATTERY", BATTERY, "364 toggles"),
    toggles(0x102fc, "TOGGLE_STARTER1", STARTER1, "563 toggles; it drops back to 0 once N2 (627) passes 50 %"),
    toggles(0x102fd, "TOGGLE_STARTER2", STARTER2, "573 toggles; it drops back to 0 once N2 (646) passes 50 %"),
    toggles(0x103be, "TOGGLE_FUEL_VALVE_ENG1", FUEL_VALVE1, "895 toggles"),
    toggles(0x103bf, "TOGGLE_FUEL_VALVE_ENG2", FUEL_VALVE2, "896 toggles"),
    sets(0x10044, "THROTTLE_CUT", 0, THROTTLE1, THROTTLE2, 0, "128 and 163 := 0 (idle)"),
    sets(0x10210, "SPOILERS_ON", 16384, SPOILERS_HANDLE, SPOILERS_LEFT, SPOILERS_RIGHT, "325, 326 and 327 := 16384 (deployed)"),
    crew(0x10174, "PANEL_3", "logged: crew call, radar (radar call button)"),
    crew(0x10176, "PANEL_5", "logged: crew call, panel (panel call button)"),
    crew(0x10177, "PANEL_6", "logged: crew call, pushback (pushback call button)"),
};

}  // namespace

std::span<const KeyRule> key_rules() { return RULES; }

const KeyRule* find_key_rule(std::uint32_t key)
{
    auto found = std::ranges::find(RULES, key, &KeyRule::key);
    return found == std::end(RULES) ? nullptr : &*found;
}

std::string key_rules_markdown()
{
    std::string table = "| key event | name | what the host does |\n|---|---|---|\n";
    for (const KeyRule& rule : RULES)
        table += "| " + hex(rule.key) + " | " + std::string(rule.name) + " | " + std::string(rule.effect) + " |\n";
    return table + "| any other | | logged as an unknown key event; nothing changes |\n";
}

}  // namespace sim
