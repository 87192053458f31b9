// The methods each route of a server takes, so that a request by any other
// method is turned down before its body is read.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace sim::web {

class RouteMethods {
public:
    // A route matching whole paths, as the server's routes match them. GET
    // routes take HEAD too.
    void add(const std::string& pattern, const std::string& method);

    bool takes(const std::string& path, const std::string& method) const;
    // The methods the routes matching the path take, as an Allow header
    // lists them ("GET, HEAD", "POST"); empty when no route matches.
    std::string allowed(const std::string& path) const;

private:
    struct Route {
        std::regex pattern;
        std::string method;
    };
    std::vector<Route> routes_;
};

}  // namespace sim::web
