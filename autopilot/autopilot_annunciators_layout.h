// Layout of the autopilot annunciator panel, for the module and its
// artwork: the panel, and each overlay lamp's unlit image (lit is the next
// id) and where it sits on the panel, over the window the panel paints.
#pragma once

#include "host/bitmap_layout.h"

struct AnnunciatorLamp {
    BitmapLayout image;  // unlit; lit is picture_of(image, 1)
    PIXPOINT position;
};

inline constexpr BitmapLayout annunciator_panel = {.id = 0x100, .width = 275, .height = 345};

inline constexpr AnnunciatorLamp annunciator_green_lamp = {
    .image = {.id = 0x1100, .width = 37, .height = 20}, .position = {82, 32}};
inline constexpr AnnunciatorLamp annunciator_autopilot = {
    .image = {.id = 0x1200, .width = 84, .height = 42}, .position = {114, 53}};
inline constexpr AnnunciatorLamp annunciator_vor_loc = {
    .image = {.id = 0x1300, .width = 77, .height = 33}, .position = {77, 102}};
inline constexpr AnnunciatorLamp annunciator_glide_slope = {
    .image = {.id = 0x1400, .width = 79, .height = 40}, .position = {74, 142}};
inline constexpr AnnunciatorLamp annunciator_flare = {
    .image = {.id = 0x1500, .width = 73, .height = 32}, .position = {114, 190}};
inline constexpr AnnunciatorLamp annunciator_cat_3 = {
    .image = {.id = 0x1600, .width = 42, .height = 84}, .position = {22, 185}};
