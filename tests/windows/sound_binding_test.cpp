// A minimal host under the Windows loader: it loads fixture gauge modules,
// binds them through Linkage and ImportTable and drives the services that
// bind, refresh and release the GaugeSound library. The library is our
// stand-in, offered to the loader from a directory of its own, so a test
// decides whether the module's LoadLibraryA can find it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gauges.h"
#include "platform/windows_api.h"
#include "tests/windows/sound_library/sound_log.h"

extern "C" {
__declspec(dllexport) SoundLog sound_log = {};
}

namespace {

const char SOUND_LIBRARY[] = "GaugeSound";
const char FULL_LIBRARY_DIR[] = "sound_library";
const char LIBRARY_WITHOUT_TERMINATE_DIR[] = "sound_library_without_terminate";

int lookups = 0;

void HOSTCALL count_lookup(MODULE_VAR* var)
{
    ++lookups;
    var->var_value.n = 18.0;
}

PANELS make_host_panels()
{
    PANELS table = {};
    table.ModuleID = GAUGE_MODULE_ID;
    table.ModuleVersion = GAUGE_LINKAGE_VERSION;
    table.lookup_var = count_lookup;
    return table;
}

PANELS host_panels = make_host_panels();

std::string program_directory()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program(path, length);
    return program.substr(0, program.find_last_of("\\/") + 1);
}

bool sound_library_loaded()
{
    return GetModuleHandleA(SOUND_LIBRARY) != nullptr;
}

class SoundBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        sound_log = {};
        lookups = 0;
        SetDllDirectoryA(nullptr);
        ASSERT_FALSE(sound_library_loaded());
    }

    void TearDown() override
    {
        for (HMODULE gauge : gauges)
            FreeLibrary(gauge);
        SetDllDirectoryA(nullptr);
        // References a failing test leaked must not fail the next ones too.
        for (int reference = 0; reference < 100 && sound_library_loaded(); ++reference)
            FreeLibrary(GetModuleHandleA(SOUND_LIBRARY));
    }

    void offer_library(const char* directory)
    {
        ASSERT_TRUE(SetDllDirectoryA((program_directory() + directory).c_str()));
    }

    // Loads a fixture module and binds it as the host does.
    HMODULE load_gauge(const char* name)
    {
        std::string path = program_directory() + "gauges\\" + name + ".gau";
        HMODULE gauge = LoadLibraryA(path.c_str());
        EXPECT_NE(gauge, nullptr) << path;
        if (!gauge)
            return nullptr;
        gauges.push_back(gauge);
        auto* imports = (GAUGESIMPORT*)(void*)GetProcAddress(gauge, "ImportTable");
        EXPECT_NE(imports, nullptr);
        if (imports)
            imports->PANELSentry.fnptr = &host_panels;
        return gauge;
    }

    static GAUGESLINKAGE* linkage_of(HMODULE gauge)
    {
        return (GAUGESLINKAGE*)(void*)GetProcAddress(gauge, "Linkage");
    }

    static void run(HMODULE gauge, SINT32 service_id)
    {
        GAUGEHDR* header = linkage_of(gauge)->gauge_header_ptr[0];
        header->gauge_callback(header, service_id, 0);
    }

    std::vector<HMODULE> gauges;
};

TEST_F(SoundBinding, HostBindsTheModuleThroughItsTwoRecords)
{
    std::string path = program_directory() + "gauges\\sound_fixture_a.gau";
    HMODULE gauge = LoadLibraryA(path.c_str());
    ASSERT_NE(gauge, nullptr);
    gauges.push_back(gauge);

    GAUGESLINKAGE* linkage = linkage_of(gauge);
    ASSERT_NE(linkage, nullptr);
    EXPECT_EQ(linkage->ModuleID, 0x13);
    EXPECT_EQ(linkage->ModuleVersion, 0x800u);
    ASSERT_NE(linkage->gauge_header_ptr[0], nullptr);
    EXPECT_EQ(linkage->gauge_header_ptr[1], nullptr);
    EXPECT_EQ(linkage->gauge_header_ptr[0]->gauge_header_version, 800u);
    EXPECT_STREQ(linkage->gauge_header_ptr[0]->gauge_name, "sound_fixture_a");

    auto* imports = (GAUGESIMPORT*)(void*)GetProcAddress(gauge, "ImportTable");
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(imports->PANELSentry.fnID, 0x0F);
    EXPECT_EQ(imports->PANELSentry.fnptr, nullptr);
    EXPECT_EQ(imports->nullentry.fnID, 0);
    EXPECT_EQ(imports->nullentry.fnptr, nullptr);

    // The module reaches the host through the table it was handed.
    imports->PANELSentry.fnptr = &host_panels;
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(lookups, 1);
}

