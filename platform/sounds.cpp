// PlaySoundA returns at once; the host hears the request and keeps the
// one-sound-at-a-time rule (a new sound cuts the one playing).
#include "platform/observer.h"
#include "platform/windows_api.h"

BOOL PlaySoundA(const char* sound, HMODULE, DWORD flags)
{
    platform::notify_play_sound(sound ? sound : "", flags);
    return TRUE;
}
