// Where a needle points and how far a moving image has travelled.
#pragma once

#include <span>

#include "host/records.h"

namespace sim {

// The needle's angle in degrees for a value, clockwise on screen from
// pointing right (screen y grows downward). Each row's angle is the
// direction from `pivot` to the row's point; rows are taken in value order
// whatever their stored order, neighbours turn the short way round (a half
// turn goes clockwise) except in a table of two rows, which says nothing of
// the way round: there the needle turns clockwise as the value grows, as
// dials do (the panel's two-row dials sweep up to 300 degrees), values
// between rows interpolate linearly and values
// beyond the first or last row keep that row's angle. No rows: 0.
double needle_angle(std::span<const NONLINEARITY> rows, PIXPOINT pivot, double value);

// (value - min) / (max - min) clamped to [0, 1]; min may be larger than max.
// 0 when min equals max or a number is missing (NaN).
double travel_fraction(double value, double min, double max);

}  // namespace sim
