/*
 * Reads a TOML scenario file into a Scenario, checking each key and value and failing with the
 * file and line, then loads its gauges and flies it. read_scenario comes first, then
 * prepare_scenario, which loads the gauges and checks presses against their bitmaps, then
 * fly_scenario. fly_scenario writes the top-level tokens before start-up. Each step then writes
 * its tokens and named variables, makes its press, runs its cycles and compares what was heard and
 * shown with its expectations. Unmet expectations are gathered as strings, while malformed input
 * and unpublished named writes throw ScenarioError.
 */
#include "sim/flight/scenario.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <toml++/toml.h>

#include "sim/base/file_reading.h"
#include "sim/flight/token_pair.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/base/text.h"

namespace sim {

namespace {

// Turns TOML nodes into scenario values; each method either returns a checked value or throws
// ScenarioError through fail.
class Reader {
public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    // Messages take the form file:line: problem, e.g. "s.toml:12: cycles must not be negative".
    [[noreturn]] void fail(int line, const std::string& problem) const
    {
        throw ScenarioError(file_.string() + ":" + std::to_string(line) + ": " + problem);
    }
    // Uses the line where the node begins in the source.
    [[noreturn]] void fail(const toml::node& node, const std::string& problem) const
    {
        fail((int)node.source().begin.line, problem);
    }

    // Returns whatever toml_number yields; a node it gives nothing for fails, naming what.
    double number(const toml::node& node, const std::string& what) const
    {
        if (const std::optional<double> value = toml_number(node))
            return *value;
        fail(node, what + " must be a number");
    }

    // An integer from low to high.
    std::int64_t integer(const toml::node& node, const std::string& what, std::int64_t low, std::int64_t high) const
    {
        // Only TOML integers pass, so a float such as 3.0 fails as not an integer; the range check
        // is inclusive at both ends.
        const auto* value = node.as_integer();
        if (!value)
            fail(node, what + " must be an integer");
        if (value->get() < low || value->get() > high)
            fail(node, what + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                           std::to_string(value->get()));
        return value->get();
    }

    // Each pair goes through read_token_pair, whose errors are routed back to fail so they carry
    // this file's name.
    std::vector<TokenWrite> tokens(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "tokens must be a table of token names or numbers");
        std::vector<TokenWrite> writes;
        for (auto&& [key, value] : *table)
            writes.push_back(read_token_pair(key, value, [&](int line, const std::string& problem) { fail(line, problem); }));
        return writes;
    }

    // Values must be integers from 0 to 0xFFFFFFFF so the cast to uint32_t loses nothing; each
    // write keeps its value's own line for later messages.
    std::vector<NamedWrite> named(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "named must be a table of variable names");
        std::vector<NamedWrite> writes;
        for (auto&& [key, value] : *table) {
            const auto* number = value.as_integer();
            if (!number)
                fail(value, "named variable " + std::string(key.str()) + " must be an integer");
            if (number->get() < 0 || number->get() > 0xFFFFFFFFll)
                fail(value, "named variable " + std::string(key.str()) + " must fit 32 bits unsigned");
            writes.push_back({std::string(key.str()), (std::uint32_t)number->get(), (int)value.source().begin.line});
        }
        return writes;
    }

