// The windows the page shows, each kept drawn per lighting and redrawn where
// gauges changed, with its latest frame encoded as PNG. The kept pictures
// share one memory budget: past it, the least recently asked for go (and
// are drawn afresh when asked for again). Lives under the cockpit's lock;
// encoding lets go of it so the clock goes on meanwhile.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "sim/host/host.h"
#include "sim/render/render.h"
#include "sim/render/window_cache.h"
#include "sim/web/picture_budget.h"

namespace sim::web {

// One drawn window as PNG bytes, named by a hash of its pixels.
struct WindowFrame {
    std::string etag;
    std::shared_ptr<const std::string> png;
};

class FrameCache {
public:
    explicit FrameCache(std::size_t budget_bytes = PICTURE_BUDGET_BYTES) : budget_(budget_bytes) {}

    // The window as the host shows it now. `lock` holds the lock that guards
    // this cache and the host; it may be let go of on the way (while encoding,
    // or waiting for another request's encoding of the same draw).
    WindowFrame frame(std::unique_lock<std::mutex>& lock, const PanelWindow& window, Host& host);

    // The gauges went; so do their bitmaps' surfaces.
    void forget_bitmaps() { renderer_.forget_bitmaps(); }
    std::size_t bitmap_surfaces() const { return renderer_.bitmap_surfaces(); }
    // Window pictures encoded as PNG so far.
    std::uint64_t encodings() const { return encodings_; }

private:
    using Key = std::pair<int, bool>;  // window number and panel lights

    // A window's picture in one lighting with the latest frame encoded from it.
    struct KeptWindow {
        explicit KeptWindow(const PanelWindow& window) : picture(window), picture_bytes(kept_picture_bytes(window)) {}
        std::size_t bytes() const { return picture_bytes + (frame.png ? frame.png->size() : 0); }

        WindowPicture picture;
        std::size_t picture_bytes;
        std::uint64_t used = 0;    // when last asked for
        std::uint64_t drawn = 0;   // draws that changed its pixels
        std::uint64_t framed = 0;  // the draw `frame` shows
        WindowFrame frame;
        // The encoding under way, which requests for the same draw share.
        std::uint64_t encoding_draw = 0;
        std::shared_future<WindowFrame> encoding;
        int encoders = 0;  // encodings under way, which keep it from being dropped
    };

    // Drops the least recently used pictures but `keeping` and those being
    // encoded until the rest and `more` bytes fit the budget.
    void make_room(const Key& keeping, std::size_t more);

    Renderer renderer_;
    std::map<Key, KeptWindow> windows_;
    std::size_t budget_;
    std::uint64_t uses_ = 0;
    std::uint64_t encodings_ = 0;
};

}  // namespace sim::web
