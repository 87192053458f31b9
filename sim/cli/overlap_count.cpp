#include "sim/cli/overlap_count.h"

#include <algorithm>
#include <numeric>

namespace sim {

namespace {

// Counts of points at or below a compressed coordinate.
class Fenwick {
public:
    explicit Fenwick(std::size_t size) : tree_(size + 1, 0) {}
    void add(std::size_t at)
    {
        for (++at; at < tree_.size(); at += at & -at)
            ++tree_[at];
    }
    // Points at positions below `end`.
    std::uint64_t below(std::size_t end) const
    {
        std::uint64_t sum = 0;
        for (; end > 0; end -= end & -end)
            sum += tree_[end];
        return sum;
    }

private:
    std::vector<std::uint64_t> tree_;
};

struct Point {
    double x, y;
};

// For each query q, the number of points p with p.x <= q.x and p.y <= q.y.
std::vector<std::uint64_t> dominated(std::vector<Point> points, std::span<const Point> queries)
{
    std::ranges::sort(points, {}, &Point::x);
    std::vector<double> ys(points.size());
    std::ranges::transform(points, ys.begin(), &Point::y);
    std::ranges::sort(ys);
    std::vector<std::size_t> order(queries.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](std::size_t q) { return queries[q].x; });
    Fenwick inserted(ys.size());
    std::vector<std::uint64_t> counts(queries.size());
    std::size_t next = 0;
    for (const std::size_t q : order) {
        for (; next < points.size() && points[next].x <= queries[q].x; ++next)
            inserted.add(std::size_t(std::ranges::lower_bound(ys, points[next].y) - ys.begin()));
        counts[q] = inserted.below(std::size_t(std::ranges::upper_bound(ys, queries[q].y) - ys.begin()));
    }
    return counts;
}

// Adds to each upper box's count the lower boxes it overlaps. A lower and
// an upper box are apart when one lies wholly to one side of the other
// (left, right, above or below); both sizes being above 0, a pair is apart
// on at most one side across and one side up and down, so
// overlapping = all - one side apart + two sides apart.
void count_across(std::span<const ListedBox> lower, std::span<const ListedBox> upper, std::span<std::uint64_t> counts)
{
    const auto sorted = [&](auto edge) {
        std::vector<double> edges(lower.size());
        std::ranges::transform(lower, edges.begin(), edge);
        std::ranges::sort(edges);
        return edges;
    };
    const std::vector<double> rights = sorted(&ListedBox::right), lefts = sorted(&ListedBox::left),
                              bottoms = sorted(&ListedBox::bottom), tops = sorted(&ListedBox::top);
    const auto at_most = [](const std::vector<double>& edges, double v) {
        return std::uint64_t(std::ranges::upper_bound(edges, v) - edges.begin());
    };
    const auto at_least = [](const std::vector<double>& edges, double v) {
        return std::uint64_t(edges.end() - std::ranges::lower_bound(edges, v));
    };
    // Both sides at once, each a "p <= q" on two coordinates: sides the
    // other way round are the same with the coordinate negated.
    const auto both = [&](auto lower_point, auto upper_point) {
        std::vector<Point> points(lower.size()), queries(upper.size());
        std::ranges::transform(lower, points.begin(), lower_point);
        std::ranges::transform(upper, queries.begin(), upper_point);
        return dominated(std::move(points), queries);
    };
    const std::vector<std::uint64_t> left_above =
        both([](const ListedBox& a) { return Point{a.right, a.bottom}; }, [](const ListedBox& b) { return Point{b.left, b.top}; });
    const std::vector<std::uint64_t> left_below =
        both([](const ListedBox& a) { return Point{a.right, -a.top}; }, [](const ListedBox& b) { return Point{b.left, -b.bottom}; });
    const std::vector<std::uint64_t> right_above =
        both([](const ListedBox& a) { return Point{-a.left, a.bottom}; }, [](const ListedBox& b) { return Point{-b.right, b.top}; });
    const std::vector<std::uint64_t> right_below =
        both([](const ListedBox& a) { return Point{-a.left, -a.top}; }, [](const ListedBox& b) { return Point{-b.right, -b.bottom}; });
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const ListedBox& b = upper[i];
        const std::uint64_t one_side = at_most(rights, b.left) + at_least(lefts, b.right) + at_most(bottoms, b.top) +
                                       at_least(tops, b.bottom);
        const std::uint64_t two_sides = left_above[i] + left_below[i] + right_above[i] + right_below[i];
        counts[i] += lower.size() - one_side + two_sides;
    }
}

struct Indexed {
    ListedBox box;
    std::size_t index;
};

// Splits the list in halves, counts within each, then the lower half's
// counted boxes under the upper half's boxes; a short list pair by pair.
void count_within(std::span<const Indexed> boxes, std::span<std::uint64_t> counts)
{
    if (boxes.size() <= 32) {
        for (std::size_t upper = 0; upper < boxes.size(); ++upper)
            for (std::size_t lower = 0; lower < upper; ++lower)
                counts[boxes[upper].index] += boxes[lower].box.counted && overlap(boxes[lower].box, boxes[upper].box);
        return;
    }
    const std::size_t half = boxes.size() / 2;
    count_within(boxes.first(half), counts);
    count_within(boxes.subspan(half), counts);
    std::vector<ListedBox> lower, upper;
    for (const Indexed& i : boxes.first(half))
        if (i.box.counted)
            lower.push_back(i.box);
    if (lower.empty())
        return;
    for (const Indexed& i : boxes.subspan(half))
        upper.push_back(i.box);
    std::vector<std::uint64_t> across(upper.size(), 0);
    count_across(lower, upper, across);
    for (std::size_t i = 0; i < upper.size(); ++i)
        counts[boxes[half + i].index] += across[i];
}

}  // namespace

bool overlap(const ListedBox& a, const ListedBox& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::vector<std::uint64_t> overlapped_below(std::span<const ListedBox> boxes)
{
    // Boxes without area overlap nothing.
    std::vector<Indexed> sized;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].left < boxes[i].right && boxes[i].top < boxes[i].bottom)
            sized.push_back({boxes[i], i});
    std::vector<std::uint64_t> counts(boxes.size(), 0);
    count_within(sized, counts);
    return counts;
}

}  // namespace sim