    // Reads {gauge, x, y, hold}: x and y must fit PIXEL's range, hold defaults to 1, and any other
    // key fails.
    Press press(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "press must be a table {gauge, x, y, hold}");
        Press press;
        press.line = (int)node.source().begin.line;
        const toml::node* gauge = table->get("gauge");
        if (!gauge || !gauge->is_string())
            fail(node, "press needs a gauge name");
        press.gauge = *gauge->value<std::string>();
        const toml::node* x = table->get("x");
        const toml::node* y = table->get("y");
        if (!x || !y)
            fail(node, "press needs x and y");
        constexpr std::int64_t pixel_low = std::numeric_limits<PIXEL>::min(), pixel_high = std::numeric_limits<PIXEL>::max();
        press.point = {(PIXEL)integer(*x, "press x", pixel_low, pixel_high),
                       (PIXEL)integer(*y, "press y", pixel_low, pixel_high)};
        // A hold below 1 gets its own message before the general range check; a hold that is not
        // an integer falls through to integer's type message.
        if (const toml::node* hold = table->get("hold")) {
            const auto* cycles = hold->as_integer();
            if (cycles && cycles->get() < 1)
                fail(*hold, "press hold must be at least 1 cycle");
            press.hold = (int)integer(*hold, "press hold", 1, std::numeric_limits<int>::max());
        }
        // Stray keys are checked last, so a missing gauge, x or y is reported before an unknown
        // field.
        for (auto&& [key, value] : *table)
            if (key != "gauge" && key != "x" && key != "y" && key != "hold")
                fail(value, "press has no field \"" + std::string(key.str()) + "\"");
        return press;
    }

    // The strings of a list, and the line of each, then of the list's end.
    std::vector<std::string> strings(const toml::node& node, const std::string& what, std::vector<int>& lines) const
    {
        const toml::array* list = node.as_array();
        if (!list)
            fail(node, what + " must be a list of strings");
        std::vector<std::string> out;
        for (const toml::node& item : *list) {
            if (!item.is_string())
                fail(item, what + " must be a list of strings");
            out.push_back(*item.value<std::string>());
            lines.push_back((int)item.source().begin.line);
        }
        // The end line lets first_difference point at the list's close when more items came than
        // were listed, so lines holds one more entry than the list returned.
        lines.push_back((int)node.source().end.line);
        return out;
    }

    // gauge and text must be strings and hidden a boolean; a key whose value has the wrong type
    // fails as having no such field of this type.
    ElementExpectation element(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "each expected element is a table {gauge, index, ...}");
        ElementExpectation expectation;
        expectation.line = (int)node.source().begin.line;
        for (auto&& [key, value] : *table) {
            if (key == "gauge" && value.is_string())
                expectation.gauge = *value.value<std::string>();
            else if (key == "index")
                expectation.index = (int)integer(value, "element index", std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max());
            else if (key == "hidden" && value.is_boolean())
                expectation.hidden = *value.value<bool>();
            else if (key == "value")
                expectation.value = number(value, "value");
            else if (key == "x")
                expectation.x = number(value, "x");
            else if (key == "y")
                expectation.y = number(value, "y");
            else if (key == "rotation")
                expectation.rotation = number(value, "rotation");
            else if (key == "text" && value.is_string())
                expectation.text = *value.value<std::string>();
            else
                fail(value, "an expected element has no field \"" + std::string(key.str()) + "\" of this type");
        }
        // gauge is checked after the loop because the table may list keys in any order; an empty
        // name fails here too.
        if (expectation.gauge.empty())
            fail(node, "an expected element needs its gauge");
        return expectation;
    }

    // Accepts only sounds, keys, named and elements; sounds and keys also fill the per-item line
    // lists used in failure messages.
    Expectations expectations(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "expect must be a table");
        Expectations expect;
        expect.line = (int)node.source().begin.line;
        for (auto&& [key, value] : *table) {
            if (key == "sounds")
                expect.sounds = strings(value, "expect.sounds", expect.sound_lines);
            else if (key == "keys")
                expect.keys = strings(value, "expect.keys", expect.key_lines);
            else if (key == "named")
                expect.named = named(value);
            else if (key == "elements") {
                const toml::array* list = value.as_array();
                if (!list)
                    fail(value, "expect.elements must be a list of tables");
                for (const toml::node& item : *list)
                    expect.elements.push_back(element(item));
            } else
                fail(value, "expect has no field \"" + std::string(key.str()) + "\"");
        }
        return expect;
    }

    // A step without a cycles key keeps Step's default of one cycle; cycles = 0 is allowed and
    // runs no cycle.
    Step step(const toml::node& node) const
    {
        const toml::table* table = node.as_table();
        if (!table)
            fail(node, "each [[step]] must be a table");
        Step step;
        step.line = (int)node.source().begin.line;
        for (auto&& [key, value] : *table) {
            if (key == "tokens")
                step.tokens = tokens(value);
            else if (key == "named")
                step.named = named(value);
            else if (key == "press")
                step.press = press(value);
            else if (key == "expect")
                step.expect = expectations(value);
            else if (key == "cycles") {
                // A negative count gets its own message before the range check.
                const auto* cycles = value.as_integer();
                if (cycles && cycles->get() < 0)
                    fail(value, "cycles must not be negative");
                step.cycles = (int)integer(value, "cycles", 0, std::numeric_limits<int>::max());
            } else
                fail(value, "a step has no field \"" + std::string(key.str()) + "\"");
        }
        return step;
    }

private:
    std::filesystem::path file_;
};

}  // namespace

