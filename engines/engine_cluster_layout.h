// Layout of the engine cluster, for the module and its artwork: the face,
// and the ten dials, two columns of five, left engine on the left: EPR, N2,
// EGT, N1 and fuel flow from the top.
#pragma once

#include "engines/engine_dial.h"
#include "host/bitmap_layout.h"

inline constexpr BitmapLayout engine_cluster_face = {.id = 0x100, .width = 380, .height = 829};

inline constexpr NeedleDial epr_left_dial = {
    .bitmap = 0x1100, .centre = {105, 93}, .pivot = {8, 8}, .zero = {{59, 119}, 1}, .full = {{143, 127}, 1.8}};
inline constexpr NeedleDial epr_right_dial = {
    .bitmap = 0x1200, .centre = {268, 94}, .pivot = {8, 8}, .zero = {{224, 120}, 1}, .full = {{304, 127}, 1.8}};
inline constexpr NeedleDial n2_left_dial = {
    .bitmap = 0x1300, .centre = {111, 252}, .pivot = {31, 14}, .zero = {{106, 200}, 0}, .full = {{52, 253}, 100}};
inline constexpr NeedleDial n2_right_dial = {
    .bitmap = 0x1400, .centre = {269, 252}, .pivot = {31, 14}, .zero = {{266, 203}, 0}, .full = {{211, 254}, 100}};
inline constexpr NeedleDial egt_left_dial = {
    .bitmap = 0x1500, .centre = {111, 429}, .pivot = {31, 15}, .zero = {{146, 451}, 0}, .full = {{81, 385}, 850}};
inline constexpr NeedleDial egt_right_dial = {
    .bitmap = 0x1600, .centre = {272, 429}, .pivot = {31, 14}, .zero = {{309, 450}, 0}, .full = {{248, 389}, 850}};
inline constexpr NeedleDial n1_left_dial = {
    .bitmap = 0x1700, .centre = {111, 585}, .pivot = {32, 14}, .zero = {{109, 531}, 0}, .full = {{54, 585}, 100}};
inline constexpr NeedleDial n1_right_dial = {
    .bitmap = 0x1800, .centre = {269, 585}, .pivot = {31, 15}, .zero = {{267, 530}, 0}, .full = {{213, 584}, 100}};
inline constexpr NeedleDial fuel_flow_left_dial = {
    .bitmap = 0x1900, .centre = {107, 744}, .pivot = {40, 8}, .zero = {{145, 770}, 0}, .full = {{148, 724}, 18000}};
inline constexpr NeedleDial fuel_flow_right_dial = {
    .bitmap = 0x2000, .centre = {269, 744}, .pivot = {40, 6}, .zero = {{305, 768}, 0}, .full = {{309, 722}, 18000}};
