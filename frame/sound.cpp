#include "frame/sound.h"

static const char SOUND_LIBRARY_NAME[] = "GaugeSound";

HMODULE sound_library = nullptr;
GAUGE_PLAY_SOUND play_sound_entry = nullptr;
GAUGE_STOP_SOUND stop_sound_entry = nullptr;
TERMINATE_SOUNDS terminate_sounds_entry = nullptr;

// Without a library every slot is null, so no stale entry of a library
// that was unloaded meanwhile can be called.
static void resolve_entries(void)
{
    if (!sound_library) {
        play_sound_entry = nullptr;
        stop_sound_entry = nullptr;
        terminate_sounds_entry = nullptr;
        return;
    }
    play_sound_entry = (GAUGE_PLAY_SOUND)(void*)GetProcAddress(sound_library, "GaugePlaySound");
    stop_sound_entry = (GAUGE_STOP_SOUND)(void*)GetProcAddress(sound_library, "GaugeStopSound");
    terminate_sounds_entry = (TERMINATE_SOUNDS)(void*)GetProcAddress(sound_library, "TerminateSounds");
}

// The library loaded in the process at this moment, loaded if none is.
static void take_loaded_library(void)
{
    sound_library = GetModuleHandleA(SOUND_LIBRARY_NAME);
    if (!sound_library)
        sound_library = LoadLibraryA(SOUND_LIBRARY_NAME);
}

void bind_sound_library(void)
{
    if (!sound_library)
        sound_library = LoadLibraryA(SOUND_LIBRARY_NAME);
    resolve_entries();
}

void refresh_sound_library(void)
{
    take_loaded_library();
    resolve_entries();
}

void release_sound_library(void)
{
    take_loaded_library();
    resolve_entries();
    if (terminate_sounds_entry)
        terminate_sounds_entry();
    if (sound_library)
        FreeLibrary(sound_library);
}

void play_library_sound(const char* path)
{
    if (play_sound_entry)
        play_sound_entry(path, "", 0);
}

void play_wave(const char* path)
{
    PlaySoundA(path, nullptr, SND_FILENAME | SND_ASYNC);
}