// Checks that the file exists, reads it as bounded text and parses it, then reads each top-level
// key, then checks that every gauge named by a press or expectation is listed.
Scenario read_scenario(const std::filesystem::path& file)
{
    Reader reader(file);
    // The error_code form of exists does not throw; a path whose status can't be read counts as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        throw ScenarioError(file.string() + ": no such scenario file");
    const std::string text = read_regular_text(file, SCENARIO_FILE);
    toml::table document;
    try {
        document = toml::parse(text, file.string());
    } catch (const toml::parse_error& error) {
        // A parse error keeps the line where toml++ found it.
        reader.fail((int)error.source().begin.line, std::string(error.description()));
    }

    Scenario scenario;
    scenario.file = file;
    for (auto&& [key, value] : document) {
        if (key == "gauges") {
            const toml::array* list = value.as_array();
            // An empty list fails here, at the list's own line, rather than at the no-gauges check
            // below.
            if (!list || list->empty())
                reader.fail(value, "gauges must be a list of gauge names");
            scenario.gauges_line = (int)value.source().begin.line;
            for (const toml::node& name : *list) {
                if (!name.is_string())
                    reader.fail(name, "gauge names are strings");
                scenario.gauges.push_back(*name.value<std::string>());
            }
        } else if (key == "sound_library") {
            if (!value.is_boolean())
                reader.fail(value, "sound_library must be true or false");
            scenario.sound_library = *value.value<bool>();
        } else if (key == "systems") {
            if (!value.is_boolean())
                reader.fail(value, "systems must be true or false");
            scenario.systems = *value.value<bool>();
        } else if (key == "tokens") {
            scenario.tokens = reader.tokens(value);
        } else if (key == "step") {
            const toml::array* steps = value.as_array();
            if (!steps)
                reader.fail(value, "steps are written as [[step]] tables");
            for (const toml::node& step : *steps)
                scenario.steps.push_back(reader.step(step));
            // The host counts cycles in an int.
            std::int64_t cycles = 0;
            // Summed in 64 bits so the total can pass INT_MAX without overflowing, and the step
            // that pushes it over is blamed; e.g. two steps of 2000000000 cycles fail at the
            // second.
            for (const Step& step : scenario.steps)
                if ((cycles += step.cycles) > std::numeric_limits<int>::max())
                    reader.fail(step.line, "the steps run more than " + std::to_string(std::numeric_limits<int>::max()) +
                                               " cycles in all");
        } else {
            reader.fail(value, "unknown setting \"" + std::string(key.str()) + "\"");
        }
    }
    if (scenario.gauges.empty())
        reader.fail(1, "the scenario names no gauges (gauges = [...])");
    // Gauge names are matched exactly, by a linear search of the listed names.
    auto known = [&](const std::string& gauge) { return std::ranges::find(scenario.gauges, gauge) != scenario.gauges.end(); };
    for (const Step& step : scenario.steps) {
        if (step.press && !known(step.press->gauge))
            reader.fail(step.press->line, "press names unknown gauge \"" + step.press->gauge + "\"");
        if (step.expect)
            for (const ElementExpectation& element : step.expect->elements)
                if (!known(element.gauge))
                    reader.fail(element.line, "expect names unknown gauge \"" + element.gauge + "\"");
    }
    return scenario;
}

// A name the host already finds fails at the gauges line, whether it came earlier in this list or
// was loaded before this call.
void prepare_scenario(const Scenario& scenario, Host& host)
{
    Reader reader(scenario.file);
    for (const std::string& name : scenario.gauges) {
        if (host.find(name))
            reader.fail(scenario.gauges_line, "gauge \"" + name + "\" is listed twice");
        try {
            host.load(name);
        } catch (const ModuleError& error) {
            reader.fail(scenario.gauges_line, error.what());
        }
    }
    for (const Step& step : scenario.steps) {
        if (!step.press)
            continue;
        const Press& press = *step.press;
        // press.gauge is among the listed gauges, each loaded by the loop above, before find's
        // result is dereferenced.
        if (const std::optional<std::string> miss = press_miss(*host.find(press.gauge), press.gauge, press.point))
            reader.fail(press.line, *miss);
    }
}

// Returns a message instead of throwing, so the caller picks the error type and line. Bounds are
// half-open: on a 100x50 bitmap, x runs from 0 to 99 and y from 0 to 49.
std::optional<std::string> press_miss(const Gauge& gauge, const std::string& name, PIXPOINT point)
{
    const std::optional<BitmapSize> size = gauge_bitmap_size(gauge);
    if (!size)
        return "gauge \"" + name + "\" has no background bitmap to press on";
    if (point.x < 0 || point.y < 0 || point.x >= size->width || point.y >= size->height)
        return "press at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") is outside the " +
               std::to_string(size->width) + "x" + std::to_string(size->height) + " bitmap of \"" + name + "\"";
    return std::nullopt;
}

