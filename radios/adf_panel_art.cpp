// ADF control head: the legend ADF written downwards at the left, the LOOP
// knob (L, R), the BFO/OFF switch, the mode selector (OFF, ADF, ANT, LOOP)
// around the GAIN knob, the FREQUENCY window behind the frequency text, the
// band scale around the TUNE knob, which sits in the middle of its six
// tuning areas, and the signal meter at the top right.
#include "radios/adf_panel_layout.h"
#include "radios/radio_faceplate_art.h"

namespace {

using namespace radio_art;

constexpr Point loop_knob{46, 44};
constexpr Point switch_slot{36, 112};
constexpr Point gain_knob{90, 100};
constexpr Rect frequency_window{adf_frequency_position.x - 6, adf_frequency_position.y - 5, 86, 37};
constexpr Point tune_knob{262, 116};
constexpr Rect meter{246, 8, 72, 40};

constexpr TextStyle small{.face = Face::sans_bold, .size = 7};

void loop_control(Canvas& c)
{
    legend(c, "LOOP", Point{loop_knob.x, 20}, small);
    pointer_knob(c, loop_knob, 12, 0);
    legend(c, "L", Point{loop_knob.x - 22, loop_knob.y}, {.face = Face::sans_bold, .size = 8});
    legend(c, "R", Point{loop_knob.x + 22, loop_knob.y}, {.face = Face::sans_bold, .size = 8});
}

void bfo_switch(Canvas& c)
{
    legend(c, "BFO", Point{switch_slot.x, 90}, small);
    legend(c, "OFF", Point{switch_slot.x, 135}, small);
    fill_rounded(c, {switch_slot.x - 6, switch_slot.y - 11, 12, 22}, 3, plate_edge);
    fill_rounded(c, {switch_slot.x - 4, switch_slot.y - 9, 8, 18}, 2, rgb(20, 21, 23));
    // The lever, thrown down to OFF.
    fill_rounded(c, {switch_slot.x - 3, switch_slot.y - 1, 6, 16}, 2.5, rgb(196, 198, 200));
    disc(c, {switch_slot.x, switch_slot.y + 14}, 3.5, rgb(225, 226, 228));
}

void mode_selector(Canvas& c)
{
    const struct {
        const char* name;
        double angle, radius;
    } positions[] = {{"OFF", -95, 35}, {"ADF", -32, 31}, {"ANT", 32, 31}, {"LOOP", 95, 36}};
    for (const auto& position : positions) {
        tick(c, gain_knob, position.angle, 21, 25);
        label_at(c, position.name, gain_knob, position.angle, position.radius, 7);
    }
    // The selector skirt, its pointer at ADF, and the GAIN knob on top.
    disc(c, gain_knob, 21, plate_edge);
    disc(c, gain_knob, 20, rgb(36, 38, 41));
    tick(c, gain_knob, -32, 14, 20, 2.2);
    pointer_knob(c, gain_knob, 12, 120);
    legend(c, "GAIN", Point{gain_knob.x, 135}, small);
}

void frequency(Canvas& c)
{
    legend(c, "FREQUENCY", Point{frequency_window.centre().x, 51}, small);
    window(c, frequency_window);
    legend(c, "kHz", Point{frequency_window.centre().x, 108}, small);
}

void band_scale(Canvas& c)
{
    const struct {
        const char* band;
        double from, to, label;
    } bands[] = {{"19-40", -84, -20, -36}, {"40-84", -16, 16, 0}, {"84-175", 20, 84, 38}};
    cairo_t* cr = c.cr();
    for (const auto& band : bands) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, tune_knob.x, tune_knob.y, 31, (band.from - 90) * radians_per_degree,
                  (band.to - 90) * radians_per_degree);
        cairo_set_line_width(cr, 1.5);
        const Colour white = colours::marking_white;
        cairo_set_source_rgb(cr, white.r, white.g, white.b);
        cairo_stroke(cr);
        cairo_restore(cr);
        tick(c, tune_knob, band.from, 28, 34);
        tick(c, tune_knob, band.to, 28, 34);
        label_at(c, band.band, tune_knob, band.label, 44, 7);
    }
    pointer_knob(c, tune_knob, 22, 0);
    legend(c, "TUNE", Point{tune_knob.x, 148}, small);
}

void signal_meter(Canvas& c)
{
    fill_rounded(c, meter.inset(-2), 3, plate_edge);
    fill_rounded(c, meter, 2, rgb(222, 220, 208));
    const Point pivot{meter.x + meter.width / 2, meter.y + meter.height - 4};
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, pivot.x, pivot.y, 26, (-50 - 90) * radians_per_degree, (50 - 90) * radians_per_degree);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i <= 5; ++i) {
        const double a = (-50 + 20 * i) * radians_per_degree;
        line(c, {pivot.x + 26 * std::sin(a), pivot.y - 26 * std::cos(a)},
             {pivot.x + 31 * std::sin(a), pivot.y - 31 * std::cos(a)}, 1.2, rgb(24, 24, 24));
    }
    // The needle resting at the left stop.
    const double rest = -46 * radians_per_degree;
    line(c, pivot, {pivot.x + 29 * std::sin(rest), pivot.y - 29 * std::cos(rest)}, 1.3, rgb(200, 30, 24));
    disc(c, pivot, 2.5, rgb(24, 24, 24));
    legend(c, "SIGNAL", Point{meter.centre().x, meter.y + meter.height + 8}, small);
}

void draw_adf_head(Canvas& c)
{
    faceplate(c);
    legend_downwards(c, "ADF", 16, 56, 22);
    loop_control(c);
    bfo_switch(c);
    mode_selector(c);
    frequency(c);
    band_scale(c);
    signal_meter(c);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(adf_faceplate, draw_adf_head),
};
