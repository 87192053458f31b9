// How many earlier boxes of a list each box overlaps, for lists of many
// thousands of boxes lying on one another: counted in O(n log² n), without
// visiting each overlapping pair.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

// A box of a list; later boxes lie on top of earlier ones.
struct ListedBox {
    double left, top, right, bottom;
    bool counted;  // whether boxes above count this one
};

// Whether two boxes share some area (touching edges do not).
bool overlap(const ListedBox& a, const ListedBox& b);

// For each box, the number of earlier boxes with `counted` it overlaps.
std::vector<std::uint64_t> overlapped_below(std::span<const ListedBox> boxes);

}  // namespace sim
