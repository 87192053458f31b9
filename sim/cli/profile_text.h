// Gauge profiles as words and as JSON, shared by list, tokens and keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/cli/gauge_profile.h"

namespace sim {

std::string token_text(std::uint32_t id);  // "AIRSPEED (61)"
std::string key_text(std::uint32_t id);    // "GEAR_UP (0x1021f)"
std::string token_list(const std::vector<std::uint32_t>& ids);
std::string key_list(const std::vector<std::uint32_t>& ids);
std::string joined(const std::vector<std::string>& items);
// "(x, y, w, h) cursor hand, left click: sends GEAR_UP (0x1021f)"
std::string area_text(const AreaProfile& area);

std::string tokens_json(const std::vector<std::uint32_t>& ids);  // [{"id":61,"name":"AIRSPEED"}]
std::string keys_json(const std::vector<std::uint32_t>& ids);    // [{"id":"0x1021f","name":"GEAR_UP"}]
std::string strings_json(const std::vector<std::string>& items);
std::string area_json(const AreaProfile& area);

}  // namespace sim
