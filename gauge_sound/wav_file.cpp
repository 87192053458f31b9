#include "gauge_sound/wav_file.h"

#include <string.h>

namespace {

DWORD read_u32(const unsigned char* p)
{
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}

WORD read_u16(const unsigned char* p)
{
    return (WORD)(p[0] | p[1] << 8);
}

// The program's folder and the relative path, or the path as given.
bool full_path(const char* path, char* out, DWORD size)
{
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
    const size_t folder = slash ? (size_t)(slash - out) + 1 : 0;
    if (folder + strlen(path) >= size)
        return false;
    strcpy(out + folder, path);
    return true;
}

// Finds the fmt and data chunks of a RIFF WAVE image; only PCM is played.
bool parse(WavFile* wav, DWORD size)
{
    const auto* file = (const unsigned char*)wav->bytes;
    if (size < 12 || memcmp(file, "RIFF", 4) != 0 || memcmp(file + 8, "WAVE", 4) != 0)
        return false;
    bool have_format = false;
    for (DWORD at = 12; size - at >= 8;) {
        const DWORD length = read_u32(file + at + 4);
        const DWORD body = at + 8;
        if (length > size - body)
            return false;
        if (memcmp(file + at, "fmt ", 4) == 0) {
            if (length < 16 || read_u16(file + body) != WAVE_FORMAT_PCM)
                return false;
            wav->format.wFormatTag = WAVE_FORMAT_PCM;
            wav->format.nChannels = read_u16(file + body + 2);
            wav->format.nSamplesPerSec = read_u32(file + body + 4);
            wav->format.nAvgBytesPerSec = read_u32(file + body + 8);
            wav->format.nBlockAlign = read_u16(file + body + 12);
            wav->format.wBitsPerSample = read_u16(file + body + 14);
            wav->format.cbSize = 0;
            have_format = wav->format.nChannels > 0 && wav->format.nBlockAlign > 0;
        } else if (memcmp(file + at, "data", 4) == 0) {
            if (!have_format)
                return false;
            wav->data = (const char*)file + body;
            wav->data_length = length - length % wav->format.nBlockAlign;
            return wav->data_length > 0;
        }
        // Chunks start on even offsets.
        const DWORD next = body + length + (length & 1);
        if (next <= at || next > size)
            return false;
        at = next;
    }
    return false;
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
