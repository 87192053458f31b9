// The wav chunk walk with damaged files: the samples it finds lie inside
// the bytes (a heap copy of exactly the input, so the address sanitizer
// sees any read past it) and are whole frames.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<unsigned char[]> file(new unsigned char[size ? size : 1]);
    std::memcpy(file.get(), data, size);
    sound::WavLayout layout;
    if (sound::find_wav_layout(file.get(), size, &layout) != sound::WAV_OK)
        return 0;
    if (layout.data_offset > size || layout.data_length > size - layout.data_offset ||
        layout.data_length % layout.block_align != 0 || layout.channels == 0 || layout.sample_rate == 0)
        std::abort();
    return 0;
}
