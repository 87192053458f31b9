// A stand-in for the GaugeSound library: its three plain C exports, which
// only count their calls in the test program's log.
#include "platform/windows_api.h"
#include "tests/windows/sound_library/sound_log.h"

#define SOUND_EXPORT extern "C" __declspec(dllexport)

static SoundLog* program_log(void)
{
    return (SoundLog*)(void*)GetProcAddress(GetModuleHandleA(nullptr), "sound_log");
}

static void count(int SoundLog::*calls)
{
    if (SoundLog* log = program_log())
        ++(log->*calls);
}

SOUND_EXPORT int GaugePlaySound(const char*, const char*, int)
{
    count(&SoundLog::play_calls);
    return 1;
}

SOUND_EXPORT int GaugeStopSound(const char*)
{
    count(&SoundLog::stop_calls);
    return 1;
}

// Left out of the variant that checks a missing entry point is never called.
#ifndef WITHOUT_TERMINATE_SOUNDS
SOUND_EXPORT void TerminateSounds(void)
{
    count(&SoundLog::terminate_calls);
}
#endif

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        count(&SoundLog::loaded);
    else if (reason == DLL_PROCESS_DETACH)
        count(&SoundLog::unloaded);
    return TRUE;
}
