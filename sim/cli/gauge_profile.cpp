/*
 * Builds a GaugeProfile for one module in two passes. The static pass reads the loaded gauge's
 * element tree, its child mouse records and the printable .wav names in the module file, without
 * running anything. The running pass starts a host that records calls and keeps events, runs two
 * idle cycles, presses each reachable child area that has a callback and credits the events since
 * that press to it. It then replays the call log to tie variable lookups to the element callback
 * they fall inside.
 */
#include "sim/cli/gauge_profile.h"

#include <algorithm>
#include <stdexcept>

#include "host/constants.h"
#include "sim/base/file_reading.h"
#include "sim/base/host_names.h"
#include "host/token_units.h"
#include "sim/host/host.h"
#include "sim/base/nearest_name.h"
#include "sim/base/text_reading.h"
#include "sim/flight/scenario.h"

namespace sim {

namespace {

// Caps the walk of a mouse record list, so a list lacking MOUSE_RECT_EOL stops after 64 records
// instead of reading on.
constexpr int MAX_MOUSE_RECORDS = 64;
// Key events from these idle cycles, and any sent while loading and starting, become running_keys
// rather than being credited to an area.
constexpr int CYCLES_BEFORE_PRESSES = 2;

// Appends only ids not already present and never 0, so lists keep first-seen order without
// repeats; the search is linear.
void add_unique(std::vector<std::uint32_t>& list, std::uint32_t id)
{
    if (id != 0 && std::ranges::find(list, id) == list.end())
        list.push_back(id);
}

void add_unique(std::vector<std::string>& list, const std::string& text)
{
    if (std::ranges::find(list, text) == list.end())
        list.push_back(text);
}

// Reads source variable ids straight from the element struct chosen by element_type: needles and
// icons give one, sliders and moving images x then y, sprites x, y and source_var_0, and strings
// every entry of their array. Any other kind yields an empty list.
std::vector<std::uint32_t> source_tokens(ELEMENT_HEADER* element)
{
    std::vector<std::uint32_t> ids;
    switch (element->element_type) {
    case ELEMENT_TYPE_NEEDLE: add_unique(ids, reinterpret_cast<ELEMENT_NEEDLE*>(element)->source_var.id); break;
    case ELEMENT_TYPE_ICON: add_unique(ids, reinterpret_cast<ELEMENT_ICON*>(element)->source_var.id); break;
    case ELEMENT_TYPE_STRING:
        for (const MODULE_VAR& var : reinterpret_cast<ELEMENT_STRING*>(element)->source_var)
            add_unique(ids, var.id);
        break;
    case ELEMENT_TYPE_SLIDER: {
        auto* e = reinterpret_cast<ELEMENT_SLIDER*>(element);
        add_unique(ids, e->source_var_x.id);
        add_unique(ids, e->source_var_y.id);
        break;
    }
    case ELEMENT_TYPE_MOVING_IMAGE: {
        auto* e = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(element);
        add_unique(ids, e->source_var_x.id);
        add_unique(ids, e->source_var_y.id);
        break;
    }
    case ELEMENT_TYPE_SPRITE: {
        auto* e = reinterpret_cast<ELEMENT_SPRITE*>(element);
        add_unique(ids, e->source_var_x.id);
        add_unique(ids, e->source_var_y.id);
        add_unique(ids, e->source_var_0.id);
        break;
    }
    default: break;
    }
    return ids;
}

// The child areas with their boxes in gauge pixels (child boxes are
// relative to their parent's).
std::vector<std::pair<MOUSERECT*, AreaProfile>> child_areas(MOUSERECT* list)
{
    std::vector<std::pair<MOUSERECT*, AreaProfile>> areas;
    // Each MOUSE_RECT_PARENT record shifts this origin by its own offset and the shift is never
    // undone, so parents add up: a parent at (10, 20) then one at (5, 5) give origin (15, 25), and
    // a later child at (3, 4) gets its box at (18, 29).
    PIXPOINT origin{0, 0};
    for (int i = 0; list && i < MAX_MOUSE_RECORDS && list[i].rect_type != MOUSE_RECT_EOL; ++i) {
        MOUSERECT& rect = list[i];
        if (rect.rect_type == MOUSE_RECT_PARENT)
            origin = {origin.x + rect.relative_box.x, origin.y + rect.relative_box.y};
        if (rect.rect_type != MOUSE_RECT_CHILD)
            continue;
        // The record's own address is kept beside its profile because pixel_of decides
        // reachability by comparing hit-test results with that address, not with the box.
        areas.push_back({&rect,
                         {.box = {origin.x + rect.relative_box.x, origin.y + rect.relative_box.y,
                                  rect.relative_box.size_x, rect.relative_box.size_y},
                          .cursor = rect.cursor,
                          .flags = rect.mouse_flags,
                          .event_id = (std::uint32_t)rect.event_id,
                          .help_id = (std::uint32_t)rect.help_id,
                          .has_callback = rect.mouse_function.callback != nullptr}});
    }
    return areas;
}

// A pixel of the area that hit-tests to it, the centre first.
std::optional<PIXPOINT> pixel_of(MOUSERECT* list, MOUSERECT* area, const PIXBOX& box)
{
    // The centre uses integer halves, so box (10, 20, 5, 4) tries (12, 22) first. If another area
    // wins there, pixels are tried row by row from the top-left, up to size_x times size_y hit
    // tests; no hit at all means the area is fully covered.
    const PIXPOINT centre{box.x + box.size_x / 2, box.y + box.size_y / 2};
    if (auto hit = hit_test(list, centre); hit && hit->area == area)
        return centre;
    for (PIXEL y = box.y; y < box.y + box.size_y; ++y)
        for (PIXEL x = box.x; x < box.x + box.size_x; ++x)
            if (auto hit = hit_test(list, {x, y}); hit && hit->area == area)
                return PIXPOINT{x, y};
    return std::nullopt;
}

// One number from a call's JSON argument list, by position.
std::optional<long> argument(const std::string& args, int position)
{
    // Starts after the opening bracket and skips one comma per position, so for "[12,3]" position
    // 0 parses "12,3]" and position 1 parses "3]"; stol reads the leading digits. Too few commas
    // gives nullopt, as does text that is not a number or overflows a long, or an empty args,
    // since stol or substr then throws.
    std::size_t at = 1;
    for (int i = 0; i < position; ++i) {
        at = args.find(',', at);
        if (at == std::string::npos)
            return std::nullopt;
        ++at;
    }
    try {
        return std::stol(args.substr(at));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> wave_names(const std::filesystem::path& module)
{
    const std::string bytes = read_regular_text(module, MODULE_FILE);
    std::vector<std::string> names;
    std::size_t start = 0;
    // Splits the bytes into runs of printable ASCII; each other byte, and one step past the end,
    // closes the run before it. A run is kept when longer than four characters, ending in .wav in
    // any case and holding no space, so "\0click.wav\0" yields "click.wav".
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool printable = i < bytes.size() && bytes[i] >= 0x20 && bytes[i] < 0x7f;
        if (printable)
            continue;
        std::string text = bytes.substr(start, i - start);
        if (text.size() > 4 && ends_with_ignoring_case(text, ".wav") && text.find(' ') == std::string::npos)
            add_unique(names, text);
        start = i + 1;
    }
    std::ranges::sort(names);
    return names;
}

struct Happened {
    std::vector<std::uint32_t> keys;
    std::vector<std::string> sounds;
};

// Takes only events from index first on whose gauge equals the deliverable, passing over sound
// records without a path; given the event count taken just before a press, it returns only what
// followed that press.
Happened since(const Host& host, std::size_t first, const std::string& gauge)
{
    Happened happened;
    const auto& events = host.events();
    for (std::size_t i = first; i < events.size(); ++i) {
        if (auto* key = std::get_if<KeyEventRecord>(&events[i].body); key && key->gauge == gauge)
            add_unique(happened.keys, key->id);
        if (auto* sound = std::get_if<SoundRecord>(&events[i].body); sound && sound->gauge == gauge && sound->path)
            add_unique(happened.sounds, *sound->path);
    }
    return happened;
}

}  // namespace

// The error_code forms keep filesystem failures from throwing: a missing folder becomes
// ModuleError, and an iterator that cannot open yields nothing. The extension test is
// case-sensitive, so .GAU files are not listed; "a.b.gau" gives "a.b".
std::vector<std::string> gauge_names(const std::filesystem::path& gauges_dir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(gauges_dir, error))
        throw ModuleError(gauges_dir.string() + ": no such gauges folder");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir, error))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

