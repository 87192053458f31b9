// Token pairs of a TOML table, as scenarios and token files write them
// (AIRSPEED = 250, "614" = 120.5, PANEL_LIGHTS = true): the token by host
// name or number, its value a number.
#pragma once

#include <optional>
#include <string>
#include <toml++/toml.h>

#include "sim/base/bcd.h"
#include "sim/base/nearest_name.h"
#include "sim/flight/scenario.h"
#include "sim/host/token_store.h"

namespace sim {

// The node as a number, read as the type it holds (toml++ converting one
// type to another, a float beyond 64 bits to an integer, is undefined);
// true and false are 1 and 0.
inline std::optional<double> toml_number(const toml::node& node)
{
    if (const auto* value = node.as_integer())
        return double(value->get());
    if (const auto* value = node.as_floating_point())
        return value->get();
    if (const auto* value = node.as_boolean())
        return value->get() ? 1.0 : 0.0;
    return std::nullopt;
}

// The pair as a token write; a problem goes to fail(line, problem), which
// does not return.
template <class Fail>
TokenWrite read_token_pair(const toml::key& key, const toml::node& value, const Fail& fail)
{
    const std::string name(key.str());
    const int value_line = int(value.source().begin.line);
    const std::optional<std::uint32_t> id = TokenStore::resolve(name);
    if (!id || *id == 0)
        fail(key.source().begin.line ? int(key.source().begin.line) : value_line,
             "unknown token " + name + did_you_mean(name, token_names()));
    const std::optional<double> number = toml_number(value);
    if (!number)
        fail(value_line, "token " + name + " must be a number");
    if (TokenStore::is_bcd(*id) && !fits_bcd(*number))
        fail(value_line, "token " + name + " takes its binary-coded-decimal digits as a whole number from 0 to 0xFFFFFFFF");
    return {*id, *number};
}

}  // namespace sim
