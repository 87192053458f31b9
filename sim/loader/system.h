// What the host needs from the operating system, one implementation per
// system (system_linux.cpp, system_windows.cpp, chosen by the build): its
// loader for gauge modules, and the calls modules make outside the host
// (the GaugeSound library they load by name, the Windows wave player).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/loader/elf_image.h"
#include "sim/loader/resources.h"

namespace sim::system {

// Checks a module's file before the loader maps it and gives the sizes of
// the objects it exports (where the system's format lets the host read
// them); throws ResourceError.
ExportedObjects check_module_file(const std::filesystem::path& file);

// Where the loader mapped a library: each range, and whether it is
// writable and executable.
struct MemoryRange {
    std::uintptr_t start, end;
    bool write, execute;
};
std::vector<MemoryRange> library_memory(void* library);

// A loaded library; throws nothing, returns null with a reason on failure.
void* open_library(const std::filesystem::path& file, std::string& reason);
void* library_symbol(void* library, const char* name);
void close_library(void* library);
// The bitmaps of an open module; throws ResourceError.
ModuleResources library_resources(void* library, const std::filesystem::path& file);

// The host's GaugeSound exports, as plain C functions.
struct SoundLibraryEntries {
    int (*play)(const char* path, const char* name, int flags);
    int (*stop)(const char* path_or_name);
    void (*terminate)(void);
};

struct OutsideObserver {
    // LoadLibraryA, GetModuleHandleA, GetProcAddress, FreeLibrary as modules
    // call them (where the system lets the host see them).
    std::function<void(std::string_view call, std::string_view argument, bool succeeded)> library_call;
    std::function<void(std::string_view library)> library_unloaded;
    // PlaySoundA: the path (empty for a null sound) and the flags.
    std::function<void(std::string_view path, std::uint32_t flags)> play_sound;
};

// Offers GaugeSound to modules (loadable or, with available = false, as if
// missing) and routes what modules call outside to the observer.
void connect_outside(const SoundLibraryEntries& entries, bool sound_library_available, OutsideObserver observer);
void disconnect_outside();

}  // namespace sim::system
