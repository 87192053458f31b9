// What the host offers modules: the PANELS table of operations and the
// GaugeSound library. Both act on the process's one Host.
#pragma once

#include "host/records.h"
#include "sim/loader/system.h"

namespace sim {

// The table every module's import table points at.
PANELS& panels_operations();

// The GaugeSound exports the host offers modules.
system::SoundLibraryEntries sound_library_entries();

}  // namespace sim
