// Counting the earlier boxes each box of a list overlaps, checked against
// testing every pair, on boxes made to share edges, corners and areas.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sim/cli/overlap_count.h"

namespace {

std::vector<std::uint64_t> pair_by_pair(const std::vector<sim::ListedBox>& boxes)
{
    std::vector<std::uint64_t> counts(boxes.size(), 0);
    for (std::size_t upper = 0; upper < boxes.size(); ++upper)
        for (std::size_t lower = 0; lower < upper; ++lower)
            counts[upper] += boxes[lower].counted && sim::overlap(boxes[lower], boxes[upper]);
    return counts;
}

TEST(OverlapCount, SmallCases)
{
    const struct {
        const char* what;
        std::vector<sim::ListedBox> boxes;
        std::vector<std::uint64_t> counts;
    } cases[] = {
        {"one over another", {{0, 0, 10, 10, true}, {5, 5, 15, 15, true}}, {0, 1}},
        {"the lower one not counted", {{0, 0, 10, 10, false}, {5, 5, 15, 15, true}}, {0, 0}},
        {"the upper one not counted", {{0, 0, 10, 10, true}, {5, 5, 15, 15, false}}, {0, 1}},
        {"edges touching", {{0, 0, 10, 10, true}, {10, 0, 20, 10, true}, {0, 10, 10, 20, true}}, {0, 0, 0}},
        {"corners touching", {{0, 0, 10, 10, true}, {10, 10, 20, 20, true}}, {0, 0}},
        {"one inside another", {{0, 0, 100, 100, true}, {40, 40, 60, 60, true}, {45, 45, 55, 55, true}}, {0, 1, 2}},
        {"a box without area", {{0, 0, 10, 10, true}, {5, 5, 5, 8, true}, {0, 5, 10, 5, true}}, {0, 0, 0}},
        {"crossing bars", {{0, 40, 100, 60, true}, {40, 0, 60, 100, true}}, {0, 1}},
        {"apart across but not up and down", {{0, 0, 10, 10, true}, {20, 5, 30, 15, true}}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::overlapped_below(c.boxes), c.counts) << c.what;
}

TEST(OverlapCount, MatchesTestingEveryPair)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        // Few coordinates, so that edges, corners and whole boxes coincide.
        std::uniform_int_distribution<int> at(0, round % 2 ? 6 : 40), size(0, round % 2 ? 4 : 25), coin(0, 2);
        // Lists long enough to be split, down to short ones counted pair by pair.
        std::vector<sim::ListedBox> boxes(std::size_t(1 + round * 7 % 300));
        for (sim::ListedBox& b : boxes) {
            const double x = at(random), y = at(random);
            b = {x, y, x + size(random), y + size(random), coin(random) > 0};
        }
        ASSERT_EQ(sim::overlapped_below(boxes), pair_by_pair(boxes)) << "round " << round;
    }
}

// Thousands of boxes on one spot: the pairs are counted, not visited.
TEST(OverlapCount, ManyBoxesOnOneSpot)
{
    const std::vector<sim::ListedBox> boxes(5000, {0, 0, 50, 50, true});
    const std::vector<std::uint64_t> counts = sim::overlapped_below(boxes);
    for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(1234), boxes.size() - 1})
        EXPECT_EQ(counts[i], i);
}

}  // namespace
