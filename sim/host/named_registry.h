// Named variables the modules publish. A name registered twice stacks:
// readers see the newest registration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct NamedRegistration {
    std::string gauge;  // the module that registered it
    std::string name;
    std::uint32_t* variable;
    int type;
};

class NamedRegistry {
public:
    // No module of the panel registers more than a handful of names; a
    // module that keeps registering is held to this many.
    static constexpr std::size_t MAX_PER_GAUGE = 64;

    // False, and nothing registered, when the gauge already holds
    // MAX_PER_GAUGE registrations.
    bool add(std::string gauge, std::string name, void* variable, int type);
    // Withdraws the newest registration of the name made by this gauge, so
    // one module can never withdraw another's variable.
    bool remove(std::string_view gauge, std::string_view name);
    // Drops every registration of a module that is being unloaded.
    void forget_gauge(std::string_view gauge);

    std::optional<std::uint32_t> read(std::string_view name) const;
    bool write(std::string_view name, std::uint32_t value);
    const NamedRegistration* newest(std::string_view name) const;
    const std::vector<NamedRegistration>& all() const { return registrations_; }

private:
    std::vector<NamedRegistration> registrations_;  // oldest first
};

}  // namespace sim
