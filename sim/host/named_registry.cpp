/*
 * Keeps registrations in one vector, oldest first. Lookups scan from the back, so the newest
 * registration of a name wins. Removing the newest one of a gauge lets an older registration of
 * that name show again.
 */
#include "sim/host/named_registry.h"

#include <algorithm>

namespace sim {

bool NamedRegistry::add(std::string gauge, std::string name, void* variable, int type)
{
    // Counts the gauge's registrations over all names, so its 65th registration is refused
    // whatever its name.
    if (std::ranges::count(registrations_, gauge, &NamedRegistration::gauge) >= (std::ptrdiff_t)MAX_PER_GAUGE)
        return false;
    registrations_.push_back({std::move(gauge), std::move(name), static_cast<std::uint32_t*>(variable), type});
    return true;
}

bool NamedRegistry::remove(std::string_view gauge, std::string_view name)
{
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
        if (it->gauge == gauge && it->name == name) {
            // std::next(it).base() is the forward iterator to the element that it refers to.
            registrations_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void NamedRegistry::forget_gauge(std::string_view gauge)
{
    std::erase_if(registrations_, [&](const NamedRegistration& r) { return r.gauge == gauge; });
}

const NamedRegistration* NamedRegistry::newest(std::string_view name) const
{
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

std::optional<std::uint32_t> NamedRegistry::read(std::string_view name) const
{
    const NamedRegistration* registration = newest(name);
    // A registration without a variable reads as unknown, and write then reports false, as for a
    // missing name.
    if (!registration || !registration->variable)
        return std::nullopt;
    return *registration->variable;
}

bool NamedRegistry::write(std::string_view name, std::uint32_t value)
{
    const NamedRegistration* registration = newest(name);
    if (!registration || !registration->variable)
        return false;
    *registration->variable = value;
    return true;
}

}  // namespace sim