// Joins the call, then the path, then the name, with " named " only after a path, then " cuts "
// and the cut; e.g. call X with name n and no path gives "X n", and with path p it gives "X p
// named n".
std::string describe_sound(const SoundRecord& sound)
{
    std::string text = sound.call;
    if (sound.path)
        text += " " + *sound.path;
    if (sound.name)
        text += (sound.path ? " named " : " ") + *sound.name;
    if (sound.cut)
        text += " cuts " + *sound.cut;
    return text;
}

namespace {

// Quotes each item and separates items with ", ", the first being recognised by out still holding
// only "["; e.g. {a, b} gives ["a", "b"].
std::string listing(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (const std::string& item : items)
        out += (out.size() > 1 ? ", \"" : "\"") + item + "\"";
    return out + "]";
}

// Uses default stream formatting with six significant digits, so 0.1234567 prints as 0.123457, and
// two close values may print alike.
std::string number_text(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The line of the first expected item that differs from what came, or of
// the list's end when more came than expected.
int first_difference(const std::vector<std::string>& expected, const std::vector<std::string>& got,
                     const std::vector<int>& lines)
{
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    // i never exceeds expected's size, and lines holds one line per expected item plus the end, so
    // the end line is chosen only when every expected item matched.
    return lines[std::min(i, lines.size() - 1)];
}

// Called only when the lists differ, so if every expected item matched, got is longer and got[i]
// exists; e.g. expected [a, b] with got [a] gives expected sound "b", got none.
std::string item_difference(const std::vector<std::string>& expected, const std::vector<std::string>& got,
                            const char* what)
{
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    if (i < expected.size())
        return "expected " + std::string(what) + " \"" + expected[i] + "\", got " +
               (i < got.size() ? "\"" + got[i] + "\"" : std::string("none"));
    return "expected no more " + std::string(what) + "s, got \"" + got[i] + "\"";
}

// What a step's checks hear while it runs: its sounds and key events.
struct Heard {
    std::vector<std::string> sounds, keys;
};

// Compares one step's outcome with its expectations.
void check_step(const Scenario& scenario, const Step& step, const Host& host, const Heard& heard,
                std::vector<std::string>& failures)
{
    // Called only for steps that have expectations.
    const Expectations& expect = *step.expect;
    const std::string where = scenario.file.string() + ":";
    // Whole lists must match exactly and in order, and one mismatched list yields one failure
    // line.
    if (expect.sounds && *expect.sounds != heard.sounds)
        failures.push_back(where + std::to_string(first_difference(*expect.sounds, heard.sounds, expect.sound_lines)) +
                           ": " + item_difference(*expect.sounds, heard.sounds, "sound") + " (expected sounds " +
                           listing(*expect.sounds) + ", got " + listing(heard.sounds) + ")");
    if (expect.keys && *expect.keys != heard.keys)
        failures.push_back(where + std::to_string(first_difference(*expect.keys, heard.keys, expect.key_lines)) +
                           ": " + item_difference(*expect.keys, heard.keys, "key event") + " (expected key events " +
                           listing(*expect.keys) + ", got " + listing(heard.keys) + ")");
    for (const NamedWrite& named : expect.named) {
        // A variable no gauge publishes reads as empty, which never equals a value, and is
        // reported as "no such variable".
        const std::optional<std::uint32_t> value = host.named().read(named.name);
        if (value != named.value)
            failures.push_back(where + std::to_string(named.line) + ": expected " + named.name + " = " +
                               std::to_string(named.value) + ", got " +
                               (value ? std::to_string(*value) : std::string("no such variable")));
    }
    for (const ElementExpectation& element : expect.elements) {
        const std::string at = where + std::to_string(element.line) + ": " + element.gauge + " element " +
                               std::to_string(element.index) + ": ";
        const Gauge* gauge = host.find(element.gauge);
        // A missing gauge, a tree that has never updated, or an index outside its elements all
        // report "never updated" and skip the rest of the element's checks.
        if (!gauge || gauge->tree.updates() == 0 || element.index < 0 ||
            element.index >= (int)gauge->tree.elements().size()) {
            failures.push_back(at + "never updated");
            continue;
        }
        const ElementRecord last = element_record(*gauge, element.index);
        // One element is one check; its unmet parts share one line.
        std::vector<std::string> unmet;
        // Only the parts the expectation gives are checked. NaN is matched to NaN explicitly
        // because NaN == NaN is false, and a recorded value that is absent fails as "none".
        auto check = [&](const char* name, const std::optional<double>& want, const std::optional<double>& got) {
            if (want && (!got || !(*got == *want || (std::isnan(*want) && std::isnan(*got)))))
                unmet.push_back("expected " + std::string(name) + " " + number_text(*want) + ", got " +
                                (got ? number_text(*got) : std::string("none")));
        };
        check("value", element.value, last.value);
        check("x", element.x, last.x);
        check("y", element.y, last.y);
        check("rotation", element.rotation, last.rotation);
        // hidden is compared only when expected, and the failure names only the wanted state.
        if (element.hidden && *element.hidden != last.hidden)
            unmet.push_back("expected hidden " + std::string(*element.hidden ? "true" : "false"));
        if (element.text && (!last.text || *element.text != *last.text))
            unmet.push_back("expected text \"" + *element.text + "\", got \"" + last.text.value_or("") + "\"");
        if (!unmet.empty()) {
            std::string text = at;
            // Unmet parts are joined with "; " after the element prefix, e.g. "f:9: g element 2:
            // expected x 3, got 4; expected hidden true".
            for (std::size_t i = 0; i < unmet.size(); ++i)
                text += (i ? "; " : "") + unmet[i];
            failures.push_back(text);
        }
    }
}

}  // namespace

// Counts as check_step reports: a sound or key list is one check however long it is, and each
// named variable and each element is one.
int count_checks(const Scenario& scenario)
{
    int checks = 0;
    for (const Step& step : scenario.steps)
        if (step.expect)
            checks += (step.expect->sounds ? 1 : 0) + (step.expect->keys ? 1 : 0) + (int)step.expect->named.size() +
                      (int)step.expect->elements.size();
    return checks;
}

// Scenario tokens are written before start-up. Each step writes its tokens and named variables and
// makes its press before its cycles, and its expectations are checked after them.
std::vector<std::string> fly_scenario(const Scenario& scenario, Host& host,
                                      const std::function<void()>& before_last_cycle_of_step)
{
    std::vector<std::string> failures;
    for (const TokenWrite& write : scenario.tokens)
        host.set_token(write.id, write.value);
    host.start();
    Heard heard;
    // Gates the subscription so that only events from the cycles of a step that expects sounds or
    // keys are kept.
    bool listening = false;
    // The handler captures heard and listening by reference, and only sound and key events are
    // asked for.
    ScopedSubscription hearing(host, host.subscribe(
                                         [&](const Event& event) {
                                             if (!listening)
                                                 return;
                                             // Sounds are kept as describe_sound's text and key
                                             // events as the hex of their id, the forms the
                                             // expectations list.
                                             if (auto* sound = std::get_if<SoundRecord>(&event.body))
                                                 heard.sounds.push_back(describe_sound(*sound));
                                             else if (auto* key = std::get_if<KeyEventRecord>(&event.body))
                                                 heard.keys.push_back(hex(key->id));
                                         },
                                         EventKinds::of<SoundRecord, KeyEventRecord>()));
    for (const Step& step : scenario.steps) {
        for (const TokenWrite& write : step.tokens)
            host.set_token(write.id, write.value);
        for (const NamedWrite& write : step.named)
            if (!host.write_named(write.name, write.value))
                Reader(scenario.file).fail(step.line, "no gauge publishes the named variable \"" + write.name + "\"");
        if (step.press)
            host.press(*host.find(step.press->gauge), step.press->point, step.press->hold);
        // Cleared after the writes and the press, and before listening is turned on, so only
        // events during the step's own cycles count.
        heard = {};
        listening = step.expect && (step.expect->sounds || step.expect->keys);
        // The last cycle runs alone so the callback runs just before it: a one-cycle step runs
        // zero cycles, then the callback, then one cycle. A step of zero cycles runs nothing and
        // skips the callback.
        if (step.cycles > 0) {
            host.run_cycles(step.cycles - 1);
            if (before_last_cycle_of_step)
                before_last_cycle_of_step();
            host.run_cycle();
        }
        // Turned off before checking, so the events from host.stop below are never recorded.
        listening = false;
        if (step.expect)
            check_step(scenario, step, host, heard, failures);
    }
    host.stop();
    return failures;
}

}  // namespace sim
