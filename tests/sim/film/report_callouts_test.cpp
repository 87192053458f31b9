// Callouts matched against those a flight expects as they are heard: the
// same answers as giving each hearing, in time order, the first line still
// free that names it, without walking the lines for every hearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/film/report_callouts.h"

namespace {

// Checks CalloutMatcher against first_free_line, a plain reference that gives each hearing, in
// order, the first expected line with its stem that no earlier hearing has taken. Matches holds
// the reference's answers: whether each hearing found a line, and the indexes, in ascending order,
// of the lines no hearing took. lines() turns stems into ExpectedCallouts with made-up words,
// since only stems are matched. The first test compares both on small cases with repeats, misses
// and reordering. The second uses sizes where scanning per hearing would be far too slow, and
// checks the counts and which lines stay unanswered.
struct Matches {
    std::vector<bool> heard_expected;  // one per hearing
    std::vector<std::size_t> unanswered;
};

// Each hearing takes the first free line naming it: the reference.
Matches first_free_line(const std::vector<sim::ExpectedCallout>& expected, const std::vector<std::string>& heard)
{
    Matches matches;
    // Marks which lines a hearing has claimed, so that a stem expected twice is answered twice at
    // most.
    std::vector<bool> taken(expected.size(), false);
    for (const std::string& stem : heard) {
        std::size_t i = 0;
        // Skips lines already taken or naming another stem; i reaching expected.size() means the
        // hearing was not expected.
        while (i < expected.size() && (taken[i] || expected[i].file_stem != stem))
            ++i;
        matches.heard_expected.push_back(i < expected.size());
        if (i < expected.size())
            taken[i] = true;
    }
    // The scan runs in index order, so unanswered comes out ascending, as matcher.unanswered()
    // must.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!taken[i])
            matches.unanswered.push_back(i);
    return matches;
}

std::vector<sim::ExpectedCallout> lines(const std::vector<std::string>& stems)
{
    std::vector<sim::ExpectedCallout> expected;
    for (const std::string& stem : stems)
        expected.push_back({stem, "words of " + stem});
    return expected;
}

TEST(CalloutMatcher, AnswersWhatTheFirstFreeLineWould)
{
    struct Case {
        const char* what;
        std::vector<std::string> expected, heard;
    };
    // The cases cover empty sides, order not mattering, hearings beyond the lines expected, and
    // repeated stems interleaved with others.
    const Case cases[] = {
        {"nothing expected", {}, {"gv80k", "gvv1"}},
        {"nothing heard", {"gv80k", "gvv1"}, {}},
        {"each once, in order", {"gv80k", "gvv1", "gvrotate"}, {"gv80k", "gvv1", "gvrotate"}},
        {"heard in another order", {"gv80k", "gvv1", "gvrotate"}, {"gvrotate", "gv80k", "gvv1"}},
        {"one missing, one not expected", {"gv80k", "gvv1", "gvrotate"}, {"gv80k", "gvrotate", "gvrotate"}},
        {"expected twice, heard once", {"gvlnd", "gv80k", "gvlnd"}, {"gvlnd", "gv80k"}},
        {"expected twice, heard three times", {"gvlnd", "gvlnd"}, {"gvlnd", "gvlnd", "gvlnd"}},
        {"repeats interleaved",
         {"gvloalive", "gvglalive", "gvloalive", "gvomtime", "gvloalive"},
         {"gvloalive", "gvloalive", "gvomtime", "gvomtime", "gvglalive", "gvloalive", "gvloalive", "gvlnd"}},
        {"none of those heard expected", {"gv80k"}, {"gvv1", "gvv1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<sim::ExpectedCallout> expected = lines(c.expected);
        const Matches reference = first_free_line(expected, c.heard);

        // The matcher is fed the same hearings one at a time, in the same order as the reference.
        sim::CalloutMatcher matcher(expected);
        std::vector<bool> heard_expected;
        for (const std::string& stem : c.heard)
            heard_expected.push_back(matcher.hear(stem));
        EXPECT_EQ(heard_expected, reference.heard_expected);
        EXPECT_EQ(matcher.unanswered(), reference.unanswered);
        // answered() is the count of taken lines, the complement of unanswered.
        EXPECT_EQ(matcher.answered(), expected.size() - reference.unanswered.size());
    }
}

// Walking the lines for every hearing would compare billions of names here.
TEST(CalloutMatcher, ManyLinesAndHearingsAnswerWithoutWalkingTheLines)
{
    // 100,000 lines of one stem and 160,000 hearings: a scan per hearing would compare on the
    // order of billions of names.
    constexpr std::size_t line_count = 100'000, answering = 60'000, others = 100'000;
    sim::CalloutMatcher matcher(lines(std::vector<std::string>(line_count, "gvomtime")));
    std::size_t answered = 0;
    for (std::size_t i = 0; i < answering + others; ++i)
        answered += matcher.hear(i % 8 < 3 ? "gvomtime" : "gvlnd") ? 1 : 0;
    EXPECT_EQ(answered, answering);
    const std::vector<std::size_t> unanswered = matcher.unanswered();
    ASSERT_EQ(unanswered.size(), line_count - answering);
    EXPECT_EQ(unanswered.front(), answering) << "the first lines are the answered ones";
    EXPECT_EQ(unanswered.back(), line_count - 1);
}

}  // namespace
