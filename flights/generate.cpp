// Writes flights/flight.csv: a short airliner flight from the gate to the
// gate, every token the panel reads drawn from one kinematic profile, and the
// crew's clicks at their times. Deterministic: the same text every run.
//
//   gate, battery on, crew calls, both engines started, pushback call, taxi
//   take-off on TO-GA: 80 kt, V1, rotate; gear up, flaps up
//   climb on the autopilot: modes and bugs set by clicks; cruise, radar on
//   NAV 1 tuned to the ILS, course, decision height and descent set by clicks
//   ILS approach: localizer and glideslope alive, gear down, outer marker,
//   landing call, touchdown, spoilers, roll-out and park
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double END = 820;           // seconds
constexpr double FEET_PER_METRE = 3.2808;
constexpr double KNOT_FEET_PER_SECOND = 1.68781;
constexpr double PI = 3.14159265358979323846;

using Points = std::vector<std::pair<double, double>>;

// Linear through the points, held before the first and after the last.
double through(const Points& points, double t)
{
    if (t <= points.front().first)
        return points.front().second;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (t <= points[i].first) {
            const auto [t0, v0] = points[i - 1];
            const auto [t1, v1] = points[i];
            return t1 == t0 ? v1 : v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    return points.back().second;
}

// The value from the last step at or before t.
double stepped(const Points& steps, double t)
{
    double value = steps.front().second;
    for (const auto& [at, v] : steps)
        if (at <= t)
            value = v;
    return value;
}

// The flight's profile.
const Points airspeed = {{0, 0},     {95, 0},     {100, 15},   {140, 15},   {145, 0},    {152, 0},   {194.9, 150},
                         {205, 165}, {235, 170},  {262, 220},  {440, 220},  {520, 180},  {600, 170}, {640, 160},
                         {665, 140}, {760, 136},  {790, 40},   {805, 15},   {812, 0}};
const Points altitude = {{0, 0},       {195, 0},    {200, 40},  {205, 250},  {240, 1600}, {300, 4000},
                         {340, 5800},  {352, 6000}, {437, 6000}, {442, 5930}, {572, 1570}, {580, 1500},
                         {640, 1500},  {642, 1480}, {752, 105}, {756, 40},   {760, 0}};
const Points heading = {{0, 180}, {110, 180}, {130, 90}, {246, 90}, {261, 120}};
const Points bank = {{0, 0}, {245, 0}, {248, 20}, {258, 20}, {261, 0}};
const Points pitch = {{0, 0},     {192, 0},    {196, 12},   {230, 10},  {300, 7},   {345, 2},  {352, 1.5},
                      {437, 1.5}, {442, -2},   {572, -2},   {580, 1.5}, {640, 1.5}, {645, -1}, {750, -1},
                      {756, 3},   {760, 3},    {765, 0}};
const Points on_ground = {{0, 1}, {195, 0}, {760, 1}};
// Engines: start-up (times from the starter click, under 100 s), then
// take-off power, thrust reduction, descent, approach and idle (times of
// the flight).
const std::vector<std::pair<double, double>> n1_after = {{4, 0},     {24, 18},  {29, 22},  {150, 22},
                                                         {160, 92},  {225, 92}, {230, 85}, {437, 85},
                                                         {442, 40},  {572, 40}, {580, 62}, {640, 62},
                                                         {752, 55},  {756, 25}};
const std::vector<std::pair<double, double>> n2_after = {{6, 15},   {15, 40},  {24, 58},  {29, 60},
                                                         {150, 60}, {160, 98}, {225, 98}, {230, 94},
                                                         {437, 94}, {442, 70}, {572, 70}, {580, 82},
                                                         {752, 80}, {756, 60}};
// Exhaust gas in degrees Rankine: (°C + 273) × 1.8.
double rankine(double celsius) { return (celsius + 273) * 1.8; }
const std::vector<std::pair<double, double>> egt_after = {
    {6, rankine(15)},    {12, rankine(450)},  {19, rankine(580)},  {29, rankine(430)},
    {150, rankine(430)}, {160, rankine(800)}, {225, rankine(800)}, {230, rankine(720)},
    {437, rankine(720)}, {442, rankine(500)}, {572, rankine(500)}, {580, rankine(620)},
    {752, rankine(600)}, {756, rankine(450)}};
const std::vector<std::pair<double, double>> flow_after = {{6, 0},      {7, 600},   {29, 850},  {150, 850},
                                                           {160, 7200}, {225, 7200}, {230, 5200}, {437, 5200},
                                                           {442, 1500}, {572, 1500}, {580, 3200}, {752, 2800},
                                                           {756, 850}};
const std::vector<std::pair<double, double>> epr_after = {{24, 1.0},   {29, 1.02},  {150, 1.02}, {160, 1.65},
                                                          {225, 1.65}, {230, 1.45}, {437, 1.45}, {442, 1.08},
                                                          {572, 1.08}, {580, 1.22}, {752, 1.18}, {756, 1.02}};
const std::vector<std::pair<double, double>> throttle_after = {{150, 0},     {156, 15500}, {225, 15500},
                                                               {230, 12500}, {437, 12500}, {442, 3000},
                                                               {572, 3000},  {580, 7000},  {750, 6000},
                                                               {756, 0}};
constexpr double ENGINE1 = 21, ENGINE2 = 53;  // starter clicks

const Points flaps = {{0, 0}, {100, 0}, {108, 4000}, {220, 4000}, {230, 0}, {615, 0}, {620, 8000}, {628, 8000},
                      {640, 16384}};
const Points brakes = {{0, 0},     {143, 0},     {145, 8000},  {150, 8000}, {151, 0},   {762, 0},
                       {765, 14000}, {800, 14000}, {803, 3000},  {812, 6000}};
const Points localizer = {{0, 1}, {606, 1}, {640, 0.05}, {660, 0.01}, {760, 0.0}};  // HSI vertical needle
const Points glideslope = {{0, -1}, {615, -1}, {640, 0.02}, {700, -0.01}, {760, 0}};
const Points markers = {{0, 0}, {650, 1}, {662, 0}, {735, 2}, {741, 0}};  // outer, middle
const Points dme1 = {{0, -1}, {390, -1}, {391, 28}, {600, 16}, {760, 0.3}, {820, 0.2}};  // ILS DME, once tuned
const Points dme2 = {{0, 18.4}, {300, 24}, {600, 41}, {820, 46}};
const Points adf_bearing = {{0, 40}, {130, 130}, {246, 130}, {261, 100}, {820, 85}};
const Points fuel_wing = {{0, 1000}, {820, 905}};
const Points fuel_centre = {{0, 1800}, {820, 1450}};
const Points trim = {{0, 0}, {100, 0}, {106, 0.08}, {300, 0.04}, {640, 0.1}, {760, 0.1}, {770, 0}};
const Points hydraulics = {{0, 0}, {25, 0}, {35, 3000 * 144.0}};
const Points accumulator = {{0, 0}, {25, 0}, {40, 12288}};  // BRAKE_IND: 3000 psi of 4000

double height(double t) { return through(altitude, t); }
double climb_rate(double t) { return (height(t + 0.5) - height(t - 0.5)); }  // feet per second
double temperature(double t) { return 15 - 2 * height(t) / 1000; }

struct Column {
    std::string name;
    bool held;  // write only where it changes
    std::function<double(double)> value;
};

std::vector<Column> columns()
{
    auto held = [](std::string name, Points steps) {
        return Column{std::move(name), true, [steps](double t) { return stepped(steps, t); }};
    };
    auto flown = [](std::string name, std::function<double(double)> value) {
        return Column{std::move(name), false, std::move(value)};
    };
    auto profile = [&](std::string name, const Points& points) {
        return flown(std::move(name), [&points](double t) { return through(points, t); });
    };
    auto engine_column = [&](std::string name, double start, const std::vector<std::pair<double, double>>& after,
                             double before = 0) {
        Points points = {{0, before}, {start, before}};
        for (const auto& [dt, v] : after)
            points.push_back({dt < 100 ? start + dt : dt, v});  // start-up relative; later phases absolute
        return flown(std::move(name), [points](double t) { return through(points, t); });
    };
    return {
        // The aircraft as it stands at the gate; the systems model takes
        // the switches, bugs and radios over from the crew's clicks.
        held("MASTER_BATTERY", {{0, 0}}),
        held("PARKING_BRAKE_POS", {{0, 1}}),
        held("GEAR_HANDLE_POS", {{0, 1}}),
        held("GEAR_POS_NOSE", {{0, 16384}}),
        held("GEAR_POS_LEFT", {{0, 16384}}),
        held("GEAR_POS_RIGHT", {{0, 16384}}),
        held("AUTOPILOT_HEADING_LOCK_DIR", {{0, 90}}),
        held("AUTOPILOT_ALTITUDE_LOCK_VAR", {{0, 3000}}),
        held("AUTOPILOT_AIRSPEED_HOLD_VAR", {{0, 140}}),
        held("AUTOPILOT_VERTICAL_HOLD_VAR", {{0, 0}}),
        held("HSI_OBI_NEEDLE", {{0, 90}}),
        held("DECISION_HEIGHT", {{0, 0}}),
        held("NAV1_FREQUENCY", {{0, 0x1030}}),
        held("NAV2_FREQUENCY", {{0, 0x1300}}),
        held("COM_FREQUENCY", {{0, 0x1885}}),
        held("ADF_FREQUENCY", {{0, 0x345}}),
        held("ADF_EXTENDED_FREQUENCY", {{0, 0}}),
        held("PANEL_LIGHTS", {{0, 0}}),
        held("STALL_WARNING", {{0, 0}}),
        held("RECIP_ENGINE1_ENGINE_RPM", {{0, 0}}),  // turbines: no piston rpm
        held("LOW_HEIGHT_WARNING", {{0, 0}, {745, 1}}),  // below the 200 ft decision height
        held("AIRCRAFT_ON_GROUND", on_ground),
        held("MARKER_BEACON_STATE", markers),
        // Flown.
        profile("AIRSPEED", airspeed),
        flown("ALT_FROM_BAROMETRIC_PRESSURE", height),
        flown("RADIO_HEIGHT", [](double t) { return height(t) / FEET_PER_METRE; }),
        flown("VERTICAL_VELOCITY", climb_rate),
        flown("VERTICAL_GROUND_VELOCITY", climb_rate),
        flown("NORTH_VELOCITY",
              [](double t) { return through(airspeed, t) * KNOT_FEET_PER_SECOND * std::cos(through(heading, t) * PI / 180); }),
        flown("EAST_VELOCITY",
              [](double t) { return through(airspeed, t) * KNOT_FEET_PER_SECOND * std::sin(through(heading, t) * PI / 180); }),
        profile("PLANE_HEADING_DEGREES_MAGNETIC", heading),
        profile("ATTITUDE_INDICATOR_PITCH_DEGREES", pitch),
        profile("ATTITUDE_INDICATOR_BANK_DEGREES", bank),
        profile("FLIGHT_DIRECTOR_PITCH", pitch),
        profile("FLIGHT_DIRECTOR_BANK", bank),
        flown("G_FORCE", [](double t) {
            const double pull = t > 192 && t < 198 ? 0.15 : 0;
            return 500 * (1 + pull) / std::cos(through(bank, t) * PI / 180);
        }),
        profile("HSI_VERTICAL_NEEDLE", localizer),
        profile("HSI_HORIZONTAL_NEEDLE", glideslope),
        flown("VOR1_NEEDLE", [](double t) { return 127 * through(localizer, t); }),
        flown("VOR1_GS_NEEDLE", [](double t) { return 120 * through(glideslope, t); }),
        profile("DME1_DISTANCE", dme1),
        profile("DME2_DISTANCE", dme2),
        profile("ADF_NEEDLE", adf_bearing),
        flown("AMBIENT_TEMP_DEGREES_C", temperature),
        flown("AMBIENT_WIND_DIR", [](double t) { return 40 + height(t) / 200; }),
        flown("AMBIENT_WIND_VEL", [](double t) { return 8 + height(t) / 350; }),
        engine_column("TURB_ENGINE_1_CORRECTED_N1", ENGINE1, n1_after),
        engine_column("TURB_ENGINE_2_CORRECTED_N1", ENGINE2, n1_after),
        engine_column("TURB_ENGINE_1_CORRECTED_N2", ENGINE1, n2_after),
        engine_column("TURB_ENGINE_2_CORRECTED_N2", ENGINE2, n2_after),
        engine_column("GENERAL_ENGINE1_EGT", ENGINE1, egt_after, rankine(15)),
        engine_column("GENERAL_ENGINE2_EGT", ENGINE2, egt_after, rankine(15)),
        engine_column("TURB_ENGINE_1_FUELFLOW_PPH", ENGINE1, flow_after),
        engine_column("TURB_ENGINE_2_FUELFLOW_PPH", ENGINE2, flow_after),
        engine_column("TURB_ENGINE_1_EPR", ENGINE1, epr_after, 1.0),
        engine_column("TURB_ENGINE_2_EPR", ENGINE2, epr_after, 1.0),
        engine_column("ENGINE1_THROTTLE_LEVER_POS", ENGINE1, throttle_after),
        engine_column("ENGINE2_THROTTLE_LEVER_POS", ENGINE2, throttle_after),
        profile("FLAPS_HANDLE_POS", flaps),
        profile("FLAPS_POS_LEFT", flaps),
        profile("BRAKES_LEFT_POS", brakes),
        profile("BRAKES_RIGHT_POS", brakes),
        profile("BRAKE_IND", accumulator),
        profile("HYDRAULICS1_PRESSURE_PSF", hydraulics),
        profile("ELEVATOR_TRIM", trim),
        profile("FUEL_QUANTITY_LEFT", fuel_wing),
        profile("FUEL_QUANTITY_RIGHT", fuel_wing),
        profile("FUEL_QUANTITY_CENTER", fuel_centre),
    };
}

// A click held long enough for `steps` calls of a repeating area (every
// third cycle from the first).
std::string repeated(const std::string& where, int steps)
{
    return where + ":" + std::to_string(3 * steps - 2);
}

std::string times(const std::string& where, int count)
{
    std::string cell;
    for (int i = 0; i < count; ++i)
        cell += (i ? " " : "") + where;
    return cell;
}

// The crew's clicks, by time in whole seconds.
const std::map<int, std::string> clicks = {
    {4, "battery_switch:20:20"},
    {8, "panel_call_button:12:12"},
    {12, "flight_director_button:20:20"},
    {20, "throttle_pedestal:148:165"},  // fuel valve 1
    {21, "engine1_starter:40:40"},
    {52, "throttle_pedestal:202:165"},  // fuel valve 2
    {53, "engine2_starter:40:40"},
    {86, "pushback_call_button:9:9"},
    {90, "parking_brake_handle:60:40"},
    {146, "com1_panel:72:120"},  // tower: 119.85
    {150, "toga_button:10:10"},
    {204, "gear_lever:15:30"},
    {225, "toga_button:10:10"},
    {235, "autopilot_master_button:20:20"},
    {238, "ap_heading_hold_button:20:20"},
    {240, repeated("heading_selector:28:9", 30)},     // 090 -> 120
    {250, repeated("speed_window:50:10", 80)},        // 140 -> 220
    {265, repeated("altitude_selector:28:8", 30)},    // 3000 -> 6000
    {272, "autothrottle_switch:8:16"},
    {352, "ap_altitude_hold_button:20:20"},
    {360, "weather_radar:27:24"},  // power
    {362, "radar_call_button:20:20"},
    {366, "weather_radar:55:229"},  // second range
    {372, "weather_radar:70:253"},  // TEST
    {380, "weather_radar:25:230"},  // first range
    {390, repeated("nav1_panel:150:110", 12)},        // 110.30 -> 110.90
    {400, repeated("course_selector:30:8", 30)},      // 090 -> 120
    {410, repeated("radio_altimeter:315:290", 20)},   // decision height 200 ft
    {420, repeated("altitude_selector:8:8", 45)},     // 6000 -> 1500
    {428, times("vertical_speed_window:6:5", 15)},    // -1500 ft/min
    {437, "ap_altitude_hold_button:20:20"},
    {560, repeated("speed_window:15:10", 60)},        // 220 -> 160
    {580, "ap_altitude_hold_button:20:20"},
    {600, "ap_nav_hold_button:20:20"},
    {604, "ap_approach_hold_button:20:20"},
    {625, "gear_lever:15:100"},
    {814, "parking_brake_handle:60:40"},
};

std::string hex(double value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", (unsigned)value);
    return text;
}

std::string number(double value)
{
    if (std::fabs(value) < 5e-5)
        value = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

}  // namespace

int main()
{
    const std::vector<Column> all = columns();
    std::printf("# A flight from the gate to the gate, written by flights/generate.cpp: do not edit by hand.\n");
    std::printf("time");
    for (const Column& column : all)
        std::printf(",%s", column.name.c_str());
    std::printf(",press\n");
    std::vector<std::string> last(all.size());
    for (int t = 0; t <= (int)END; ++t) {
        std::printf("%d", t);
        for (std::size_t c = 0; c < all.size(); ++c) {
            const bool bcd = all[c].name.ends_with("FREQUENCY");
            const std::string now = bcd ? hex(all[c].value(t)) : number(all[c].value(t));
            // Linear columns keep both ends of a level stretch, so the
            // player's interpolation stays level between them.
            const bool changes = t == 0 || t == (int)END || now != last[c] ||
                                 (!all[c].held && number(all[c].value(t + 1)) != now);
            std::printf(",%s", changes ? now.c_str() : "");
            last[c] = now;
        }
        const auto click = clicks.find(t);
        std::printf(",%s\n", click == clicks.end() ? "" : click->second.c_str());
    }
}
