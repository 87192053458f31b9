// Binding, refreshing and releasing the sound library through the host's
// library registry: present, missing, and unloaded by another module.
#include <gtest/gtest.h>

#include "platform/host_side.h"
#include "platform/windows_api.h"
#include "sim/record/event_json.h"
#include "tests/support/support.h"

namespace {

int sound_calls(const sim::Host& host, const std::string& call)
{
    // This counts the logged sound calls with the given name, from every gauge and cycle.
    int count = 0;
    for (const sim::SoundRecord& sound : host.records<sim::SoundRecord>())
        count += sound.call == call;
    return count;
}

TEST(SoundBinding, PresentLibraryIsHeldOncePerBindAndReleasedAtKill)
{
    sim::Host host(test::fixtures());
    sim::Gauge& first = host.load("standard_fixture");
    sim::Gauge& second = host.load("token_named_fixture");
    host.start();
    // Each of the two modules takes one reference when it binds at start.
    EXPECT_EQ(platform::library_reference_count("GaugeSound"), 2);
    host.run_cycles(5);  // refreshing takes no reference
    EXPECT_EQ(platform::library_reference_count("GaugeSound"), 2);

    // Each kill stops its module's sounds with TerminateSounds and releases that module's
    // reference. The second kill brings the count to 0, which unloads the library.
    host.kill(first);
    EXPECT_EQ(sound_calls(host, "TerminateSounds"), 1);
    EXPECT_EQ(platform::library_reference_count("GaugeSound"), 1);
    host.kill(second);
    EXPECT_EQ(sound_calls(host, "TerminateSounds"), 2);
    EXPECT_FALSE(platform::library_loaded("GaugeSound"));
}

TEST(SoundBinding, MissingLibraryLeavesEverySlotUnusedAndNothingIsCalled)
{
    // Without the sound library, the log shows no symbol lookup and no free, the count stays 0 and
    // no sounds are stopped.
    sim::Host host(test::fixtures(/*sound_library=*/false));
    host.load("standard_fixture");
    host.start();
    host.run_cycles(3);
    host.stop();
    for (const std::string& call : test::calls_since(host, 0)) {
        EXPECT_FALSE(call.starts_with("GetProcAddress")) << call;
        EXPECT_FALSE(call.starts_with("FreeLibrary")) << call;
    }
    EXPECT_EQ(sound_calls(host, "TerminateSounds"), 0);
    EXPECT_EQ(platform::library_reference_count("GaugeSound"), 0);
}

TEST(SoundBinding, LibraryUnloadedByAnotherModuleIsLoadedAgainAtTheNextUpdate)
{
    sim::Host host(test::fixtures());
    sim::Gauge& leaving = host.load("standard_fixture");
    sim::Gauge& staying = host.load("token_named_fixture");
    host.start();
    // After start the library holds two references, one per module.
    host.run_cycle();

    // Killed and installed again without unloading, the module keeps its
    // handle, so it binds without a new reference and frees one more.
    host.kill(leaving);
    host.install(leaving);
    host.initialize(leaving);
    // The second kill frees the reference still kept from the first bind, so the library unloads
    // while staying still has its binding.
    host.kill(leaving);
    EXPECT_FALSE(platform::library_loaded("GaugeSound"));

    const std::size_t from = host.events().size();
    // The update first asks for the library already loaded, finds it gone, then loads it again.
    host.update(staying);
    const auto calls = test::calls_since(host, from);
    EXPECT_NE(std::ranges::find(calls, R"(GetModuleHandleA ["GaugeSound",false])"), calls.end());
    EXPECT_NE(std::ranges::find(calls, R"(LoadLibraryA ["GaugeSound",true])"), calls.end());
    EXPECT_TRUE(platform::library_loaded("GaugeSound"));

    host.kill(staying);  // the fresh binding works: sounds are stopped
    // Three stops in all: two from leaving's kills and one from staying's fresh binding.
    EXPECT_EQ(sound_calls(host, "TerminateSounds"), 3);
}

// Other add-ons name their sounds and stop them by name or path: the log
// keeps both, while the modules' own calls ("" and 0) log as before.
TEST(SoundBinding, TheLogKeepsASoundsNameAndWhatAStopNames)
{
    using Play = int (*)(const char*, const char*, int);
    using Stop = int (*)(const char*);
    // The test loads the library itself, not through a module, so the records have an empty gauge
    // name. With the host never started, every record has cycle 0.
    sim::Host host(test::fixtures());
    HMODULE library = LoadLibraryA("GaugeSound");
    ASSERT_NE(library, nullptr);
    const auto play = (Play)(void*)GetProcAddress(library, "GaugePlaySound");
    const auto stop = (Stop)(void*)GetProcAddress(library, "GaugeStopSound");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(stop, nullptr);
    play("sound\\engine.wav", "engine", 1);
    // An empty name and a null stop name are both logged with no name field, matching the modules'
    // own calls.
    play("sound\\switch.wav", "", 0);
    stop("engine");
    stop("");
    stop(nullptr);
    FreeLibrary(library);

    const struct {
        const char* call;
        std::optional<std::string> path, name;
        const char* line;
    } expected[] = {
        {"GaugePlaySound", "sound\\engine.wav", "engine",
         R"({"cycle":0,"event":"sound","gauge":"","call":"GaugePlaySound","path":"sound\\engine.wav","name":"engine"})"},
        {"GaugePlaySound", "sound\\switch.wav", std::nullopt,
         R"({"cycle":0,"event":"sound","gauge":"","call":"GaugePlaySound","path":"sound\\switch.wav"})"},
        {"GaugeStopSound", std::nullopt, "engine",
         R"({"cycle":0,"event":"sound","gauge":"","call":"GaugeStopSound","name":"engine"})"},
        {"GaugeStopSound", std::nullopt, std::nullopt, R"({"cycle":0,"event":"sound","gauge":"","call":"GaugeStopSound"})"},
        {"GaugeStopSound", std::nullopt, std::nullopt, R"({"cycle":0,"event":"sound","gauge":"","call":"GaugeStopSound"})"},
    };
    // Only sound events are kept, in the order the calls were made.
    std::vector<sim::Event> sounds;
    for (const sim::Event& event : host.events())
        if (std::holds_alternative<sim::SoundRecord>(event.body))
            sounds.push_back(event);
    ASSERT_EQ(sounds.size(), std::size(expected));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const auto& sound = std::get<sim::SoundRecord>(sounds[i].body);
        EXPECT_EQ(sound.call, expected[i].call) << i;
        EXPECT_EQ(sound.path, expected[i].path) << i;
        EXPECT_EQ(sound.name, expected[i].name) << i;
        EXPECT_EQ(sim::to_json(sounds[i]), expected[i].line) << i;
    }
}

