// Dial scales: ticks and numbers placed by value on an arc. Angles are in
// degrees clockwise from twelve o'clock, as instrument scales are drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/geometry.h"
#include "art/text.h"

namespace art {

struct Dial {
    Point centre;
    double min_value = 0, max_value = 1;
    double min_angle = -135, max_angle = 135;  // degrees at min_value and max_value

    double angle_of(double value) const;       // linear between the two ends
    Point at(double value, double radius) const;
};

struct Ticks {
    double from = 0, to = 1, step = 0.1;  // values marked, both ends included
    double outer_radius = 10;
    double length = 2;
    double width = 1;
    Colour colour = colours::marking_white;
};
void ticks(Canvas& c, const Dial& dial, Ticks t);

// Each label centred at its value on a circle of the given radius.
void numbers(Canvas& c, const Dial& dial, const std::vector<std::pair<double, std::string>>& labels, double radius,
             TextStyle style);

}  // namespace art
