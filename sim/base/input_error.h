// A problem with something the user handed the host (a file, a line of it,
// a value): every command ends such a problem with its message and exit 2.
#pragma once

#include <stdexcept>
#include <string>

namespace sim {

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sim
