// Where the samples of a RIFF WAVE file lie, found in the file's bytes: the
// one set of chunk rules for every reader of the panel's wav files (the
// sound tool and the film's sound track through sound/wav.h, and
// GaugeSound.dll). Plain data, no allocation and no exceptions, so the
// library compiles it as it is.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace sound {

enum WavProblem {
    WAV_OK,
    WAV_NOT_RIFF_WAVE,
    WAV_FORMAT_TOO_SHORT,
    WAV_NOT_PCM,
    WAV_NO_CHANNELS_RATE_OR_FRAME,
    WAV_DATA_BEFORE_FORMAT,
    WAV_NO_DATA,
};

struct WavLayout {
    uint16_t channels;
    uint32_t sample_rate;  // at most INT32_MAX
    uint32_t bytes_per_second;
    uint16_t block_align;  // bytes of one frame (a sample of every channel)
    uint16_t bits_per_sample;
    size_t data_offset;    // of the first sample, from the start of the file
    size_t data_length;    // whole frames only
    // The data chunk claims more bytes than the file holds (as streaming
    // writers leave it); data_length counts the frames that are there.
    bool data_cut_short;
};

// Walks the chunks after "RIFF....WAVE": the last "fmt " chunk before the
// first "data" chunk gives the format, which must be PCM with channels, a
// sample rate and a frame size. A chunk of odd size is followed by a pad
// byte. A chunk that runs past the end of the file is cut at the end.
WavProblem find_wav_layout(const unsigned char* file, size_t size, WavLayout* layout);

// A few words for the problem, such as "no data chunk".
const char* wav_problem_text(WavProblem problem);

}  // namespace sound
