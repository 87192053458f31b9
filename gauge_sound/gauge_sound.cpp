// GaugeSound: the sound library the gauge modules load by name, and other
// add-ons of the simulator too. Each sound plays once on a wave-out handle
// of its own, so the system mixes it with the others and with the one-shot
// PlaySoundA sound, which none of them cuts off. No thread and no callback:
// finished sounds are reclaimed at the next call, and nothing of ours runs
// while the library is unloaded.
#include <string.h>

#include "gauge_sound/stop_rule.h"
#include "gauge_sound/wav_file.h"

#define SOUND_EXPORT extern "C"

namespace {

constexpr int MAX_VOICES = 8;

// The device keeps the address of each header while it plays: voices never move.
struct Voice {
    HWAVEOUT out;
    WAVEHDR header;
    WavFile wav;
    unsigned started;  // order of starting
    // What GaugeStopSound knows it by; empty when too long to keep.
    char path[MAX_PATH];
    char name[MAX_PATH];
};

Voice voices[MAX_VOICES];
unsigned starts;
CRITICAL_SECTION lock;

bool playing(const Voice& voice)
{
    return voice.out != nullptr;
}

void finish(Voice& voice)
{
    waveOutReset(voice.out);
    waveOutUnprepareHeader(voice.out, &voice.header, sizeof voice.header);
    waveOutClose(voice.out);
    free_wav_file(&voice.wav);
    voice = Voice{};
}

void reclaim_finished()
{
    for (Voice& voice : voices)
        if (playing(voice) && (voice.header.dwFlags & WHDR_DONE))
            finish(voice);
}

void stop_all()
{
    for (Voice& voice : voices)
        if (playing(voice))
            finish(voice);
}

void stop_named(const char* argument)
{
    for (Voice& voice : voices)
        if (playing(voice) && gauge_sound::stop_names_sound(argument, voice.path, voice.name))
            finish(voice);
}

void keep_text(char (&kept)[MAX_PATH], const char* text)
{
    kept[0] = '\0';
    if (text && strlen(text) < sizeof kept)
        strcpy(kept, text);
}

// The free voice, else the one that started first (it gives way).
Voice& free_voice()
{
    Voice* oldest = &voices[0];
    for (Voice& voice : voices) {
        if (!playing(voice))
            return voice;
        if (voice.started - starts < oldest->started - starts)
            oldest = &voice;
    }
    finish(*oldest);
    return *oldest;
}

bool start(Voice& voice, const char* path, const char* name)
{
    if (!read_wav_file(path, &voice.wav))
        return false;
    voice.started = starts++;
    keep_text(voice.path, path);
    keep_text(voice.name, name);
    if (waveOutOpen(&voice.out, WAVE_MAPPER, &voice.wav.format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        voice.out = nullptr;
        free_wav_file(&voice.wav);
        return false;
    }
    voice.header.lpData = (LPSTR)voice.wav.data;
    voice.header.dwBufferLength = voice.wav.data_length;
    if (waveOutPrepareHeader(voice.out, &voice.header, sizeof voice.header) != MMSYSERR_NOERROR ||
        waveOutWrite(voice.out, &voice.header, sizeof voice.header) != MMSYSERR_NOERROR) {
        finish(voice);
        return false;
    }
    return true;
}

}  // namespace

// Plays the wav file once (a path relative to the simulator's folder, or
// absolute). `name` labels the sound for GaugeStopSound and may be empty or
// null. `flags` is accepted and not read: every sound plays once, whatever
// a caller asks. 1 when it started, 0 when the file or the device failed.
SOUND_EXPORT int __cdecl GaugePlaySound(const char* path, const char* name, int flags)
{
    (void)flags;
    EnterCriticalSection(&lock);
    reclaim_finished();
    const bool started = start(free_voice(), path, name);
    LeaveCriticalSection(&lock);
    return started ? 1 : 0;
}

// Stops the sounds started with this file path or this name, and no other
// (gauge_sound/stop_rule.h). Always 1.
SOUND_EXPORT int __cdecl GaugeStopSound(const char* path_or_name)
{
    EnterCriticalSection(&lock);
    reclaim_finished();
    stop_named(path_or_name);
    LeaveCriticalSection(&lock);
    return 1;
}

// Stops every sound the library is playing.
SOUND_EXPORT void __cdecl TerminateSounds(void)
{
    EnterCriticalSection(&lock);
    stop_all();
    LeaveCriticalSection(&lock);
}

BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(library);
        InitializeCriticalSection(&lock);
    } else if (reason == DLL_PROCESS_DETACH) {
        // The modules stop their sounds before they let the library go;
        // the wave-out calls must not run under the loader's lock.
        DeleteCriticalSection(&lock);
    }
    return TRUE;
}
