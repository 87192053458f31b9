/*
 * Keeps a list of compiled patterns, each paired with a method. takes asks whether any pair
 * matches the whole path with that method. allowed gathers, in the order they were added and
 * without repeats, the methods of every pattern the path matches.
 */
#include "sim/web/route_methods.h"

#include <algorithm>

namespace sim::web {

void RouteMethods::add(const std::string& pattern, const std::string& method)
{
    routes_.push_back({std::regex(pattern), method});
    if (method == "GET")
        routes_.push_back({routes_.back().pattern, "HEAD"});
}

bool RouteMethods::takes(const std::string& path, const std::string& method) const
{
    return std::ranges::any_of(routes_, [&](const Route& route) {
        return route.method == method && std::regex_match(path, route.pattern);
    });
}

std::string RouteMethods::allowed(const std::string& path) const
{
    std::vector<std::string> methods;
    for (const Route& route : routes_)
        if (std::ranges::find(methods, route.method) == methods.end() && std::regex_match(path, route.pattern))
            methods.push_back(route.method);
    std::string allow;
    for (const std::string& method : methods)
        allow += (allow.empty() ? "" : ", ") + method;
    return allow;
}

}  // namespace sim::web
