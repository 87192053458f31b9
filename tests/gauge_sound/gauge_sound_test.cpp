// The shipped GaugeSound.dll under the real loader and wave-out device. Its
// wave-out imports are routed through counters that call the real ones, so
// each test sees which sounds reached the device and how they ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "sim/core/host.h"
#include "sim/core/import_route.h"
#include "sim/flight/scenario.h"

namespace {

struct Played {
    WAVEFORMATEX format;
    DWORD length;
};

struct DeviceLog {
    std::vector<Played> played;  // each waveOutWrite, in order
    std::map<HWAVEOUT, WAVEFORMATEX> open;
    int opens = 0, resets = 0, closes = 0;
} device;

MMRESULT WINAPI counted_open(LPHWAVEOUT out, UINT id, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance,
                             DWORD flags)
{
    const MMRESULT result = waveOutOpen(out, id, format, callback, instance, flags);
    if (result == MMSYSERR_NOERROR) {
        ++device.opens;
        device.open[*out] = *format;
    }
    return result;
}

MMRESULT WINAPI counted_write(HWAVEOUT out, LPWAVEHDR header, UINT size)
{
    const MMRESULT result = waveOutWrite(out, header, size);
    if (result == MMSYSERR_NOERROR)
        device.played.push_back({device.open[out], header->dwBufferLength});
    return result;
}

MMRESULT WINAPI counted_reset(HWAVEOUT out)
{
    ++device.resets;
    return waveOutReset(out);
}

MMRESULT WINAPI counted_close(HWAVEOUT out)
{
    const MMRESULT result = waveOutClose(out);
    if (result == MMSYSERR_NOERROR) {
        ++device.closes;
        device.open.erase(out);
    }
    return result;
}

std::filesystem::path program_folder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::string(path, length)).parent_path();
}

// The length of a wav file's data chunk, read the plain way.
DWORD data_length(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t length;
        std::memcpy(&length, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0)
            return length;
        at += 8 + length + (length & 1);
    }
    return 0;
}

using PlayEntry = int (*)(const char*, const char*, int);
using StopEntry = void (*)(void);

class GaugeSoundLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(waveOutGetNumDevs(), 0u) << "no wave-out device (wine needs ALSA_CONFIG_PATH=null_audio.conf)";
        library = LoadLibraryA((program_folder() / "sound_library" / "GaugeSound.dll").string().c_str());
        ASSERT_NE(library, nullptr);
        for (const char* function : {"waveOutOpen", "waveOutWrite", "waveOutReset", "waveOutClose"})
            ASSERT_EQ(sim::system::route_import(library, "winmm.dll", function, replacement(function)), 1) << function;
        play = reinterpret_cast<PlayEntry>(reinterpret_cast<void*>(GetProcAddress(library, "GaugePlaySound")));
        terminate = reinterpret_cast<StopEntry>(reinterpret_cast<void*>(GetProcAddress(library, "TerminateSounds")));
        ASSERT_NE(play, nullptr);
        ASSERT_NE(terminate, nullptr);
        device = DeviceLog{};
    }

    void TearDown() override
    {
        if (terminate)
            terminate();
        if (library)
            FreeLibrary(library);
    }

    static void* replacement(const std::string& function)
    {
        if (function == "waveOutOpen")
            return reinterpret_cast<void*>(&counted_open);
        if (function == "waveOutWrite")
            return reinterpret_cast<void*>(&counted_write);
        if (function == "waveOutReset")
            return reinterpret_cast<void*>(&counted_reset);
        return reinterpret_cast<void*>(&counted_close);
    }

    static void expect_played(const Played& played, const char* wav)
    {
        EXPECT_EQ(played.format.wFormatTag, WAVE_FORMAT_PCM) << wav;
        EXPECT_EQ(played.format.nChannels, 1) << wav;
        EXPECT_EQ(played.format.nSamplesPerSec, 22050u) << wav;
        EXPECT_EQ(played.format.wBitsPerSample, 16) << wav;
        EXPECT_EQ(played.length, data_length(program_folder() / "sound" / wav)) << wav;
    }

    HMODULE library = nullptr;
    PlayEntry play = nullptr;
    StopEntry terminate = nullptr;
};

