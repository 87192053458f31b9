// The host's token variables, by number or by host name.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string_view>
#include <vector>

#include "sim/base/bcd.h"
#include "sim/base/host_names.h"
#include "host/records.h"

namespace sim {

class TokenStore {
public:
    void set(std::uint32_t id, double value);
    double get(std::uint32_t id) const
    {
        if (id < NEAR_IDS)
            return values_[id];
        auto found = far_.find(id);
        return found == far_.end() ? 0.0 : found->second;
    }

    // Fills var_value as the host delivers it: FLOAT64, or for the
    // binary-coded-decimal tokens the integer in the low 32 bits (the high
    // bits zero). The previous value moves to var_old.
    void deliver(MODULE_VAR& var) const
    {
        var.var_old = var.var_value;
        if ((std::uint32_t)var.id < NEAR_IDS)
            read_near_.set((std::uint32_t)var.id);
        else
            read_far_.insert((std::uint32_t)var.id);
        const double value = var.id == 0 ? 0.0 : get((std::uint32_t)var.id);
        if (is_bcd((std::uint32_t)var.id)) {
            var.var_value.n = 0.0;
            var.var_value.d = bcd_bits(value);
        } else {
            var.var_value.n = value;
        }
    }

    // Every token a module has been handed, by number.
    std::vector<std::uint32_t> read_ids() const;

    static bool is_bcd(std::uint32_t id)
    {
        return id < 64 && (BCD_BITS >> id & 1);
    }
    // A host name or a decimal number; nullopt for an unknown name.
    static std::optional<std::uint32_t> resolve(std::string_view name_or_number);
    static std::string_view name_of(std::uint32_t id);

private:
    static constexpr std::uint64_t BCD_BITS = bcd_token_bits();
    // Host token numbers are small: kept by number; any other in the map.
    static constexpr std::uint32_t NEAR_IDS = 4096;
    std::vector<double> values_ = std::vector<double>(NEAR_IDS, 0.0);
    std::map<std::uint32_t, double> far_;
    mutable std::bitset<NEAR_IDS> read_near_;
    mutable std::set<std::uint32_t> read_far_;
};

}  // namespace sim
