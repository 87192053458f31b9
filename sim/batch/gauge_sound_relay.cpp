// GaugeSound for the host under Windows: the library modules load by name
// with the real loader, handing each call to the host program's
// panel_sound_library entries (see sim/loader/system_windows.cpp).
#include "platform/windows_api.h"
#include "sim/loader/system.h"

namespace {

const sim::system::SoundLibraryEntries* host_entries()
{
    using Lookup = const sim::system::SoundLibraryEntries* (*)(void);
    const auto lookup = reinterpret_cast<Lookup>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "panel_sound_library")));
    return lookup ? lookup() : nullptr;
}

}  // namespace

extern "C" int GaugePlaySound(const char* path, const char* name, int flags)
{
    const auto* host = host_entries();
    return host ? host->play(path, name, flags) : 0;
}

extern "C" int GaugeStopSound(const char* path_or_name)
{
    const auto* host = host_entries();
    return host ? host->stop(path_or_name) : 0;
}

extern "C" void TerminateSounds(void)
{
    if (const auto* host = host_entries())
        host->terminate();
}
