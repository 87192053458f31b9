/*
 * Makes a film with two runs of ffmpeg. The constructor starts an encoder child that reads raw
 * BGRA frames on its stdin and writes H.264 to a side file; add() pipes each frame, repacking rows
 * when cairo pads them. finish() ends the encoder, then runs a second ffmpeg that copies that
 * video, adds the wav as AAC and the SRT as mov_text into the final file, and deletes the side
 * file. encoder_ also marks the state: once it is null, add and finish refuse, and the destructor
 * deletes the side file only while it is set.
 */
#include "sim/film/film_writer.h"

#include <cstring>
#include <string>

namespace sim {

namespace {

// Every command hides the banner, logs only errors and passes -y, so an existing output is
// overwritten without a prompt.
std::vector<std::string> ffmpeg_command(std::initializer_list<std::string> arguments)
{
    std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), arguments);
    return argv;
}

// A file argument ffmpeg reads as a file whatever its name: not as an
// option (a leading "-") nor as another protocol ("name:...").
std::string file_argument(const std::filesystem::path& file)
{
    return "file:" + std::filesystem::absolute(file).string();
}

}  // namespace

FilmWriter::FilmWriter(std::filesystem::path out, int width, int height)
    : out_(std::move(out)), width_(width), height_(height)
{
    if (width < 2 || height < 2)
        throw RenderError("a film needs frames of at least 2 × 2 pixels");
    video_ = out_;
    // For out "flight.mp4", video_ becomes "flight.video.mp4" in the same folder.
    video_.replace_filename(out_.stem().string() + ".video" + out_.extension().string());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Input and output get the same rate, so each frame lasts one cycle; the pad filter rounds odd
    // sizes up, e.g. 301 × 200 is encoded as 302 × 200.
    const std::string rate = std::to_string(FRAMES_PER_SECOND);
    // cairo's ARGB32 lies in memory as B, G, R, A on little-endian machines.
    encoder_ = std::make_unique<ChildProcess>(
        ffmpeg_command({"-f", "rawvideo", "-pixel_format", "bgra", "-video_size", size, "-framerate", rate, "-i",
                        "pipe:0", "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-an", "-c:v", "libx264", "-preset",
                        "veryfast", "-crf", "24", "-pix_fmt", "yuv420p", "-r", rate, "-f", "mp4",
                        file_argument(video_)}),
        true);
}

FilmWriter::~FilmWriter()
{
    if (encoder_) {
        // The encoder is dropped before its output file is removed; after finish encoder_ is
        // already null and this is skipped.
        encoder_.reset();
        std::error_code ignored;
        std::filesystem::remove(video_, ignored);
    }
}

void FilmWriter::add(const Picture& frame)
{
    if (!encoder_)
        throw RenderError(out_.string() + ": the film is already finished");
    if (frame.width() != width_ || frame.height() != height_)
        throw RenderError(out_.string() + ": a frame of " + std::to_string(frame.width()) + " × " +
                          std::to_string(frame.height()) + " in a film of " + std::to_string(width_) + " × " +
                          std::to_string(height_));
    cairo_surface_t* surface = frame.surface();
    // Pending drawing is flushed so the data pointer reads the finished pixels.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A packed row is width × 4 bytes, e.g. 1204 for width 301. When cairo's stride matches, the
    // surface goes out in one write; otherwise each row is copied into row_buffer_ without its
    // padding.
    const std::size_t row = std::size_t(width_) * 4;
    if (std::size_t(stride) == row) {
        encoder_->write({data, row * std::size_t(height_)});
    } else {
        row_buffer_.resize(row * std::size_t(height_));
        for (int y = 0; y < height_; ++y)
            std::memcpy(row_buffer_.data() + row * std::size_t(y), data + std::size_t(stride) * std::size_t(y), row);
        encoder_->write(row_buffer_);
    }
    ++frames_;
}

void FilmWriter::finish(const std::optional<std::filesystem::path>& soundtrack,
                        const std::optional<std::filesystem::path>& subtitles)
{
    if (!encoder_)
        throw RenderError(out_.string() + ": the film is already finished");
    // Moving the encoder out first marks the film finished even if a later step throws, so a
    // second finish is refused.
    std::unique_ptr<ChildProcess> encoder = std::move(encoder_);
    try {
        encoder->finish();
        std::vector<std::string> mux = ffmpeg_command({"-nostdin", "-i", file_argument(video_)});
        std::vector<std::string> streams = {"-map", "0:v", "-c:v", "copy"};
        // Input 0 is the video and each optional input takes the next index: subtitles alone are
        // input 1, with a sound track the sound is 1 and the subtitles 2.
        int input = 1;
        if (soundtrack) {
            mux.insert(mux.end(), {"-i", file_argument(*soundtrack)});
            const std::string audio = std::to_string(input++) + ":a";
            streams.insert(streams.end(), {"-map", audio, "-c:a", "aac", "-b:a", "96k"});
        }
        if (subtitles) {
            mux.insert(mux.end(), {"-f", "srt", "-i", file_argument(*subtitles)});
            const std::string text = std::to_string(input++) + ":s";
            streams.insert(streams.end(), {"-map", text, "-c:s", "mov_text", "-metadata:s:s:0", "language=eng",
                                               "-disposition:s:0", "default"});
        }
        mux.insert(mux.end(), streams.begin(), streams.end());
        mux.insert(mux.end(), {"-movflags", "+faststart", "-f", "mp4", file_argument(out_)});
        run_program(std::move(mux));
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(video_, ignored);
        throw;
    }
    // After a successful mux the video-only file goes; here a failed removal throws.
    std::filesystem::remove(video_);
}

}  // namespace sim