void check_gauge_exists(const std::filesystem::path& gauges_dir, const std::string& deliverable)
{
    const std::vector<std::string> names = gauge_names(gauges_dir);
    if (names.empty())
        throw ModuleError(gauges_dir.string() + ": no .gau modules in this folder");
    if (std::ranges::find(names, deliverable) == names.end())
        throw ModuleError("no gauge " + deliverable + " in " + gauges_dir.string() + did_you_mean(deliverable, names));
}

std::vector<GaugeProfile> profile_folder(const std::filesystem::path& gauges_dir)
{
    const std::vector<std::string> names = gauge_names(gauges_dir);
    if (names.empty())
        throw ModuleError(gauges_dir.string() + ": no .gau modules in this folder");
    std::vector<GaugeProfile> profiles;
    for (const std::string& name : names)
        profiles.push_back(profile_gauge(gauges_dir, name));
    return profiles;
}

GaugeProfile profile_gauge(const std::filesystem::path& gauges_dir, const std::string& deliverable)
{
    Host host({.gauges_dir = gauges_dir, .record_calls = true, .keep_events = true});  // a short run
    Gauge& gauge = host.load(deliverable);
    GaugeProfile profile{.deliverable = deliverable,
                         .gauge_name = gauge.header().gauge_name,
                         .tooltip = Host::tooltip(gauge),
                         .sound_files = wave_names(gauge.module->path())};
    const auto& elements = gauge.tree.elements();
    // Each profile's index is its position in this list; the lookup scan below takes
    // element_callback's first argument as an index into the same list.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ELEMENT_HEADER* element = elements[i].element;
        profile.elements.push_back({.index = (int)i,
                                    .parent = elements[i].parent,
                                    .kind = std::string(ElementTree::kind_name(element->element_type)),
                                    .resource = (std::uint32_t)element->resource_id,
                                    .position = element->position,
                                    .flags = (std::uint32_t)element->image_flags,
                                    .tokens = source_tokens(elements[i].element)});
    }
    MOUSERECT* list = gauge.header().mouse_rect;
    auto areas = child_areas(list);

    host.start();
    host.run_cycles(CYCLES_BEFORE_PRESSES);
    profile.running_keys = since(host, 0, deliverable).keys;
    // Reachability is set for every area, but only reachable areas with a callback are pressed.
    // Presses follow one another on the same running host with no reset, so each area sees the
    // state earlier presses left; the event count taken before each press keeps only its own
    // aftermath.
    for (auto& [rect, area] : areas) {
        const std::optional<PIXPOINT> point = pixel_of(list, rect, area.box);
        area.reachable = point.has_value();
        if (!point || !area.has_callback)
            continue;
        const std::size_t first = host.events().size();
        host.press(gauge, *point, 1);
        host.run_cycles(MOUSE_REPEAT_CYCLES);
        Happened happened = since(host, first, deliverable);
        area.keys = std::move(happened.keys);
        area.sounds = std::move(happened.sounds);
    }
    for (auto& [rect, area] : areas)
        profile.areas.push_back(std::move(area));

    // Tokens looked up inside an element's callback belong to that element.
    long in_element = -1;
    std::vector<std::uint32_t> all;
    // An element_callback call opens a span for the element its first argument names, -1 when
    // unreadable; each lookup_var adds its id to the full list and, while a span is open and the
    // index is in range, to that element; any other op closes the span. So element_callback(3),
    // lookup_var(16), lookup_var(17) credit both ids to element 3.
    for (const Event& event : host.events()) {
        const auto* call = std::get_if<CallRecord>(&event.body);
        if (!call || call->gauge != deliverable)
            continue;
        if (call->op == "element_callback") {
            in_element = argument(call->args, 0).value_or(-1);
        } else if (call->op == "lookup_var") {
            const std::optional<long> id = argument(call->args, 0);
            if (!id)
                continue;
            add_unique(all, (std::uint32_t)*id);
            if (in_element >= 0 && (std::size_t)in_element < profile.elements.size())
                add_unique(profile.elements[(std::size_t)in_element].tokens, (std::uint32_t)*id);
        } else {
            in_element = -1;
        }
    }
    // The static source variables join the looked-up ids here; add_unique has already dropped
    // repeats and 0, so after the sort profile.tokens is strictly ascending.
    for (const ElementProfile& element : profile.elements)
        for (std::uint32_t id : element.tokens)
            add_unique(all, id);
    std::ranges::sort(all);
    profile.tokens = all;
    for (const NamedRegistration& named : host.named().all())
        if (named.gauge == deliverable)
            add_unique(profile.named, named.name);
    host.stop();
    return profile;
}

