// Binding of the GaugeSound library and one-shot wave playback.
#pragma once

#include "host/types.h"
#include "platform/windows_api.h"

// The library's exports are plain C functions. The modules pass "" and 0
// as the name and flags of a sound.
typedef int (*GAUGE_PLAY_SOUND)(const char* path, const char* name, int flags);
typedef int (*GAUGE_STOP_SOUND)(const char* path_or_name);
typedef void (*TERMINATE_SOUNDS)(void);

extern HMODULE sound_library;
extern GAUGE_PLAY_SOUND play_sound_entry;
extern GAUGE_STOP_SOUND stop_sound_entry;  // resolved, never called
extern TERMINATE_SOUNDS terminate_sounds_entry;

void bind_sound_library(void);
void refresh_sound_library(void);
void release_sound_library(void);

// Plays a wav file once through the library; silent without it.
void play_library_sound(const char* path);

// Plays a wav file once with the Windows wave player; a new sound cuts the
// one playing.
void play_wave(const char* path);
