// The shipped GaugeSound.dll under the real loader. Its wave-out imports
// lead to a device of the test's own, which records what each sound would
// play and finishes buffers when the test says: the wave-out device of
// 32-bit wine under qemu crashes the emulated process now and then.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "sim/host/host.h"
#include "tests/support/scratch_dir.h"
#include "sim/loader/import_route.h"
#include "sim/flight/scenario.h"

namespace {

// One record per waveOutWrite: the format the handle was opened with, the buffer's byte length,
// and the handle, so a test can compare the length with the file's data chunk and see later
// whether that handle is still open.
struct Played {
    WAVEFORMATEX format;
    DWORD length;
    HWAVEOUT out;
};

// Only the buffer written last is kept; it stays set until a successful unprepare clears it, and
// close refuses while it is set.
struct Handle {
    WAVEFORMATEX format;
    WAVEHDR* queued = nullptr;
};

// The one instance the routed imports write into; SetUp and the looping tests reset it with
// Device{}. Handles count up from 1, so none is null and none repeats within one reset.
struct Device {
    std::vector<Played> played;  // each waveOutWrite, in order
    std::map<HWAVEOUT, Handle> open;
    std::uintptr_t next = 1;
    int opens = 0, resets = 0, closes = 0, unprepared = 0;

    // The device reaches the end of every queued buffer.
    void finish_all()
    {
        // Only the last buffer written on each open handle is marked; the library sees it done
        // through its flags.
        for (auto& [out, handle] : open)
            if (handle.queued)
                handle.queued->dwFlags = (handle.queued->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    }
} device;

// Only PCM with CALLBACK_NULL is accepted, so the library must poll buffer flags; any other
// request makes no handle and counts no open.
MMRESULT WINAPI device_open(LPHWAVEOUT out, UINT, LPCWAVEFORMATEX format, DWORD_PTR, DWORD_PTR, DWORD flags)
{
    if (flags != CALLBACK_NULL || format->wFormatTag != WAVE_FORMAT_PCM)
        return WAVERR_BADFORMAT;
    *out = reinterpret_cast<HWAVEOUT>(device.next++);
    device.open[*out] = {*format};
    ++device.opens;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI device_prepare(HWAVEOUT out, LPWAVEHDR header, UINT)
{
    // Preparing needs a handle that is currently open.
    if (!device.open.contains(out))
        return MMSYSERR_INVALHANDLE;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI device_write(HWAVEOUT out, LPWAVEHDR header, UINT)
{
    // A write needs an open handle and a prepared header; DONE is cleared and INQUEUE set, so the
    // buffer reads as playing until finish_all or a reset.
    if (!device.open.contains(out) || !(header->dwFlags & WHDR_PREPARED))
        return MMSYSERR_INVALHANDLE;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    device.open[out].queued = header;
    device.played.push_back({device.open[out].format, header->dwBufferLength, out});
    return MMSYSERR_NOERROR;
}

// Every reset is counted. A queued buffer is marked done, as a stopping device would do, so the
// unprepare and close that follow can succeed.
MMRESULT WINAPI device_reset(HWAVEOUT out)
{
    ++device.resets;
    if (WAVEHDR* queued = device.open[out].queued)
        queued->dwFlags = (queued->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI device_unprepare(HWAVEOUT out, LPWAVEHDR header, UINT)
{
    // While the buffer is still in the queue the call fails, and the handle keeps its buffer.
    if (header->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    ++device.unprepared;
    device.open[out].queued = nullptr;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI device_close(HWAVEOUT out)
{
    // Close fails until the buffer has been unprepared; only a successful close erases the handle
    // and counts, so device.open holds exactly the handles still live.
    if (device.open[out].queued)
        return WAVERR_STILLPLAYING;
    device.open.erase(out);
    ++device.closes;
    return MMSYSERR_NOERROR;
}

// The folder of the running executable, where the library and the sound files lie.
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
    // Chunks start at 12, after the RIFF header and the WAVE tag; each has an 8-byte id and length
    // header, and an odd body is padded to even. A 16-byte fmt chunk at 12 puts the next chunk at
    // 36. A length of 9 skips 18 bytes. With no data chunk the result is 0.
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
using StopEntry = int (*)(const char*);
using TerminateEntry = void (*)(void);

class GaugeSoundLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before loading, so the counts begin at zero for each test.
        device = Device{};
        take_library();
    }

    void TearDown() override
    {
        // TerminateSounds is library code, so it runs before FreeLibrary, while the routed device
        // functions can still be reached.
        if (terminate)
            terminate();
        if (library)
            FreeLibrary(library);
    }

    static const std::pair<const char*, void*>* imports()
    {
        // The null entry ends the table; take_library stops there.
        static const std::pair<const char*, void*> table[] = {
            {"waveOutOpen", reinterpret_cast<void*>(&device_open)},
            {"waveOutPrepareHeader", reinterpret_cast<void*>(&device_prepare)},
            {"waveOutWrite", reinterpret_cast<void*>(&device_write)},
            {"waveOutReset", reinterpret_cast<void*>(&device_reset)},
            {"waveOutUnprepareHeader", reinterpret_cast<void*>(&device_unprepare)},
            {"waveOutClose", reinterpret_cast<void*>(&device_close)},
            {nullptr, nullptr},
        };
        return table;
    }

    // Takes a reference to the library and leads its wave-out imports to the test's device.
    void take_library()
    {
        library = LoadLibraryA((program_folder() / "sound_library" / "GaugeSound.dll").string().c_str());
        ASSERT_NE(library, nullptr);
        for (auto* entry = imports(); entry->first; ++entry)
            ASSERT_EQ(sim::system::route_import(library, "winmm.dll", entry->first, entry->second), 1) << entry->first;
        // The cast passes through void* to turn the looked-up address into the typed entry.
        play = reinterpret_cast<PlayEntry>(reinterpret_cast<void*>(GetProcAddress(library, "GaugePlaySound")));
        stop = reinterpret_cast<StopEntry>(reinterpret_cast<void*>(GetProcAddress(library, "GaugeStopSound")));
        terminate = reinterpret_cast<TerminateEntry>(reinterpret_cast<void*>(GetProcAddress(library, "TerminateSounds")));
        ASSERT_NE(play, nullptr);
        ASSERT_NE(stop, nullptr);
        ASSERT_NE(terminate, nullptr);
    }

    // Every shipped sound is expected as mono 16-bit 22050 Hz PCM. The buffer length must equal
    // the file's data chunk, so the whole file goes out in one write.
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
    StopEntry stop = nullptr;
    TerminateEntry terminate = nullptr;
};

TEST_F(GaugeSoundLibrary, PlaysEachFileWholeOnAHandleOfItsOwnAndTerminateStopsThemAll)
{
    // Two plays give two writes on two handles, with no reset. Terminate then resets and closes
    // both: resets 2, closes 2.
    EXPECT_EQ(play("sound\\switch.wav", "", 0), 1);
    EXPECT_EQ(play("sound\\gvgrdnlk3gr.wav", "", 0), 1);
    ASSERT_EQ(device.played.size(), 2u);
    expect_played(device.played[0], "switch.wav");
    expect_played(device.played[1], "gvgrdnlk3gr.wav");
    EXPECT_EQ(device.open.size(), 2u);
    EXPECT_EQ(device.resets, 0);

    terminate();
    EXPECT_EQ(device.resets, 2);
    EXPECT_EQ(device.closes, 2);
    EXPECT_TRUE(device.open.empty());
}

// Other add-ons share the library: a stop names the sounds it means by the
// path or the name they were started with, and touches no other.
TEST_F(GaugeSoundLibrary, GaugeStopSoundStopsOnlyTheSoundsStartedWithThatPathOrName)
{
    // switch.wav is started twice, once with a name and once with a null name, so a stop by path
    // must reach both.
    const struct {
        const char* path;
        const char* name;
    } started[] = {
        {"sound\\switch.wav", "click"},
        {"sound\\gvlnd.wav", ""},
        {"sound\\switch.wav", nullptr},
        {"sound\\gvgrdnlk3gr.wav", "gear"},
    };
    // Names and paths match without regard to case. A bare file name, a prefix, an empty string
    // and null stop nothing, yet the call still returns 1.
    const struct {
        const char* argument;
        std::vector<int> stopped;  // indices into started
    } cases[] = {
        {"click", {0}},
        {"CLICK", {0}},
        {"sound\\switch.wav", {0, 2}},
        {"Sound\\Switch.WAV", {0, 2}},
        {"gear", {3}},
        {"sound\\gvgrdnlk3gr.wav", {3}},
        {"switch.wav", {}},
        {"clic", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        const std::string label = c.argument ? c.argument : "(null)";
        device = Device{};
        for (const auto& sound : started)
            ASSERT_EQ(play(sound.path, sound.name, 0), 1) << sound.path;
        ASSERT_EQ(device.played.size(), std::size(started));
        EXPECT_EQ(stop(c.argument), 1) << label;
        std::vector<int> stopped;
        // A sound counts as stopped when the handle of its write is no longer open.
        for (std::size_t i = 0; i < std::size(started); ++i)
            if (!device.open.contains(device.played[i].out))
                stopped.push_back(int(i));
        EXPECT_EQ(stopped, c.stopped) << label;
        // Terminate closes whatever remains, so the next case starts from the same eight plays.
        terminate();
        EXPECT_TRUE(device.open.empty()) << label;
    }
}

TEST_F(GaugeSoundLibrary, AFinishedSoundLetsGoOfItsHandleAtTheNextCall)
{
    ASSERT_EQ(play("sound\\switch.wav", "", 0), 1);
    // After the first buffer finishes, the next play releases that handle: one unprepare and one
    // close, leaving only the new handle open.
    device.finish_all();
    ASSERT_EQ(play("sound\\gvlnd.wav", "", 0), 1);
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.unprepared, 1);
    EXPECT_EQ(device.open.size(), 1u);
}

TEST_F(GaugeSoundLibrary, ANinthSoundTakesTheHandleOfTheOldest)
{
    // Nine plays make 9 opens but leave 8 handles: the ninth sound closes the handle of the
    // oldest.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(play("sound\\gvgrdnlk3gr.wav", "", 0), 1);
    EXPECT_EQ(device.opens, 9);
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.open.size(), 8u);
}

TEST_F(GaugeSoundLibrary, FilesThatAreNotPlayablePcmPlayNothing)
{
    const std::filesystem::path folder = test::scratch_dir("gauge_sound_test");
    // A 44-byte header: "RIFF....WAVEfmt " is 16 bytes, the fmt length 20, the fmt body 36, "data"
    // 40 and its length 44, then `data` zero bytes. The fmt body holds the format tag, 1 channel,
    // 22050 Hz, 44100 bytes a second, block align 2 and 16 bits.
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
    // None of the files refused above opens a handle.
    EXPECT_EQ(device.opens, 0);
    // The sum is 1 only if the float file is still refused and the good file plays.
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
        {"callouts_approach.toml", {"gvgrdnlk3gr.wav"}},
    };
    for (const auto& flight : flights) {
        device = Device{};
        const sim::Scenario scenario = sim::read_scenario(std::filesystem::path(SCENARIOS_DIR) / flight.scenario);
        {
            // With sound_library set, the host offers the shipped library to the modules.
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
        take_library();
    }
}

}  // namespace
