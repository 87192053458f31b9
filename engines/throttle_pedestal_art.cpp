// Throttle pedestal, seen from above with forward at the top: a dark
// pedestal with a lighter quadrant plate in the middle. In the plate run
// the slots of the two throttles (forward is more thrust), of the speed
// brake lever on the left and of the flap lever on the right (both pulled
// aft, down the picture, to extend); below the throttles sit the two fuel
// levers. The scale marks stand where each lever's grip comes to rest at
// the ends of its travel, computed from the gauge's slider scales.
#include <cmath>
#include <string>

#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"
#include "engines/throttle_pedestal_layout.h"

namespace {

using namespace art;

constexpr Colour pedestal = rgb(46, 49, 52);
constexpr Colour plate = rgb(64, 67, 71);
constexpr Colour slot = rgb(12, 12, 13);
constexpr Colour white = colours::marking_white;
constexpr Colour dim_white = shade(colours::marking_white, 0.72);
constexpr Colour grip_grey = rgb(150, 154, 158);
constexpr Colour chrome = rgb(196, 200, 204);

constexpr double grip_height = 16;  // throttle handles
constexpr double small_grip_height = 11;  // single levers

// Where a lever's grip centre lies on the face at a fraction of its travel
// (0 at token value 0, 1 at 16384).
struct Travel {
    double x;      // slot centre
    double top;    // bitmap top at value 0
    double shift;  // pixels the bitmap moves for 16384
    double grip;   // grip height
    double grip_centre(double fraction) const { return top + shift * fraction + grip / 2; }
};

constexpr Travel travel_of(const SlidingLever& lever, double grip)
{
    return {.x = on_gauge(lever.bitmap, lever.position).centre().x,
            .top = double(lever.position.y),
            .shift = lever.scale * 16384,
            .grip = grip};
}

constexpr Travel left_throttle = travel_of(pedestal_left_throttle, grip_height);
constexpr Travel right_throttle = travel_of(pedestal_right_throttle, grip_height);
constexpr Travel flap_lever = travel_of(pedestal_flap_lever, small_grip_height);
constexpr Travel speed_brake_lever = travel_of(pedestal_speed_brake_lever, small_grip_height);

void screw(Canvas& c, Point at)
{
    disc(c, at, 3.2, shade(pedestal, 0.55));
    disc(c, {at.x - 0.4, at.y - 0.4}, 2.5, shade(pedestal, 1.5));
    line(c, {at.x - 1.8, at.y + 1.2}, {at.x + 1.8, at.y - 1.2}, 0.9, shade(pedestal, 0.6));
}

void slot_channel(Canvas& c, double x, double from_y, double to_y)
{
    fill_rounded(c, {x - 3.5, from_y - 0.5, 7, to_y - from_y + 1}, 3.5, shade(plate, 1.25));  // lit lower lip
    fill_rounded(c, {x - 3.5, from_y - 1, 7, to_y - from_y}, 3.5, shade(plate, 0.5));
    fill_rounded(c, {x - 3, from_y, 6, to_y - from_y - 1}, 3, slot);
}

void tick(Canvas& c, double x_from, double x_to, double y, Colour colour)
{
    line(c, {x_from, y}, {x_to, y}, 1.2, colour);
}

// Marks to the left (side -1) or right (side 1) of a slot at the given
// fractions of its travel, the two ends longer and bright.
void travel_marks(Canvas& c, const Travel& travel, double side, int steps)
{
    const double inner = travel.x + side * 6, outer = travel.x + side * 12;
    for (int i = 0; i <= steps; ++i) {
        const bool end = i == 0 || i == steps;
        const double y = std::round(travel.grip_centre(double(i) / steps)) + 0.5;
        tick(c, inner, end ? outer : inner + side * 4, y, end ? white : dim_white);
    }
}

void side_legend(Canvas& c, std::string_view text, Point centre, double size = 7, Colour colour = white)
{
    legend(c, text, centre, {.face = Face::sans_bold, .size = size, .colour = colour});
}

void face(Canvas& c)
{
    fill(c, c.bounds(), pedestal);
    fill(c, {0, 0, pedestal_face.width, 1.5}, shade(pedestal, 1.3));
    fill(c, {0, pedestal_face.height - 1.5, pedestal_face.width, 1.5}, shade(pedestal, 0.6));
    for (Point p : {Point{12, 12}, Point{338, 12}, Point{12, 251}, Point{338, 251}, Point{12, 131}, Point{338, 131}})
        screw(c, p);

    // The quadrant plate.
    const Rect quadrant{66, 0, 218, 210};
    fill_rounded(c, {quadrant.x - 1, quadrant.y, quadrant.width + 2, quadrant.height + 1}, 5, shade(pedestal, 0.55));
    fill_rounded_gradient(c, quadrant, 5, shade(plate, 1.1), shade(plate, 0.92));

    // Throttles: slots, FULL and IDLE marks on the outer sides.
    slot_channel(c, left_throttle.x, 8, 150);
    slot_channel(c, right_throttle.x, 8, 150);
    for (double fraction : {0.0, 1.0}) {
        const double y = std::round(left_throttle.grip_centre(fraction)) + 0.5;
        tick(c, 130, 138, y, white);
        tick(c, 211, 219, y, white);
    }
    side_legend(c, "IDLE", {174.5, 87}, 6.5);
    side_legend(c, "THRUST", {174.5, 141}, 6.5, dim_white);
    side_legend(c, "1", {149, 200}, 9);
    side_legend(c, "2", {200, 200}, 9);

    // Speed brake: retracted at the top, extended pulled aft.
    slot_channel(c, speed_brake_lever.x, 44, 175);
    travel_marks(c, speed_brake_lever, -1, 4);
    side_legend(c, "SPEED", {86, 12});
    side_legend(c, "BRAKE", {86, 21});
    side_legend(c, "RET", {90, speed_brake_lever.grip_centre(0)}, 6.5);
    side_legend(c, "EXT", {90, speed_brake_lever.grip_centre(1)}, 6.5);

    // Flaps: up at the top, full pulled aft.
    slot_channel(c, flap_lever.x, 42, 164);
    travel_marks(c, flap_lever, 1, 8);
    side_legend(c, "FLAPS", {261, 12});
    side_legend(c, "UP", {259, flap_lever.grip_centre(0)}, 6.5);
    side_legend(c, "FULL", {262, flap_lever.grip_centre(1)}, 6.5);

    // Fuel levers: the legend between them.
    side_legend(c, "FUEL", {174.5, 157}, 6.5);
    side_legend(c, "CUTOFF", {174.5, 166}, 6, dim_white);
    side_legend(c, "RUN", {174.5, 175}, 6, dim_white);
}

// A grip of the given box, lit from the top left, and a shaft below it.
void lever(Canvas& c, Rect grip, double shaft_width, Colour grip_colour)
{
    const double x = grip.centre().x;
    const double shaft_top = grip.y + grip.height - 1;
    fill(c, {x - shaft_width / 2 + 1, shaft_top, shaft_width, c.height() - shaft_top}, shade(chrome, 0.3));  // shadow
    fill(c, {x - shaft_width / 2, shaft_top, shaft_width, c.height() - shaft_top}, shade(chrome, 0.75));
    fill(c, {x - shaft_width / 2 + 1, shaft_top, 1.5, c.height() - shaft_top}, shade(chrome, 1.3));
    fill_rounded(c, grip, 3, shade(grip_colour, 0.45));
    fill_rounded_gradient(c, grip.inset(1), 2.5, shade(grip_colour, 1.35), shade(grip_colour, 0.8));
    fill(c, {grip.x + 3, grip.y + 1.5, grip.width - 6, 1}, shade(grip_colour, 1.6));
}

void throttle_handle(Canvas& c)
{
    lever(c, {1, 0.5, 32, grip_height}, 8, rgb(70, 72, 76));
    // Finger grooves across the grip.
    for (double y : {6.5, 10.5})
        line(c, {5, y}, {29, y}, 1, rgb(40, 41, 44));
}

void flap_lever_art(Canvas& c)
{
    lever(c, {1, 0.5, 18, small_grip_height}, 6, rgb(200, 202, 204));
    for (double x : {6.5, 10.0, 13.5})
        line(c, {x, 3}, {x, 9}, 1, rgb(120, 122, 126));
}

void speed_brake_lever_art(Canvas& c)
{
    lever(c, {1, 0.5, 18, small_grip_height}, 6, grip_grey);
    line(c, {4, 6}, {16, 6}, 1.2, rgb(80, 82, 86));
}

// A fuel lever in its short gate: a red knob up (frame 0) or down (frame 1).
void fuel_lever(Canvas& c, double knob_y)
{
    fill_rounded(c, {5, 2, 5, 23}, 2.5, slot);
    const Point knob{7.5, knob_y};
    const Colour red = shade(colours::alert_red, 0.85);
    disc(c, {knob.x + 0.6, knob.y + 0.8}, 6, shade(red, 0.3));
    disc(c, knob, 6, shade(red, 0.6));
    disc(c, {knob.x - 0.5, knob.y - 0.5}, 4.8, red);
    disc(c, {knob.x - 2, knob.y - 2}, 1.3, shade(red, 1.6));
}

void fuel_lever_up(Canvas& c)
{
    fuel_lever(c, 7);
}

void fuel_lever_down(Canvas& c)
{
    fuel_lever(c, 20);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(pedestal_face, face),
    bitmap_art(pedestal_left_throttle.bitmap, throttle_handle),
    bitmap_art(pedestal_right_throttle.bitmap, throttle_handle),
    bitmap_art(pedestal_flap_lever.bitmap, flap_lever_art),
    bitmap_art(pedestal_speed_brake_lever.bitmap, speed_brake_lever_art),
    bitmap_art(pedestal_left_fuel_lever, fuel_lever_up),
    bitmap_art(picture_of(pedestal_left_fuel_lever, 1), fuel_lever_down),
    bitmap_art(pedestal_right_fuel_lever, fuel_lever_up),
    bitmap_art(picture_of(pedestal_right_fuel_lever, 1), fuel_lever_down),
};