std::string cursor_name(int cursor)
{
    switch (cursor) {
    case CURSOR_NONE: return "none";
    case CURSOR_NORMAL: return "normal";
    case CURSOR_UPARROW: return "up arrow";
    case CURSOR_DOWNARROW: return "down arrow";
    case CURSOR_LEFTARROW: return "left arrow";
    case CURSOR_RIGHTARROW: return "right arrow";
    case CURSOR_HAND: return "hand";
    case CURSOR_CROSSHAIR: return "crosshair";
    case CURSOR_GRAB: return "grab";
    default: return std::to_string(cursor);
    }
}

// Names each known bit in table order and clears it, so the remaining bits are reported together
// as one decimal number: the left-click bit plus one unlisted bit gives "left click, other flags
// N", N being that bit's value. Zero flags give "none".
std::string mouse_flags_text(std::uint32_t flags)
{
    const std::pair<std::uint32_t, const char*> names[] = {
        {MOUSE_LEFTSINGLE, "left click"},     {MOUSE_RIGHTSINGLE, "right click"},
        {MOUSE_MIDDLESINGLE, "middle click"}, {MOUSE_DOWN_REPEAT, "repeats while held"},
        {MOUSE_LEFTRELEASE, "left release"},
    };
    std::string text;
    for (const auto& [bit, name] : names)
        if (flags & bit) {
            text += (text.empty() ? "" : ", ") + std::string(name);
            flags &= ~bit;
        }
    if (flags)
        text += (text.empty() ? "" : ", ") + std::string("other flags ") + std::to_string(flags);
    return text.empty() ? "none" : text;
}

// Returns the first matching entry's unit from a linear scan, or an empty string for an id not in
// TOKEN_UNITS.
std::string token_unit(std::uint32_t id)
{
    for (const TokenUnit& unit : TOKEN_UNITS)
        if (unit.id == id)
            return unit.unit;
    return "";
}

}  // namespace sim