TEST_F(GaugeSoundLibrary, PlaysEachFileWholeOnAHandleOfItsOwnAndTerminateStopsThemAll)
{
    // Sounds of a second or more: under wine through qemu, a buffer the
    // device finishes by itself can crash the emulated process later on.
    EXPECT_EQ(play("sound\\gvloalive.wav", "", 0), 1);
    EXPECT_EQ(play("sound\\gvgrdnlk3gr.wav", "", 0), 1);
    ASSERT_EQ(device.played.size(), 2u);
    expect_played(device.played[0], "gvloalive.wav");
    expect_played(device.played[1], "gvgrdnlk3gr.wav");
    EXPECT_EQ(device.open.size(), 2u);
    EXPECT_EQ(device.resets, 0);

    terminate();
    EXPECT_EQ(device.resets, 2);
    EXPECT_EQ(device.closes, 2);
    EXPECT_TRUE(device.open.empty());
}

TEST_F(GaugeSoundLibrary, ANinthSoundTakesTheHandleOfTheOldest)
{
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(play("sound\\gvgrdnlk3gr.wav", "", 0), 1);
    EXPECT_EQ(device.opens, 9);
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.open.size(), 8u);
}

TEST_F(GaugeSoundLibrary, FilesThatAreNotPlayablePcmPlayNothing)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gauge_sound_test";
    std::filesystem::create_directories(folder);
    auto wav = [](std::uint16_t format, std::uint32_t declared_data, std::uint32_t data) {
        std::string bytes = "RIFF....WAVEfmt ";
        auto put32 = [&](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](std::uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
        put32(16), put16(format), put16(1), put32(22050), put32(44100), put16(2), put16(16);
        bytes += "data";
        put32(declared_data);
        bytes.append(data, '\0');
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"not_riff.wav", "this is no wave file at all, only text"},
        {"float_samples.wav", wav(3, 64, 64)},
        {"data_past_the_end.wav", wav(1, 4096, 64)},
        {"no_samples.wav", wav(1, 0, 0)},
        {"header_only.wav", wav(1, 64, 64).substr(0, 30)},
    };
    for (const auto& bad : cases) {
        std::ofstream(folder / bad.name, std::ios::binary) << bad.bytes;
        EXPECT_EQ(play((folder / bad.name).string().c_str(), "", 0), 0) << bad.name;
    }
    EXPECT_EQ(play("sound\\no_such_sound.wav", "", 0), 0);
    EXPECT_EQ(play(nullptr, "", 0), 0);
    EXPECT_EQ(device.opens, 0);
    EXPECT_EQ(play((folder / "float_samples.wav").string().c_str(), "", 0) + play("sound\\gvloalive.wav", "", 0), 1)
        << "a good file after bad ones plays";
    std::filesystem::remove_all(folder);
}

// The modules load the library by name and call it as a plain C function:
// the host core flies their scenarios with the shipped library offered.
TEST_F(GaugeSoundLibrary, TheBatterySwitchAndTheGearCalloutPlayThroughIt)
{
    const struct {
        const char* scenario;
        std::vector<const char*> sounds;
    } flights[] = {
        {"airframe_controls.toml", {"switch.wav", "switch.wav"}},
        {"approach.toml", {"gvgrdnlk3gr.wav"}},
    };
    for (const auto& flight : flights) {
        device = DeviceLog{};
        const sim::Scenario scenario = sim::read_scenario(std::filesystem::path(SCENARIOS_DIR) / flight.scenario);
        {
            sim::Host host({.gauges_dir = GAUGES_DIR, .sound_library = true});
            sim::prepare_scenario(scenario, host);
            // The host hears no library call here: the real library plays them.
            sim::fly_scenario(scenario, host);
        }
        ASSERT_EQ(device.played.size(), flight.sounds.size()) << flight.scenario;
        for (std::size_t i = 0; i < flight.sounds.size(); ++i)
            expect_played(device.played[i], flight.sounds[i]);
        EXPECT_TRUE(device.open.empty()) << flight.scenario << ": the release step stops every sound";
        // The host let go of every reference the modules left; take ours again.
        library = LoadLibraryA((program_folder() / "sound_library" / "GaugeSound.dll").string().c_str());
        ASSERT_NE(library, nullptr);
        for (const char* function : {"waveOutOpen", "waveOutWrite", "waveOutReset", "waveOutClose"})
            ASSERT_EQ(sim::system::route_import(library, "winmm.dll", function, replacement(function)), 1);
        play = reinterpret_cast<PlayEntry>(reinterpret_cast<void*>(GetProcAddress(library, "GaugePlaySound")));
        terminate = reinterpret_cast<StopEntry>(reinterpret_cast<void*>(GetProcAddress(library, "TerminateSounds")));
    }
}

}  // namespace
