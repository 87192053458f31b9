// The renderer's fixture gauge: where each element sits, what its bitmaps
// hold and which token drives it. The module, its artwork and the tests
// share these numbers.
#pragma once

#include <stdint.h>

namespace render_fixture {

struct Colour {
    uint8_t r, g, b;
};
struct Box {
    int x, y, width, height;
};
struct Spot {
    int x, y;
};

// Tokens of the fixture (numbers no deliverable reads).
constexpr uint32_t needle_token = 901;
constexpr uint32_t hide_token = 902;  // bits below, read by the needle
constexpr uint32_t hide_needle = 1;   // the needle's hidden bit 0x40000000
constexpr uint32_t hide_tree = 2;     // the needle's subtree bit 0x02000000
constexpr uint32_t slider_x_token = 903;
constexpr uint32_t slider_y_token = 904;
constexpr uint32_t icon_token = 905;
constexpr uint32_t moving_x_token = 906;
constexpr uint32_t moving_y_token = 907;
constexpr uint32_t sprite_x_token = 908;
constexpr uint32_t sprite_y_token = 909;
constexpr uint32_t sprite_rotation_token = 910;
constexpr uint32_t text_token = 911;

// Every bitmap is 24 bits per pixel, so colours arrive exactly.
constexpr int width = 240, height = 160;
constexpr uint32_t background_bitmap = 0x100;
constexpr Colour background{50, 60, 70};

// A red frame around a transparent (black) hole.
constexpr uint32_t frame_bitmap = 0x110;
constexpr Box frame{200, 120, 20, 20};
constexpr Box frame_hole{5, 5, 10, 10};  // inside the frame's bitmap
constexpr Colour frame_red{200, 30, 30};

// A white lamp carrying the luminous flag.
constexpr uint32_t lamp_bitmap = 0x120;
constexpr Box lamp{225, 140, 10, 10};
constexpr Colour lamp_white{250, 250, 250};

// A yellow needle pointing right in its 60x4 bitmap, pivot (0,2), turning
// about (60,60). Its rows: 0 points right, 10 up, 20 left, each row's
// point 50 pixels from the pivot.
constexpr uint32_t needle_bitmap = 0x130;
constexpr int needle_length = 60, needle_width = 4;
constexpr Spot needle_pivot{60, 60};
constexpr Colour needle_yellow{240, 220, 0};

constexpr uint32_t slider_bitmap = 0x140;
constexpr Box slider{130, 10, 10, 10};
constexpr double slider_scale_x = 2, slider_scale_y = 1;
constexpr Colour slider_cyan{0, 200, 220};

// Frames 0 and 1; a third is declared but not held. The bitmap numbered
// just before the base would show a negative index taken as a frame.
constexpr uint32_t icon_bitmap = 0x150;
constexpr Box icon{130, 40, 10, 10};
constexpr Colour icon_green{0, 200, 0}, icon_blue{0, 0, 230}, below_base_red{230, 0, 0};

// A 40x30 picture seen through a 20x10 mask whose first 14 columns are
// transparent (black) and whose last 6 are drawn orange over the picture.
// x travels from 0 to 100, y from 100 down to 0.
constexpr uint32_t moving_bitmap = 0x160;
constexpr Box moving{170, 10, 20, 10};  // the mask's place
constexpr int picture_width = 40, picture_height = 30;
constexpr int mask_open_columns = 14;
constexpr Colour mask_orange{240, 140, 20};
constexpr double moving_min_x = 0, moving_max_x = 100, moving_min_y = 100, moving_max_y = 0;
constexpr Colour picture_pixel(int x, int y)
{
    return {uint8_t(40 + 5 * x), uint8_t(40 + 6 * y), 200};
}

// A grey 30x30 texture with a magenta mark at its top centre, its centre
// on (190,80), seen through a transparent mask over `sprite_window` (the
// element's position) that draws a green index line over it.
constexpr uint32_t sprite_bitmap = 0x170;
constexpr int texture_size = 30;
constexpr Spot sprite_centre{190, 80};
constexpr Box texture_mark{12, 0, 6, 8};
constexpr Box sprite_window{160, 50, 60, 60};
constexpr Box sprite_index{sprite_centre.x - 1, sprite_centre.y + 4, 2, 6};  // on the gauge
constexpr Colour texture_grey{220, 220, 220}, mark_magenta{230, 0, 230}, index_green{20, 230, 60};

// Text boxes: "TEST%200.0f" and a row of twelve zeros too wide for its box.
constexpr Box label{10, 118, 100, 16};
constexpr Box overflow{10, 140, 30, 14};
constexpr Colour text_white{255, 255, 255};

}  // namespace render_fixture