TEST(SoundBinding, LibrariesAreFoundByNameInAnyLetterCaseWithOrWithoutDll)
{
    int play = 0;
    // The registry is cleared before and after, so libraries from other tests neither hide nor add
    // matches.
    platform::reset_libraries();
    platform::provide_library("GaugeSound", {{"GaugePlaySound", &play}});
    // The name holds a zero at byte 3 and is 8 bytes long. Looking up "Odd" must not find it, so
    // names are compared at full length, not as C strings.
    platform::provide_library(std::string_view("Odd\0Name", 8), {});
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"GaugeSound", true},      {"gaugesound", true},     {"GAUGESOUND.DLL", true}, {"GaugeSound.dll", true},
        {"GaugeSoun", false},      {"GaugeSound.dl", false}, {"GaugeSoundx", false},   {"", false},
        {"Odd", false},            {"odd", false},
    };
    for (const auto& c : cases) {
        HMODULE library = LoadLibraryA(c.name);
        EXPECT_EQ(library != nullptr, c.found) << c.name;
        // GetModuleHandleA returns the same handle as the load while the library is held, and null
        // for a name that is not found.
        EXPECT_EQ(GetModuleHandleA(c.name), library) << c.name;
        if (library) {
            EXPECT_EQ((void*)GetProcAddress(library, "GaugePlaySound"), &play) << c.name;
            // Every load is matched by a free, so the library is no longer loaded after the loop.
            FreeLibrary(library);
        }
    }
    EXPECT_FALSE(platform::library_loaded("GaugeSound"));
    platform::reset_libraries();
}

}  // namespace
