// A PCM wav file read whole into memory, ready for the wave-out device.
#pragma once

#include "platform/windows_api.h"

struct WavFile {
    void* bytes;       // the whole file, from the process heap
    const char* data;  // its samples, inside bytes
    DWORD data_length;
    WAVEFORMATEX format;
};

// Reads a PCM wav file of at most WAV_FILE_LIMIT bytes; a relative path is
// taken from the folder of the program (the simulator's folder). False for
// a missing, unreadable or malformed file, with nothing left allocated.
bool read_wav_file(const char* path, WavFile* wav);
void free_wav_file(WavFile* wav);

constexpr DWORD WAV_FILE_LIMIT = 16u << 20;