TEST_F(SoundBinding, LibraryIsLoadedOnceAtBindAndUnloadedByTheKill)
{
    offer_library(FULL_LIBRARY_DIR);
    HMODULE gauge = load_gauge("sound_fixture_a");
    ASSERT_NE(gauge, nullptr);

    run(gauge, PANEL_SERVICE_PRE_INITIALIZE);
    EXPECT_TRUE(sound_library_loaded());
    EXPECT_EQ(sound_log.loaded, 1);

    for (int cycle = 0; cycle < 3; ++cycle)
        run(gauge, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(sound_log.loaded, 1);
    EXPECT_EQ(sound_log.unloaded, 0);

    // One release drops the one reference the bind took.
    run(gauge, PANEL_SERVICE_PRE_KILL);
    EXPECT_EQ(sound_log.terminate_calls, 1);
    EXPECT_FALSE(sound_library_loaded());
    EXPECT_EQ(sound_log.unloaded, 1);
    EXPECT_EQ(sound_log.play_calls, 0);
    EXPECT_EQ(sound_log.stop_calls, 0);
}

TEST_F(SoundBinding, WithoutTheLibraryEveryStepIsSilent)
{
    HMODULE gauge = load_gauge("sound_fixture_a");
    ASSERT_NE(gauge, nullptr);

    run(gauge, PANEL_SERVICE_PRE_INITIALIZE);
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    run(gauge, PANEL_SERVICE_PRE_KILL);

    EXPECT_FALSE(sound_library_loaded());
    EXPECT_EQ(sound_log.loaded, 0);
    EXPECT_EQ(lookups, 2);
}

TEST_F(SoundBinding, UpdateLoadsALibraryMissingAtBind)
{
    HMODULE gauge = load_gauge("sound_fixture_a");
    ASSERT_NE(gauge, nullptr);
    run(gauge, PANEL_SERVICE_PRE_INITIALIZE);
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_FALSE(sound_library_loaded());

    offer_library(FULL_LIBRARY_DIR);
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_TRUE(sound_library_loaded());
    EXPECT_EQ(sound_log.loaded, 1);

    run(gauge, PANEL_SERVICE_PRE_KILL);
    EXPECT_EQ(sound_log.terminate_calls, 1);
    EXPECT_FALSE(sound_library_loaded());
}

TEST_F(SoundBinding, MissingEntryPointIsNeverCalled)
{
    offer_library(LIBRARY_WITHOUT_TERMINATE_DIR);
    HMODULE gauge = load_gauge("sound_fixture_a");
    ASSERT_NE(gauge, nullptr);

    run(gauge, PANEL_SERVICE_PRE_INITIALIZE);
    run(gauge, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(sound_log.loaded, 1);

    // Calling the null TerminateSounds slot would fault here.
    run(gauge, PANEL_SERVICE_PRE_KILL);
    EXPECT_FALSE(sound_library_loaded());
    EXPECT_EQ(sound_log.unloaded, 1);
}

TEST_F(SoundBinding, AnotherModulesReleaseUnloadsTheLibraryAndTheNextUpdateLoadsItAgain)
{
    offer_library(FULL_LIBRARY_DIR);
    HMODULE first = load_gauge("sound_fixture_a");
    HMODULE second = load_gauge("sound_fixture_b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // Each bind takes a reference of its own.
    run(first, PANEL_SERVICE_PRE_INITIALIZE);
    run(second, PANEL_SERVICE_PRE_INITIALIZE);
    run(first, PANEL_SERVICE_PRE_UPDATE);
    run(second, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_EQ(sound_log.loaded, 1);

    run(first, PANEL_SERVICE_PRE_KILL);
    EXPECT_TRUE(sound_library_loaded());

    // Installed again without an unload: the first module still holds its
    // old handle, so its bind takes no new reference and its second kill
    // drops the second module's.
    run(first, PANEL_SERVICE_PRE_INSTALL);
    run(first, PANEL_SERVICE_PRE_INITIALIZE);
    run(first, PANEL_SERVICE_PRE_KILL);
    EXPECT_FALSE(sound_library_loaded());
    EXPECT_EQ(sound_log.unloaded, 1);

    run(second, PANEL_SERVICE_PRE_UPDATE);
    EXPECT_TRUE(sound_library_loaded());
    EXPECT_EQ(sound_log.loaded, 2);

    run(second, PANEL_SERVICE_PRE_KILL);
    EXPECT_FALSE(sound_library_loaded());
    EXPECT_EQ(sound_log.terminate_calls, 3);
}

}  // namespace
