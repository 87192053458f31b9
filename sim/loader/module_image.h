// Where a loaded module lies in memory, and the checks of every pointer the
// host follows into it, made once at load time: a pointer outside the
// module, a record that runs past its end, or a callback that is not the
// module's code is reported with the gauge and element instead of faulting
// later in the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/records.h"
#include "sim/loader/system.h"

namespace sim {

class ModuleImage {
public:
    // The memory the loader mapped for this library.
    explicit ModuleImage(void* library);

    bool readable(const void* address, std::size_t size) const;
    bool writable(const void* address, std::size_t size) const;
    bool code(const void* address) const;
    // A zero-terminated text of at most `longest` characters inside the image.
    bool text(const char* address, std::size_t longest) const;

private:
    const system::MemoryRange* segment_of(const void* address, std::size_t size) const;

    std::vector<system::MemoryRange> segments_;
};

// Bytes of the record of an element of this type.
std::size_t element_record_size(ENUM element_type);

// The problem with the first pointer of the gauge (linkage, header, element
// tree, mouse list) that fails its check, or an empty text when all hold.
std::string check_gauge_pointers(const ModuleImage& image, const GAUGESLINKAGE* linkage,
                                 const GAUGESIMPORT* import_table);

}  // namespace sim
