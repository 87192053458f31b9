// Layout of the engine cluster, for the module and its artwork: the face,
// the range each kind of dial reads on both engines (its needle held within
// it), and the ten dials with their needles' bitmaps, two columns of five,
// left engine on the left: EPR, N2, EGT, N1 and fuel flow from the top.
#pragma once

#include "engines/engine_dial.h"
#include "host/bitmap_layout.h"

inline constexpr BitmapLayout engine_cluster_face = {.id = 0x100, .width = 380, .height = 829};

// The values at a dial's zero and full marks.
struct DialRange {
    FLOAT64 zero;
    FLOAT64 full;
};

inline constexpr DialRange epr_range = {.zero = 1, .full = 1.8};
inline constexpr DialRange rpm_range = {.zero = 0, .full = 100};  // N1 and N2, percent
inline constexpr DialRange egt_range = {.zero = 0, .full = 850};
inline constexpr DialRange fuel_flow_range = {.zero = 0, .full = 18000};

inline constexpr NeedleDial epr_left_dial = {
    .bitmap = {.id = 0x1100, .width = 71, .height = 12}, .centre = {105, 93}, .pivot = {8, 8},
    .zero = {{59, 119}, epr_range.zero}, .full = {{143, 127}, epr_range.full}};
inline constexpr NeedleDial epr_right_dial = {
    .bitmap = {.id = 0x1200, .width = 71, .height = 12}, .centre = {268, 94}, .pivot = {8, 8},
    .zero = {{224, 120}, epr_range.zero}, .full = {{304, 127}, epr_range.full}};
inline constexpr NeedleDial n2_left_dial = {
    .bitmap = {.id = 0x1300, .width = 89, .height = 26}, .centre = {111, 252}, .pivot = {31, 14},
    .zero = {{106, 200}, rpm_range.zero}, .full = {{52, 253}, rpm_range.full}};
inline constexpr NeedleDial n2_right_dial = {
    .bitmap = {.id = 0x1400, .width = 89, .height = 26}, .centre = {269, 252}, .pivot = {31, 14},
    .zero = {{266, 203}, rpm_range.zero}, .full = {{211, 254}, rpm_range.full}};
inline constexpr NeedleDial egt_left_dial = {
    .bitmap = {.id = 0x1500, .width = 89, .height = 26}, .centre = {111, 429}, .pivot = {31, 15},
    .zero = {{146, 451}, egt_range.zero}, .full = {{81, 385}, egt_range.full}};
inline constexpr NeedleDial egt_right_dial = {
    .bitmap = {.id = 0x1600, .width = 89, .height = 26}, .centre = {272, 429}, .pivot = {31, 14},
    .zero = {{309, 450}, egt_range.zero}, .full = {{248, 389}, egt_range.full}};
inline constexpr NeedleDial n1_left_dial = {
    .bitmap = {.id = 0x1700, .width = 89, .height = 26}, .centre = {111, 585}, .pivot = {32, 14},
    .zero = {{109, 531}, rpm_range.zero}, .full = {{54, 585}, rpm_range.full}};
inline constexpr NeedleDial n1_right_dial = {
    .bitmap = {.id = 0x1800, .width = 89, .height = 26}, .centre = {269, 585}, .pivot = {31, 15},
    .zero = {{267, 530}, rpm_range.zero}, .full = {{213, 584}, rpm_range.full}};
inline constexpr NeedleDial fuel_flow_left_dial = {
    .bitmap = {.id = 0x1900, .width = 88, .height = 12}, .centre = {107, 744}, .pivot = {40, 8},
    .zero = {{145, 770}, fuel_flow_range.zero}, .full = {{148, 724}, fuel_flow_range.full}};
inline constexpr NeedleDial fuel_flow_right_dial = {
    .bitmap = {.id = 0x2000, .width = 88, .height = 12}, .centre = {269, 744}, .pivot = {40, 6},
    .zero = {{305, 768}, fuel_flow_range.zero}, .full = {{309, 722}, fuel_flow_range.full}};
