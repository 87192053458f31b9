// The report's summary and its tables of events and named variables.
#include <algorithm>

#include "sim/base/cycle.h"
#include "sim/film/event_words.h"
#include "sim/film/report_page.h"
#include "sim/film/svg_plot.h"
#include "sim/base/text.h"

namespace sim {

namespace {

// Escapes the words, then wraps them in curly double quotes.
std::string quoted(const std::string& words)
{
    return "\u201c" + escape_html(words) + "\u201d";
}

// The text goes in as given, so callers escape it first. The class "n" right-aligns the cell and
// "bad" marks it in red, as the style sheet defines.
std::string cell(const std::string& text, const char* cls = nullptr)
{
    return std::string(cls ? "<td class=\"" + std::string(cls) + "\">" : "<td>") + text + "</td>";
}

std::string what_of(const Report::Moment& moment)
{
    // Callouts show bold and quoted, and every other kind as plain escaped text.
    return moment.kind == Report::MomentKind::callout ? "<b>" + quoted(moment.what) + "</b>" : escape_html(moment.what);
}

// A table whose rows a search box above it filters, behind a <details>.
std::string filtered_table(const std::string& id, const std::string& summary, const std::string& head,
                           const std::string& rows)
{
    // The box's data-filter holds the table's id, and the page script uses it to find the rows to
    // filter, so each id may be used only once on the page, as with "events" and "changes". The
    // details element has no open attribute, so the table starts folded.
    return "<details><summary>" + escape_html(summary) + "</summary>\n<input type=\"search\" data-filter=\"" + id +
           "\" placeholder=\"filter: any text of a row\" aria-label=\"filter the rows\">\n<table id=\"" + id +
           "\"><thead><tr>" + head + "</tr></thead><tbody>\n" + rows + "</tbody></table>\n</details>\n";
}

}  // namespace

// The cycle count is last - first + 1 clamped at 0, so a last cycle of 99 after a first cycle of
// 100 gives 0 cycles. The key-event and sound totals are sums over their per-kind counts.
std::string ReportPage::summary() const
{
    std::size_t keys = 0, sounds = 0;
    for (const Report::KeyCount& kind : report_.key_counts_)
        keys += kind.count;
    for (const auto& [file, count] : report_.sound_counts_)
        sounds += count;
    std::string html = "<p><b>" + clock_time(end_seconds()) + "</b> of flight (" +
                       counted(std::size_t(std::max(last_cycle_ - report_.first_cycle_ + 1, 0)), "cycle", "cycles") +
                       " of 1/18 s): " + counted(report_.callouts_heard_, "callout", "callouts") + ", " +
                       counted(keys, "key event", "key events") + ", " + counted(sounds, "other sound", "other sounds") +
                       ".</p>\n";
    html += callout_summary();

    if (!report_.key_counts_.empty()) {
        // The counts are copied because report_ is const. The sort is stable, so kinds with equal
        // counts keep their stored order.
        std::vector<Report::KeyCount> kinds = report_.key_counts_;
        std::ranges::stable_sort(kinds, std::greater{}, &Report::KeyCount::count);
        html += "<h3>Key events by kind</h3>\n<p class=\"counts\">";
        for (const Report::KeyCount& kind : kinds)
            html += "<span>" + escape_html(key_event_words(kind.id)) + " \u00d7 " + std::to_string(kind.count) +
                    "</span> ";
        html += "</p>\n";
    }
    if (!report_.sound_counts_.empty()) {
        html += "<h3>Other sounds</h3>\n<p class=\"counts\">";
        // Sounds are shown in the order sound_counts_ gives them, unsorted.
        for (const auto& [file, count] : report_.sound_counts_)
            html += "<span>" + escape_html(file) + " \u00d7 " + std::to_string(count) + "</span> ";
        html += "</p>\n";
    }
    if (report_.other_kinds_)
        html += "<p class=\"note\">" + counted(report_.other_kinds_, "event", "events") +
                " of further kinds not counted apart.</p>\n";

    // There are three cases: no checks, every check holding (worded apart for a single check), or
    // the failures listed with their number out of the total.
    if (const auto& checks = report_.checks_) {
        html += "<h3>Scenario checks</h3>\n";
        if (checks->count == 0)
            html += "<p>The scenario has no checks.</p>\n";
        else if (checks->failures.empty())
            html += checks->count == 1 ? "<p>Its one check holds.</p>\n"
                                       : "<p>All " + std::to_string(checks->count) + " checks hold.</p>\n";
        else {
            html += "<p class=\"bad\">" + std::to_string(checks->failures.size()) + " of " +
                    counted(std::size_t(checks->count), "check", "checks") + " failed:</p>\n<ul>\n";
            for (const std::string& failure : checks->failures)
                html += "<li>" + escape_html(failure) + "</li>\n";
            html += "</ul>\n";
        }
    }
    return "<section class=\"summary\">\n" + html + "</section>\n";
}

// There is one table row per callout row, with its time span, words, a "× n" when heard again and
// its gauge. The expected column exists only when there is a matcher.
std::string ReportPage::callout_summary() const
{
    const std::optional<CalloutMatcher>& expected = report_.expected_;
    std::string rows;
    for (const Report::Callout& callout : report_.callouts_) {
        rows += "<tr>" + cell(span(callout.first_cycle, callout.last_cycle)) +
                cell("<b>" + quoted(callout.words) + "</b>" +
                     (callout.count > 1 ? " \u00d7 " + std::to_string(callout.count) : "")) +
                cell(escape_html(callout.gauge));
        if (expected)
            rows += callout.expected ? cell("expected") : cell("not expected", "bad");
        rows += "</tr>\n";
    }
    std::string missing;
    std::size_t unanswered = 0;
    // At most MAX_CALLOUT_ROWS unanswered lines are named and the rest are only counted; if the
    // limit were 50 and 53 lines were unanswered, 50 would be named followed by "and 3 more".
    if (expected)
        for (const std::size_t line : expected->unanswered())
            if (++unanswered <= Report::MAX_CALLOUT_ROWS)
                missing += (missing.empty() ? "" : ", ") + quoted(expected->expected()[line].words);
    if (unanswered > Report::MAX_CALLOUT_ROWS)
        missing += " and " + std::to_string(unanswered - Report::MAX_CALLOUT_ROWS) + " more";

    std::string html = "<h3>Callouts heard</h3>\n";
    if (expected) {
        // hear_callout counts every hearing and asks the matcher once for each, so answered never
        // exceeds callouts_heard_ and this difference cannot wrap.
        const std::size_t unexpected = report_.callouts_heard_ - expected->answered();
        html += "<p>" + std::to_string(expected->answered()) + " of " +
                counted(expected->expected().size(), "expected callout", "expected callouts") + " heard" +
                (unexpected ? ", " + counted(unexpected, "callout", "callouts") + " not expected" : "") + ".</p>\n";
    }
    if (!rows.empty())
        html += "<table><thead><tr><th>time</th><th>callout</th><th>gauge</th>" +
                std::string(expected ? "<th>expected</th>" : "") + "</tr></thead><tbody>\n" + rows +
                "</tbody></table>\n";
    else
        html += "<p>None.</p>\n";
    // These are callouts heard after the rows were full; they have neither a row nor a run.
    if (report_.callouts_left_out_)
        html += "<p class=\"note\">And " + counted(report_.callouts_left_out_, "more callout", "more callouts") +
                " not in a row.</p>\n";
    if (!missing.empty())
        html += "<p class=\"bad\">Expected and not heard: " + missing + ".</p>\n";
    return html;
}

std::string ReportPage::runs() const
{
    std::string rows;
    for (const Report::Run& run : report_.runs_) {
        // Each run is passed through what_of as a moment so that callouts look the same here as in
        // the full list. A single occurrence leaves the count cell empty.
        const Report::Moment as_moment{run.first_cycle, run.kind, run.gauge, run.what};
        rows += "<tr>" + cell(span(run.first_cycle, run.last_cycle)) + cell(escape_html(run.gauge)) +
                cell(what_of(as_moment)) + cell(run.count > 1 ? "\u00d7 " + std::to_string(run.count) : "", "n") +
                "</tr>\n";
    }
    std::string html = "<h2>Callouts, sounds and key events</h2>\n<p class=\"note\">Like events from one gauge one "
                       "after another, with pauses of at most " +
                       std::to_string(Report::RUN_GAP_CYCLES / CYCLES_PER_SECOND) + " s, are one row.</p>\n" +
                       "<table id=\"runs\"><thead><tr><th>time</th><th>gauge</th><th>what</th><th>times</th></tr>"
                       "</thead><tbody>\n" +
                       rows + "</tbody></table>\n";
    // Callouts left out never opened a run, so they are added to the runs left out.
    if (const std::size_t left_out = report_.runs_left_out_ + report_.callouts_left_out_)
        html += "<p class=\"note\">" + counted(left_out, "more event", "more events") + " not in a row.</p>\n";
    return html + full_list();
}

// hear_callout adds a moment only when a callout opens a new row. Repeats and left-out callouts
// are therefore not in moments_, and they are counted below as heard minus rows.
std::string ReportPage::full_list() const
{
    std::string rows;
    for (const Report::Moment& moment : report_.moments_)
        rows += "<tr>" + cell(clock_time(seconds(moment.cycle))) + cell(escape_html(moment.gauge)) +
                cell(what_of(moment)) + "</tr>\n";
    std::string html = filtered_table(
        "events", "Every callout, sound and key event (" + std::to_string(report_.moments_.size()) + ")",
        "<th>time</th><th>gauge</th><th>what</th>", rows);
    if (report_.moments_left_out_)
        html += "<p class=\"note\">" +
                counted(report_.moments_left_out_, "more sound or key event", "more sounds and key events") +
                " not listed.</p>\n";
    // A callout's repeats are counted in its rows above.
    if (const std::size_t unlisted = report_.callouts_heard_ - report_.callouts_.size())
        html += "<p class=\"note\">" + counted(unlisted, "more callout", "more callouts") + " not listed.</p>\n";
    return html;
}

// Each tracked variable gets a step strip built from its steps, placed on the time axis in
// seconds. The first and last change cells stay empty when the variable never changed.
std::string ReportPage::named() const
{
    std::string rows;
    for (const Report::NamedTrack& track : report_.named_) {
        std::vector<StepStretch> stretches;
        for (const Report::Step& step : track.steps)
            stretches.push_back({seconds(step.cycle), double(step.low), double(step.high), double(step.last)});
        rows += "<tr>" + cell(escape_html(track.gauge)) + cell(escape_html(track.name)) +
                cell(std::to_string(track.changes), "n") +
                cell(track.changes ? clock_time(seconds(track.first_change)) : "") +
                cell(track.changes ? clock_time(seconds(track.last_change)) : "") +
                cell(std::to_string(track.value), "n") +
                cell(svg_steps(double(track.start_value), stretches, end_seconds())) + "</tr>\n";
    }
    std::string html = "<h2>Named variables</h2>\n<table id=\"named\"><thead><tr><th>gauge</th><th>name</th>"
                       "<th>changes</th><th>first</th><th>last</th><th>at the end</th><th>its values over the flight"
                       "</th></tr></thead><tbody>\n" +
                       rows + "</tbody></table>\n";
    std::string changes;
    for (const Report::Moment& change : report_.named_changes_)
        changes += "<tr>" + cell(clock_time(seconds(change.cycle))) + cell(escape_html(change.gauge)) +
                   cell(escape_html(change.what)) + "</tr>\n";
    // Every change goes in a folded table, with the changes beyond the list counted after it.
    html += filtered_table("changes", "Every change (" + std::to_string(report_.named_changes_.size()) + ")",
                           "<th>time</th><th>gauge</th><th>change</th>", changes);
    if (report_.named_changes_left_out_)
        html += "<p class=\"note\">" + counted(report_.named_changes_left_out_, "more change", "more changes") +
                " not listed.</p>\n";
    return html;
}

}  // namespace sim
