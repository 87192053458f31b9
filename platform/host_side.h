// What the host simulator sees of our Windows stand-ins: it provides the
// libraries modules may load by name, and hears every sound request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#define PLATFORM_HOST_API __attribute__((visibility("default")))

namespace platform {

struct LibraryExport {
    std::string name;
    void* address;
};

// Makes a library loadable by name ("GaugeSound" and "GaugeSound.dll" and
// any letter case name the same library). available = false keeps it
// registered but makes LoadLibraryA fail, as if the file were missing.
PLATFORM_HOST_API void provide_library(std::string_view name, std::vector<LibraryExport> exports, bool available = true);
PLATFORM_HOST_API void set_library_available(std::string_view name, bool available);
// Forgets every provided library and every reference.
PLATFORM_HOST_API void reset_libraries();
PLATFORM_HOST_API int library_reference_count(std::string_view name);
PLATFORM_HOST_API bool library_loaded(std::string_view name);

// One observer hears every call the stand-ins take, in order.
struct Observer {
    // LoadLibraryA, GetModuleHandleA, GetProcAddress, FreeLibrary: the
    // call's name, its text argument (library or export name) and whether
    // it succeeded.
    std::function<void(std::string_view call, std::string_view argument, bool succeeded)> library_call;
    // A library whose last reference went away.
    std::function<void(std::string_view library)> library_unloaded;
    // PlaySoundA: the path (empty for a null sound) and the flags.
    std::function<void(std::string_view path, std::uint32_t flags)> play_sound;
};
PLATFORM_HOST_API void set_observer(Observer observer);

}  // namespace platform
