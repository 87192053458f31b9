/*
 * Keeps token values in a dense vector for ids below NEAR_IDS and in a map above it. Tokens handed
 * to modules are tracked in a bitset and a set in the same way. Host names and numbers are
 * translated through TOKEN_NAMES.
 */
#include "sim/host/token_store.h"

#include <algorithm>
#include <charconv>

#include "sim/base/host_names.h"
#include "sim/base/text_reading.h"

namespace sim {

void TokenStore::set(std::uint32_t id, double value)
{
    // For example, id 5000 lands in far_, while id 12 goes to the vector.
    if (id >= NEAR_IDS) {
        far_[id] = value;
        return;
    }
    values_[id] = value;
}

std::vector<std::uint32_t> TokenStore::read_ids() const
{
    std::vector<std::uint32_t> ids;
    // Starts at 1, so id 0 is never reported even if delivered. Near ids come out ascending,
    // followed by the far ids in the set's ascending order.
    for (std::uint32_t id = 1; id < NEAR_IDS; ++id)
        if (read_near_[id])
            ids.push_back(id);
    ids.insert(ids.end(), read_far_.begin(), read_far_.end());
    return ids;
}

std::optional<std::uint32_t> TokenStore::resolve(std::string_view name_or_number)
{
    // A decimal string is tried first, so it wins over any name.
    if (const std::optional<std::uint32_t> number = whole_number<std::uint32_t>(name_or_number))
        return number;
    for (const HostName& token : TOKEN_NAMES)
        if (name_or_number == token.name)
            return token.id;
    return std::nullopt;
}

std::string_view TokenStore::name_of(std::uint32_t id)
{
    for (const HostName& token : TOKEN_NAMES)
        if (token.id == id)
            return token.name;
    // An unknown id gives an empty view.
    return {};
}

}  // namespace sim
