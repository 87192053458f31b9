// Windows: the system loader and resource calls. Modules load GaugeSound
// with the real LoadLibraryA; the library the host offers is a relay
// (sim/batch/gauge_sound_relay.cpp) that hands each call to the exported
// panel_sound_library entries below. PlaySoundA is routed to the host
// through each module's import address table.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/windows_api.h"
#include "sim/loader/import_route.h"
#include "sim/loader/system.h"

namespace sim::system {
namespace {

struct Outside {
    SoundLibraryEntries entries{};
    OutsideObserver observer;
};
std::optional<Outside> outside;

const char SOUND_LIBRARY[] = "GaugeSound";
// Beside the host's program; the folder keeps the loader from finding the
// library where a scenario says there is none.
const char RELAY_FOLDER[] = "sound_library";

std::string program_folder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program(path, length);
    return program.substr(0, program.find_last_of("\\/") + 1);
}

BOOL WINAPI play_sound_to_host(const char* sound, HMODULE, DWORD flags)
{
    if (outside && outside->observer.play_sound)
        outside->observer.play_sound(sound ? sound : "", flags);
    return TRUE;
}

// The headers of a module the system loader mapped.
IMAGE_NT_HEADERS* loaded_headers(void* module)
{
    auto* base = static_cast<std::uint8_t*>(module);
    return reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

BOOL CALLBACK collect_bitmap_id(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<std::uint32_t>*>(ids)->push_back(
            static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

}  // namespace

int route_import(HMODULE module, const char* library, const char* function, void* replacement)
{
    auto* base = reinterpret_cast<std::uint8_t*>(module);
    const IMAGE_NT_HEADERS* nt = loaded_headers(module);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return 0;
    int routed = 0;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name;
         ++import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), library) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (import->OriginalFirstThunk ? import->OriginalFirstThunk : import->FirstThunk));
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0)
                continue;
            DWORD protection = 0;
            VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, PAGE_READWRITE, &protection);
            addresses->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, protection, &protection);
            ++routed;
        }
    }
    return routed;
}

ExportedObjects check_module_file(const std::filesystem::path&)
{
    return {};  // the system loader checks a Windows module's file itself
}

std::vector<MemoryRange> library_memory(void* library)
{
    auto* base = static_cast<std::uint8_t*>(library);
    IMAGE_NT_HEADERS* nt = loaded_headers(library);
    std::vector<MemoryRange> ranges;
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (!(section->Characteristics & IMAGE_SCN_MEM_READ))
            continue;
        const auto start = reinterpret_cast<std::uintptr_t>(base) + section->VirtualAddress;
        ranges.push_back({start, start + section->Misc.VirtualSize, (section->Characteristics & IMAGE_SCN_MEM_WRITE) != 0,
                          (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) != 0});
    }
    return ranges;
}

void* open_library(const std::filesystem::path& file, std::string& reason)
{
    // A relative path would be searched for along the library path.
    HMODULE module = LoadLibraryA(std::filesystem::absolute(file).string().c_str());
    if (!module) {
        reason = "LoadLibraryA failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    route_import(module, "winmm.dll", "PlaySoundA", reinterpret_cast<void*>(&play_sound_to_host));
    return module;
}

void* library_symbol(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(void* library)
{
    FreeLibrary(static_cast<HMODULE>(library));
}

ModuleResources library_resources(void* library, const std::filesystem::path& file)
{
    const auto module = static_cast<HMODULE>(library);
    std::vector<std::uint32_t> ids;
    EnumResourceNamesA(module, MAKEINTRESOURCEA(2) /* RT_BITMAP */, collect_bitmap_id, reinterpret_cast<LONG_PTR>(&ids));
    std::ranges::sort(ids);
    ModuleResources resources;
    for (std::uint32_t id : ids) {
        const std::string what = file.string() + ": bitmap " + std::to_string(id);
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes)
            throw ResourceError(what + ": cannot be loaded");
        const std::span data(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found));
        resources.bitmaps.push_back(decode_dib(data, id, what));
    }
    return resources;
}

void connect_outside(const SoundLibraryEntries& entries, bool sound_library_available, OutsideObserver observer)
{
    outside = Outside{entries, std::move(observer)};
    // An empty folder also drops the current folder from the search.
    const std::string folder = sound_library_available ? program_folder() + RELAY_FOLDER : "";
    SetDllDirectoryA(folder.c_str());
}

void disconnect_outside()
{
    // Like the Linux stand-ins, forget references modules left behind.
    for (int reference = 0; reference < 1000; ++reference) {
        HMODULE left = GetModuleHandleA(SOUND_LIBRARY);
        if (!left)
            break;
        FreeLibrary(left);
    }
    SetDllDirectoryA(nullptr);
    outside.reset();
}

}  // namespace sim::system

// What the GaugeSound relay calls; null while no host is connected.
extern "C" __declspec(dllexport) const sim::system::SoundLibraryEntries* panel_sound_library(void)
{
    return sim::system::outside ? &sim::system::outside->entries : nullptr;
}
