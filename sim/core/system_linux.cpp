// Linux: dlopen, the .gauge_resources section, and our platform stand-ins
// for the Windows calls modules make.
#include <dlfcn.h>

#include "platform/host_side.h"
#include "sim/core/system.h"

namespace sim::system {

void* open_library(const std::filesystem::path& file, std::string& reason)
{
    // RTLD_NOW resolves every symbol at load time, so an unresolved import fails here with
    // dlerror's text instead of at a later call. RTLD_LOCAL keeps the module's symbols out of the
    // lookups for later libraries.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        // dlerror can return null, which is why there is a fixed fallback text.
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

ModuleResources library_resources(void*, const std::filesystem::path& file)
{
    // The handle is not used; the resources are read from the file on disk.
    return read_module_resources(file);
}

void connect_outside(const SoundLibraryEntries& entries, bool sound_library_available, OutsideObserver observer)
{
    // The libraries are reset before GaugeSound is offered, so each connection starts from the
    // same set. Its three exports are listed whether or not it is marked available.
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
    platform::set_observer({});
    platform::reset_libraries();
}

}  // namespace sim::system
