/*
 * Checks the RIFF/WAVE header, then steps chunk by chunk from offset 12. Each "fmt " chunk
 * overwrites the layout through read_format until the first "data" chunk, whose offset and
 * whole-frame length complete the layout. Every chunk length is clipped to the bytes left, so no
 * read goes past size. Problems come back as WavProblem codes, which wav_problem_text turns into
 * short text.
 */
#include "sound/wav_reader.h"

#include <string.h>

namespace sound {

namespace {

constexpr uint16_t PCM = 1;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FORMAT_FIELDS = 16;

uint32_t read_u32(const unsigned char* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint16_t read_u16(const unsigned char* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

WavProblem read_format(const unsigned char* body, size_t length, WavLayout* layout)
{
    if (length < FORMAT_FIELDS)
        return WAV_FORMAT_TOO_SHORT;
    if (read_u16(body) != PCM)
        return WAV_NOT_PCM;
    layout->channels = read_u16(body + 2);
    layout->sample_rate = read_u32(body + 4);
    layout->bytes_per_second = read_u32(body + 8);
    layout->block_align = read_u16(body + 12);
    layout->bits_per_sample = read_u16(body + 14);
    // A zero block_align is refused because the data length is later cut to a multiple of it; the
    // rate limit lets callers hold the rate in an int.
    if (layout->channels < 1 || layout->sample_rate < 1 || layout->sample_rate > INT32_MAX || layout->block_align < 1)
        return WAV_NO_CHANNELS_RATE_OR_FRAME;
    return WAV_OK;
}

}  // namespace

WavProblem find_wav_layout(const unsigned char* file, size_t size, WavLayout* layout)
{
    *layout = WavLayout{};
    if (size < 12 || memcmp(file, "RIFF", 4) != 0 || memcmp(file + 8, "WAVE", 4) != 0)
        return WAV_NOT_RIFF_WAVE;
    bool format_seen = false;
    for (size_t at = 12; size - at >= CHUNK_HEADER;) {
        const size_t body = at + CHUNK_HEADER;
        const uint32_t declared = read_u32(file + at + 4);
        // A chunk at offset 36 that declares 1000 bytes in a 100-byte file has its body at 44 and
        // a length of 56.
        const size_t length = declared < size - body ? declared : size - body;
        if (memcmp(file + at, "fmt ", 4) == 0) {
            const WavProblem problem = read_format(file + body, length, layout);
            if (problem != WAV_OK)
                return problem;
            format_seen = true;
        } else if (memcmp(file + at, "data", 4) == 0) {
            if (!format_seen)
                return WAV_DATA_BEFORE_FORMAT;
            layout->data_offset = body;
            // With block_align 4, a 54-byte remainder gives 52, dropping the partial frame.
            layout->data_length = length - length % layout->block_align;
            layout->data_cut_short = declared > size - body;
            return WAV_OK;
        }
        // The pad byte after an odd chunk may be missing at the very end.
        const size_t next = body + length + (length & 1);
        // Breaking here keeps at no greater than size, so the loop's size - at cannot wrap. A
        // 5-byte chunk at 12 gives next = 20 + 5 + 1 = 26.
        if (next >= size)
            break;
        at = next;
    }
    return WAV_NO_DATA;
}

const char* wav_problem_text(WavProblem problem)
{
    switch (problem) {
    case WAV_OK: return "a PCM wave file";
    case WAV_NOT_RIFF_WAVE: return "not a RIFF WAVE file";
    case WAV_FORMAT_TOO_SHORT: return "format chunk too short";
    case WAV_NOT_PCM: return "not PCM";
    case WAV_NO_CHANNELS_RATE_OR_FRAME: return "no channels, no sample rate or no frame size";
    case WAV_DATA_BEFORE_FORMAT: return "data before the format chunk";
    case WAV_NO_DATA: return "no data chunk";
    }
    // Reached only for a value outside the enumerators.
    return "unknown problem";
}

}  // namespace sound
