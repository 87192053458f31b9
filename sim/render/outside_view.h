// The view out of the cockpit, drawn where a window's background bitmap is
// see-through: a plain sky over ground whose horizon turns with the bank
// and moves with the pitch the way the attitude director's ball does
// (positive bank turns it clockwise on screen, positive pitch lowers it).
#pragma once

#include <cairo.h>

namespace sim {

class TokenStore;

struct Attitude {
    double pitch_degrees = 0;  // nose up positive
    double bank_degrees = 0;
    friend bool operator==(Attitude, Attitude) = default;
};
// Tokens ATTITUDE_INDICATOR_PITCH_DEGREES and ATTITUDE_INDICATOR_BANK_DEGREES;
// a value that is not a finite number counts as 0.
Attitude attitude_of(const TokenStore& tokens);

struct OutsideView {
    double eye_x = 0, eye_y = 0;   // where the horizon crosses at level attitude, window pixels
    double pixels_per_degree = 8;  // how far a degree of pitch moves the horizon
};

// Paints the view over cr's current clip, under cr's current transform.
void paint_outside_view(cairo_t* cr, const OutsideView& view, Attitude attitude);

}  // namespace sim
