/*
 * Suggests a name for a mistyped word by case-insensitive edit distance, and lists the host's
 * token names as candidates.
 */
#include "sim/base/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "sim/base/host_names.h"

namespace sim {

namespace {

// Edit distance keeping one row: row[j] is the cost of turning the first i letters of a into the
// first j of b, and diagonal holds the previous row's row[j-1].
std::size_t distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> nearest(std::string_view word, std::span<const std::string> candidates)
{
    std::optional<std::string> best;
    // A candidate counts only at most max(2, a third of the word's length) edits away: 5 letters
    // allow 2, 12 allow 4; on a tie the earlier candidate stays.
    std::size_t best_distance = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t d = distance(word, candidate);
        if (d < best_distance) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

std::string did_you_mean(std::string_view word, std::span<const std::string> candidates)
{
    const std::optional<std::string> near = nearest(word, candidates);
    return near ? "; did you mean " + *near + "?" : "";
}

std::vector<std::string> token_names()
{
    std::vector<std::string> names;
    for (const HostName& token : TOKEN_NAMES)
        names.emplace_back(token.name);
    return names;
}

}  // namespace sim
