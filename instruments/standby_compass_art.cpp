// Standby compass: the heading card as a tape (read from behind, so the
// headings fall from left to right: N 33 30 W ... 6 3 N), its window with
// the white index line, and an empty base.
//
// The host shows the tape through the window, shifted by the share of its
// spare width (the tape's less the window's) the heading has come from the
// first heading towards the last, so the heading under the index line in
// the window's middle lies where tape_x puts it. The card runs on past both
// N marks to fill the window at either end.
#include <cmath>
#include <string>

#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"
#include "instruments/standby_compass_layout.h"

namespace {

using namespace art;

constexpr double tape_width = compass_tape.width;
constexpr double window_width = compass_window.width;
constexpr double index_x = window_width / 2;
constexpr double travel = tape_width - window_width;
constexpr double first_heading = compass_first_heading, last_heading = compass_last_heading;

double tape_x(double heading)
{
    return index_x + travel * (first_heading - heading) / (first_heading - last_heading);
}

std::string card_label(int heading)
{
    switch ((heading % 360 + 360) % 360) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
    default: return std::to_string((heading % 360 + 360) % 360 / 10);
    }
}

void draw_tape(Canvas& c)
{
    fill(c, c.bounds(), colours::face_black);
    // Every 5 degrees a tick from the top edge, longer every 10.
    for (int heading = -70; heading <= 430; heading += 5) {
        const double x = tape_x(heading);
        if (x < -2 || x > tape_width + 2)
            continue;
        const double length = heading % 10 == 0 ? 7 : 4;
        line(c, {x, 0}, {x, length}, 1.2, colours::marking_white);
    }
    for (int heading = -60; heading <= 420; heading += 30) {
        const bool cardinal = heading % 90 == 0;
        const TextStyle style{.face = Face::sans_bold, .size = cardinal ? 12.0 : 10.0,
                              .colour = colours::marking_white};
        legend(c, card_label(heading), Point{tape_x(heading), 15.5}, style);
    }
}

// The window is transparent but for the index line, drawn over the tape.
void draw_window(Canvas& c)
{
    fill(c, {index_x - 1, 0, 2, double(compass_window.height)}, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(compass_base, art::nothing),
    bitmap_art(compass_tape, draw_tape),
    bitmap_art(compass_window, draw_window),
};
