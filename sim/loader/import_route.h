// Windows only: points a loaded module's import of one function at another
// function, so the host hears calls the module makes to the system.
#pragma once

#include "platform/windows_api.h"

namespace sim::system {

// Returns how many import slots now lead to the replacement.
int route_import(HMODULE module, const char* library, const char* function, void* replacement);

}  // namespace sim::system
