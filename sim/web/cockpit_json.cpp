/*
 * Builds the ordered JSON documents the cockpit serves: the panel layout, the status, the full
 * state and log entries. Numbers pass through json_value and module text through json_text, and
 * dumped writes the text once with non-ASCII characters escaped. status_view is the core that
 * state_view extends with token and named-variable lists and the events.
 */
#include "sim/web/cockpit_json.h"

#include <cmath>

#include "host/constants.h"
#include "sim/base/cycle.h"
#include "sim/base/host_names.h"
#include "sim/base/json_text.h"
#include "sim/record/event_json.h"
#include "sim/web/flight_playback.h"
#include "sim/web/gauge_spots.h"

namespace sim::web {

namespace {

constexpr std::uint32_t TICK_TOKEN = 1;
constexpr std::uint32_t PANEL_LIGHTS_TOKEN = 10;

// Mouse areas are mapped from gauge pixels to window pixels: with placement x 100, box x 10 and
// scale 0.5, x is 100 + 10 × 0.5 = 105.
Json areas_view(const GaugeSpot& spot)
{
    Json areas = Json::array();
    for (const MouseArea& area : mouse_areas(spot.gauge->header().mouse_rect)) {
        const PIXBOX& box = area.box;
        areas.push_back(Json{
            {"x", json_value(spot.placement->x + box.x * spot.scale_x())},
            {"y", json_value(spot.placement->y + box.y * spot.scale_y())},
            {"width", json_value(box.size_x * spot.scale_x())},
            {"height", json_value(box.size_y * spot.scale_y())},
            {"cursor", area.area->cursor},
            {"repeat", (area.area->mouse_flags & MOUSE_DOWN_REPEAT) != 0},
        });
    }
    return areas;
}

// Gauges are listed in the order spots_of gives them; "tooltip" is null when the gauge has none.
Json window_view(const PanelWindow& window, Host& host)
{
    Json gauges = Json::array();
    for (const GaugeSpot& spot : spots_of(window, host)) {
        const std::optional<std::string> tooltip = Host::tooltip(*spot.gauge);
        gauges.push_back(Json{
            {"gauge", json_text(spot.gauge->name())},
            {"x", spot.placement->x},
            {"y", spot.placement->y},
            {"width", json_value(spot.extent.width)},
            {"height", json_value(spot.extent.height)},
            {"tooltip", tooltip ? json_text(*tooltip) : Json(nullptr)},
            {"areas", areas_view(spot)},
        });
    }
    return {
        {"number", window.number},
        {"title", json_text(window.title)},
        {"width", window.width},
        {"height", window.height},
        {"gauges", std::move(gauges)},
    };
}

// Gives null when no flight was loaded, so the page can tell "no flight" apart from a stopped one.
Json flight_view(const FlightPlayback& playback)
{
    if (!playback.has_flight())
        return nullptr;
    return {
        {"file", json_text(playback.file_name())},
        {"position", json_value(playback.position())},
        {"length", json_value(playback.length())},
        {"playing", playback.playing()},
    };
}

}  // namespace

Json json_text(std::string_view text) { return module_text_utf8(text); }

// Non-finite values are checked first, so they never reach the integer cast. For example, 3.0 is
// written as 3, while 2.5 stays a float.
Json json_value(double value)
{
    if (const char* name = json_non_finite_name(value))
        return name;
    if (json_writes_as_integer(value))
        return (long long)value;
    return value;
}

std::string dumped(const Json& json) { return json.dump(-1, ' ', true); }

Json panel_view(const PanelConfig& config, Host& host, const SoundFiles& sounds)
{
    Json windows = Json::array();
    for (const PanelWindow& window : config.windows)
        windows.push_back(window_view(window, host));
    Json names = Json::array();
    for (const auto& [name, path] : sounds.by_name())
        names.push_back(json_text(name));
    return {{"cycle_seconds", json_value(CYCLE_SECONDS)}, {"windows", std::move(windows)}, {"sounds", std::move(names)}};
}

Json status_view(const Status& status)
{
    const TokenStore& tokens = status.host.tokens();
    return {
        {"cycle", status.host.cycle()},
        {"tick", json_value(tokens.get(TICK_TOKEN))},
        {"paused", status.paused},
        {"night", tokens.get(PANEL_LIGHTS_TOKEN) != 0},
        {"cursor", status.cursor},
        {"flight", flight_view(status.playback)},
    };
}

// The id set merges the written and read tokens, so a token that is both is listed once, in
// ascending id order.
Json state_view(const Status& status, const std::set<std::uint32_t>& written_tokens, Json events)
{
    const TokenStore& tokens = status.host.tokens();
    std::set<std::uint32_t> ids = written_tokens;
    for (std::uint32_t id : tokens.read_ids())
        ids.insert(id);
    Json token_list = Json::array();
    for (std::uint32_t id : ids)
        token_list.push_back(Json{
            {"id", id},
            {"name", json_text(TokenStore::name_of(id))},
            {"value", json_value(tokens.get(id))},
            {"bcd", TokenStore::is_bcd(id)},
        });
    Json named_list = Json::array();
    for (const NamedRegistration& named : status.host.named().all())
        named_list.push_back(Json{{"name", json_text(named.name)}, {"gauge", json_text(named.gauge)}, {"value", *named.variable}});
    Json state = status_view(status);
    state["tokens"] = std::move(token_list);
    state["named"] = std::move(named_list);
    state["events"] = std::move(events);
    return state;
}

Json event_extras(const Event& event, std::string_view token_writer, const SoundFiles& sounds)
{
    Json extras = Json::object();
    // A key event gets "name" only when key_event_name knows it; unknown events carry no name.
    if (const auto* key = std::get_if<KeyEventRecord>(&event.body))
        if (const std::string_view name = key_event_name(key->id); !name.empty())
            extras["name"] = json_text(name);
    if (std::holds_alternative<TokenRecord>(event.body))
        extras["by"] = json_text(token_writer);
    if (const auto* sound = std::get_if<SoundRecord>(&event.body); sound && sound->path)
        if (const std::optional<std::string> url = sounds.url_of(*sound->path))
            extras["url"] = json_text(*url);
    return extras;
}

// "seq" always comes first. An extras key that already came from the trace line keeps its place in
// the ordered object but takes the extras value. An empty trace line, as with error entries, gives
// just seq plus the extras.
Json log_entry(std::uint64_t seq, std::string_view trace_line, const Json& extras)
{
    Json entry = {{"seq", seq}};
    // The trace line holds module text as \u escapes: read back, they
    // are the characters the page is to see.
    if (!trace_line.empty()) {
        Json line = Json::parse(trace_line);
        for (auto& [key, value] : line.items())
            entry[key] = std::move(value);
    }
    for (const auto& [key, value] : extras.items())
        entry[key] = value;
    return entry;
}

Json error_entry(int cycle, std::string_view text)
{
    return {{"cycle", cycle}, {"event", "error"}, {"text", json_text(text)}};
}

}  // namespace sim::web
