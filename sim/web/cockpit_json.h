// The JSON the cockpit sends the page, built as values and written once.
// Module text is bytes of Windows-1252: the page reads each byte as its
// Windows-1252 character, escaped as the trace writes it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sim/host/host.h"
#include "sim/record/events.h"
#include "sim/render/panel_config.h"
#include "sim/web/sound_files.h"

namespace sim::web {

class FlightPlayback;

// Members stay in the order they were written.
using Json = nlohmann::ordered_json;

// Module text as a JSON string.
Json json_text(std::string_view text);
// A number as the trace writes it: whole numbers as integers, NaN and the
// infinities as the strings "nan", "inf" and "-inf".
Json json_value(double value);
// The document's text: ASCII only, every other character escaped.
std::string dumped(const Json& json);

// The panel's windows, the gauges drawn in them with their mouse areas in
// window pixels, and the sounds the page may play.
Json panel_view(const PanelConfig& config, Host& host, const SoundFiles& sounds);

// Where the cockpit stands: the cycle, the clock, the log position and the
// flight.
struct Status {
    const Host& host;
    bool paused;
    std::uint64_t cursor;  // the newest log position
    const FlightPlayback& playback;
};
Json status_view(const Status& status);

// The status with the tokens read or written and the named variables, and
// `events` (log entries).
Json state_view(const Status& status, const std::set<std::uint32_t>& written_tokens, Json events);

// The members the cockpit adds to an event's trace line: the key event's
// name, the token change's writer and the sound's address on this server.
Json event_extras(const Event& event, std::string_view token_writer, const SoundFiles& sounds);
// A log entry: its position, then the trace line's members (a JSON object's
// text, or none), then `extras`.
Json log_entry(std::uint64_t seq, std::string_view trace_line, const Json& extras);
// A log entry for the error that stopped the clock.
Json error_entry(int cycle, std::string_view text);

}  // namespace sim::web
