/*
 * Loads a wav file whole into a process-heap block and points a WAVEFORMATEX and a sample range
 * into it. read_wav_file resolves the path with full_path, reads every byte and hands the image to
 * parse, which keeps only PCM whose data is whole and non-empty. Any failed step frees the block
 * and resets the record.
 */
#include "gauge_sound/wav_file.h"

#include <string.h>

#include "sound/wav_reader.h"

namespace {

// The program's folder and the relative path, or the path as given.
bool full_path(const char* path, char* out, DWORD size)
{
    // A leading slash of either kind or a drive colon counts as absolute: "C:\a.wav" is copied as
    // given, while "sounds\a.wav" is joined to the program's folder.
    const bool absolute = path[0] == '\\' || path[0] == '/' || (path[0] && path[1] == ':');
    if (absolute) {
        if (strlen(path) >= size)
            return false;
        strcpy(out, path);
        return true;
    }
    const DWORD length = GetModuleFileNameA(nullptr, out, size);
    if (length == 0 || length >= size)
        return false;
    char* slash = strrchr(out, '\\');
    char* other = strrchr(out, '/');
    if (other > slash)
        slash = other;
    // The folder runs up to and including the last separator of either kind: for "C:\Sim\sim.exe"
    // it is 7 bytes, so the relative path overwrites "sim.exe".
    const size_t folder = slash ? (size_t)(slash - out) + 1 : 0;
    if (folder + strlen(path) >= size)
        return false;
    strcpy(out + folder, path);
    return true;
}

// Takes the format and the samples of a RIFF WAVE image; only PCM that the
// file holds whole is played.
bool parse(WavFile* wav, DWORD size)
{
    sound::WavLayout layout;
    if (sound::find_wav_layout((const unsigned char*)wav->bytes, size, &layout) != sound::WAV_OK ||
        layout.data_cut_short || layout.data_length == 0)
        return false;
    wav->format.wFormatTag = WAVE_FORMAT_PCM;
    wav->format.nChannels = layout.channels;
    wav->format.nSamplesPerSec = layout.sample_rate;
    wav->format.nAvgBytesPerSec = layout.bytes_per_second;
    wav->format.nBlockAlign = layout.block_align;
    wav->format.wBitsPerSample = layout.bits_per_sample;
    wav->format.cbSize = 0;
    wav->data = (const char*)wav->bytes + layout.data_offset;
    wav->data_length = (DWORD)layout.data_length;
    return true;
}

}  // namespace

bool read_wav_file(const char* path, WavFile* wav)
{
    *wav = WavFile{};
    char name[MAX_PATH];
    if (!path || !full_path(path, name, sizeof name))
        return false;
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    // The chain stops at the first failed step, and a short read counts as failure. An empty file
    // still gets a one-byte block, so HeapAlloc is never asked for zero bytes.
    bool ok = size != INVALID_FILE_SIZE && size <= WAV_FILE_LIMIT &&
              (wav->bytes = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) != nullptr &&
              ReadFile(file, wav->bytes, size, &read, nullptr) && read == size && parse(wav, size);
    CloseHandle(file);
    if (!ok)
        free_wav_file(wav);
    return ok;
}

void free_wav_file(WavFile* wav)
{
    if (wav->bytes)
        HeapFree(GetProcessHeap(), 0, wav->bytes);
    *wav = WavFile{};
}
