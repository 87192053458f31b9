/*
 * Needle and travel geometry for drawing. needle_angle turns each table row into a value and a
 * screen angle, sorts the rows by value, unwraps the angles so neighbours differ by at most half a
 * turn, then interpolates linearly. travel_fraction maps a value onto [0, 1].
 */
#include "sim/render/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sim {

double needle_angle(std::span<const NONLINEARITY> rows, PIXPOINT pivot, double value)
{
    struct Row {
        double value, angle;
    };
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const NONLINEARITY& row : rows)
        sorted.push_back({row.value, std::atan2(double(row.pt.y - pivot.y), double(row.pt.x - pivot.x)) * 180 /
                                         std::numbers::pi});
    if (sorted.empty())
        return 0;
    // Stable, so rows with equal values keep their stored order.
    std::ranges::stable_sort(sorted, {}, &Row::value);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // For example, 170 then -170: the gap of -340 is ≤ -180, so -170 becomes 190, a 20-degree
        // step.
        while (sorted[i].angle - sorted[i - 1].angle > 180)
            sorted[i].angle -= 360;
        while (sorted[i].angle - sorted[i - 1].angle <= -180)
            sorted[i].angle += 360;
    }
    // Two rows leave the way round open: the needle turns clockwise as the
    // value grows, as dials do.
    if (sorted.size() == 2 && sorted[1].angle < sorted[0].angle)
        sorted[1].angle += 360;

    // Written as a negation so that NaN also gets the first row's angle.
    if (!(value > sorted.front().value))
        return sorted.front().angle;
    if (value >= sorted.back().value)
        return sorted.back().angle;
    std::size_t i = 0;
    // Stops before the end because value < back.value here. That also means from.value < value ≤
    // to.value, so the division below never divides by zero.
    while (value > sorted[i + 1].value)
        ++i;
    const Row& from = sorted[i];
    const Row& to = sorted[i + 1];
    const double t = (value - from.value) / (to.value - from.value);
    return from.angle + t * (to.angle - from.angle);
}

double travel_fraction(double value, double min, double max)
{
    // Works with min > max: value 2, min 10, max 0 gives 0.8.
    const double fraction = (value - min) / (max - min);
    if (min == max || std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace sim
