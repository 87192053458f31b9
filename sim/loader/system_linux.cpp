// Linux: dlopen, the .gauge_resources section, and our platform stand-ins
// for the Windows calls modules make.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "platform/host_side.h"
#include "sim/loader/system.h"

namespace sim::system {

ExportedObjects check_module_file(const std::filesystem::path& file)
{
    return check_loadable_module(file);
}

// Finds the library's link_map through dlinfo, then walks every loaded object with dl_iterate_phdr
// until it meets the one with that link map's load base and name. An unknown handle gives an empty
// list.
std::vector<MemoryRange> library_memory(void* library)
{
    std::vector<MemoryRange> ranges;
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return ranges;
    struct Search {
        link_map* map;
        std::vector<MemoryRange>* ranges;
    } search{map, &ranges};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            // Returning 0 goes on to the next object; returning 1 after the match stops the walk.
            if (info->dlpi_addr != search->map->l_addr || std::strcmp(info->dlpi_name, search->map->l_name) != 0)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& header = info->dlpi_phdr[i];
                // Only readable PT_LOAD segments are reported. p_memsz also counts zero-filled
                // memory past the file's bytes, so each range covers all the memory the segment
                // maps.
                if (header.p_type != PT_LOAD || !(header.p_flags & PF_R))
                    continue;
                // dlpi_addr is the load bias, so adding it turns the segment's link-time address
                // into where it sits in memory.
                const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                search->ranges->push_back(
                    {start, start + header.p_memsz, (header.p_flags & PF_W) != 0, (header.p_flags & PF_X) != 0});
            }
            return 1;
        },
        &search);
    return ranges;
}

void* open_library(const std::filesystem::path& file, std::string& reason)
{
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here rather than at its
    // first call. RTLD_LOCAL keeps the module's symbols out of lookups for libraries loaded later.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        // dlerror() can return null, so a fixed reason is used then.
        reason = error ? error : "cannot load";
    }
    return library;
}

void* library_symbol(void* library, const char* name)
{
    return dlsym(library, name);
}

void close_library(void* library)
{
    dlclose(library);
}

// The handle is not used: the bitmaps are read again from the module's file.
ModuleResources library_resources(void*, const std::filesystem::path& file)
{
    return read_module_resources(file);
}

void connect_outside(const SoundLibraryEntries& entries, bool sound_library_available, OutsideObserver observer)
{
    // Providing starts from a reset, so nothing an earlier connection offered stays available.
    platform::reset_libraries();
    platform::provide_library("GaugeSound",
                              {
                                  {"GaugePlaySound", (void*)entries.play},
                                  {"GaugeStopSound", (void*)entries.stop},
                                  {"TerminateSounds", (void*)entries.terminate},
                              },
                              sound_library_available);
    platform::set_observer({
        .library_call = std::move(observer.library_call),
        .library_unloaded = std::move(observer.library_unloaded),
        .play_sound = std::move(observer.play_sound),
    });
}

void disconnect_outside()
{
    // The observer is cleared before the libraries are reset, undoing connect_outside().
    platform::set_observer({});
    platform::reset_libraries();
}

}  // namespace sim::system
