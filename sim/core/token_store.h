// The host's token variables, by number or by host name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "host/records.h"

namespace sim {

class TokenStore {
public:
    void set(std::uint32_t id, double value);
    double get(std::uint32_t id) const
    {
        if (id < values_.size())
            return values_[id];
        auto found = far_.find(id);
        return found == far_.end() ? 0.0 : found->second;
    }

    // Fills var_value as the host delivers it: FLOAT64, or for the
    // binary-coded-decimal tokens the integer in the low 32 bits (the high
    // bits zero). The previous value moves to var_old.
    void deliver(MODULE_VAR& var) const;

    static bool is_bcd(std::uint32_t id);
    // A host name or a decimal number; nullopt for an unknown name.
    static std::optional<std::uint32_t> resolve(std::string_view name_or_number);
    static std::string_view name_of(std::uint32_t id);

private:
    // Host token numbers are small: kept by number; any other in the map.
    static constexpr std::uint32_t NEAR_IDS = 4096;
    std::vector<double> values_;
    std::map<std::uint32_t, double> far_;
};

}  // namespace sim
