// LoadLibraryA, GetModuleHandleA, GetProcAddress and FreeLibrary over the
// libraries the host provides. A library stays loaded while its reference
// count is above zero; GetModuleHandleA finds only a loaded library and
// takes no reference.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "platform/host_side.h"
#include "platform/observer.h"
#include "platform/windows_api.h"

struct platform_module {
    std::string name;  // canonical: lower case, no ".dll"
    std::string given;  // as provided, for the quick exact match
    bool given_is_text = true;  // no zero byte inside: a C string can equal it
    std::vector<platform::LibraryExport> exports;
    bool available = true;
    int references = 0;
};

namespace {

std::vector<std::unique_ptr<platform_module>> all_libraries;

std::vector<std::unique_ptr<platform_module>>& libraries()
{
    return all_libraries;
}

std::string canonical_name(std::string_view name)
{
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.ends_with(".dll"))
        lower.resize(lower.size() - 4);
    return lower;
}

// The canonical name `key` names `name`, in any letter case, with or
// without ".dll"; compared in place, as modules ask every cycle.
bool names(std::string_view key, std::string_view name)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    auto same = [&](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
    };
    if (name.size() >= 4 && same(name.substr(name.size() - 4), ".dll"))
        name.remove_suffix(4);
    return same(key, name);
}

platform_module* find(std::string_view name)
{
    for (auto& library : libraries())
        if (library->given == name)
            return library.get();
    for (auto& library : libraries())
        if (names(library->name, name))
            return library.get();
    return nullptr;
}

// The same for a C string, as modules ask every cycle: the exact name
// is tried without measuring the text first.
platform_module* find(const char* name)
{
    for (auto& library : libraries())
        if (library->given_is_text && std::strcmp(library->given.c_str(), name) == 0)
            return library.get();
    return find(std::string_view(name));
}

bool is_provided(HMODULE module)
{
    return std::ranges::any_of(libraries(), [module](auto& library) { return library.get() == module; });
}

}  // namespace

namespace platform {

void provide_library(std::string_view name, std::vector<LibraryExport> exports, bool available)
{
    platform_module* library = find(name);
    if (!library) {
        libraries().push_back(std::make_unique<platform_module>());
        library = libraries().back().get();
        library->name = canonical_name(name);
        library->given = std::string(name);
        library->given_is_text = name.find('\0') == std::string_view::npos;
    }
    library->exports = std::move(exports);
    library->available = available;
}

void set_library_available(std::string_view name, bool available)
{
    if (platform_module* library = find(name))
        library->available = available;
}

void reset_libraries()
{
    libraries().clear();
}

int library_reference_count(std::string_view name)
{
    platform_module* library = find(name);
    return library ? library->references : 0;
}

bool library_loaded(std::string_view name)
{
    return library_reference_count(name) > 0;
}

}  // namespace platform

HMODULE LoadLibraryA(const char* name)
{
    platform_module* library = name ? find(name) : nullptr;
    const bool found = library && library->available;
    if (found)
        ++library->references;
    if (platform::observing_library_calls())
        platform::notify_library_call("LoadLibraryA", name ? name : "", found);
    return found ? library : nullptr;
}

HMODULE GetModuleHandleA(const char* name)
{
    platform_module* library = name ? find(name) : nullptr;
    const bool loaded = library && library->references > 0;
    if (platform::observing_library_calls())
        platform::notify_library_call("GetModuleHandleA", name ? name : "", loaded);
    return loaded ? library : nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    void* address = nullptr;
    if (module && is_provided(module) && module->references > 0 && name) {
        // The last export of the name wins.
        for (auto entry = module->exports.rbegin(); entry != module->exports.rend(); ++entry)
            if (entry->name[0] == name[0] && std::strcmp(entry->name.c_str(), name) == 0) {
                address = entry->address;
                break;
            }
    }
    if (platform::observing_library_calls())
        platform::notify_library_call("GetProcAddress", name ? name : "", address != nullptr);
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module)
{
    const bool held = module && is_provided(module) && module->references > 0;
    if (platform::observing_library_calls())
        platform::notify_library_call("FreeLibrary", held ? module->name : "", held);
    if (!held)
        return FALSE;
    if (--module->references == 0)
        platform::notify_library_unloaded(module->name);
    return TRUE;
}
