/*
 * Places scale marks by value: Dial maps a value linearly to an angle and then to a point, and
 * ticks and numbers draw at those points through the shape and text helpers.
 */
#include "art/dial.h"

#include <cmath>
#include <numbers>

#include "art/shapes.h"

namespace art {

double Dial::angle_of(double value) const
{
    // Example with the default ends, 0..1 over -135..135: value 0.5 gives 0 degrees. Values
    // outside the range extrapolate along the same line.
    return min_angle + (value - min_value) * (max_angle - min_angle) / (max_value - min_value);
}

Point Dial::at(double value, double radius) const
{
    double a = angle_of(value) * std::numbers::pi / 180;
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

void ticks(Canvas& c, const Dial& dial, Ticks t)
{
    // Counted, not accumulated, so the last tick lands on `to`.
    int count = int(std::floor((t.to - t.from) / t.step + 1e-9));
    for (int i = 0; i <= count; ++i) {
        double value = t.from + i * t.step;
        line(c, dial.at(value, t.outer_radius - t.length), dial.at(value, t.outer_radius), t.width, t.colour);
    }
}

void numbers(Canvas& c, const Dial& dial, const std::vector<std::pair<double, std::string>>& labels, double radius,
             TextStyle style)
{
    for (const auto& [value, text] : labels)
        legend(c, text, dial.at(value, radius), style);
}

}  // namespace art
