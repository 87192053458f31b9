/*
 * Keeps each window's picture per lighting, in a map keyed by window number and panel lights,
 * together with its latest PNG frame. frame draws under the lock and returns the kept frame if it
 * shows the latest changing draw. Otherwise it waits on an encoding already under way for that
 * draw, or hashes the pixels and encodes a copy with the lock let go. make_room evicts the least
 * recently used entries that are not being encoded, keeping pictures and PNGs within budget_.
 */
#include "sim/web/frame_cache.h"

#include <cstring>

#include "sim/base/text.h"
#include "sim/web/png.h"

namespace sim::web {

namespace {

std::uint64_t pixel_hash(const Picture& picture)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The hash covers stride times height, row padding included, so equal hashes come from equal
    // buffers rather than just equal visible pixels.
    const std::size_t size = std::size_t(cairo_image_surface_get_stride(surface)) * picture.height();
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over 64-bit words, then the tail
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

Picture copy_of(const Picture& picture)
{
    Picture copy(picture.width(), picture.height());
    cairo_surface_flush(picture.surface());
    cairo_surface_flush(copy.surface());
    std::memcpy(cairo_image_surface_get_data(copy.surface()), cairo_image_surface_get_data(picture.surface()),
                std::size_t(cairo_image_surface_get_stride(picture.surface())) * picture.height());
    // The copy's bytes were written behind cairo's back, so the surface is marked dirty before
    // anything draws from it.
    cairo_surface_mark_dirty(copy.surface());
    return copy;
}

}  // namespace

WindowFrame FrameCache::frame(std::unique_lock<std::mutex>& lock, const PanelWindow& window, Host& host)
{
    const Key key{window.number, lighting_of(host.tokens()).panel_lights};
    auto found = windows_.find(key);
    if (found == windows_.end()) {
        // Room is made before inserting, so the new picture's bytes count against the budget.
        make_room(key, kept_picture_bytes(window));
        found = windows_.try_emplace(key, window).first;
    }
    KeptWindow& kept = found->second;
    // uses_ acts as a recency clock that make_room compares to find the least recently asked for.
    kept.used = ++uses_;
    const bool lit = key.second;
    const Picture& picture = kept.picture.draw(host, renderer_, {.panel_lights = lit});
    // drawn counts only draws that changed pixels, so an unchanged window keeps matching framed.
    if (kept.picture.redrawn() > 0)
        ++kept.drawn;
    if (kept.frame.png && kept.framed == kept.drawn)
        return kept.frame;
    // Requests for the same draw wait for one encoding rather than each
    // copying the window and encoding it again.
    if (kept.encoding.valid() && kept.encoding_draw == kept.drawn) {
        // The future is copied before the lock goes, because finish_encoding resets kept.encoding
        // once that encoding ends.
        const std::shared_future<WindowFrame> encoding = kept.encoding;
        lock.unlock();
        return encoding.get();
    }
    const std::string etag = "\"" + hex(pixel_hash(picture)) + "\"";
    // If the pixels hash the same as the kept frame, the frame is reused and framed catches up
    // without encoding again.
    if (kept.frame.png && kept.frame.etag == etag) {
        kept.framed = kept.drawn;
        return kept.frame;
    }
    // Encoded from a copy without the lock.
    const std::uint64_t drawn = kept.drawn;
    std::promise<WindowFrame> promise;
    kept.encoding = promise.get_future().share();
    kept.encoding_draw = drawn;
    // While encoders is above zero, make_room never evicts this entry, so kept stays valid while
    // the lock is let go.
    ++kept.encoders;
    const auto finish_encoding = [&] {
        --kept.encoders;
        // The shared future is cleared only if no later draw's encoding has replaced it.
        if (kept.encoding_draw == drawn)
            kept.encoding = {};
    };
    try {
        const Picture copy = copy_of(picture);
        lock.unlock();
        const WindowFrame frame{etag, std::make_shared<const std::string>(png_bytes(copy))};
        lock.lock();
        // An encoding of a later draw may have finished meanwhile; an older result must not
        // replace it.
        if (!kept.frame.png || kept.framed < drawn) {
            kept.frame = frame;
            kept.framed = drawn;
        }
        ++encodings_;
        promise.set_value(frame);
        finish_encoding();
        // The PNG's size is only known now, so the budget is checked again with no extra bytes.
        make_room(key, 0);
        return frame;
    } catch (...) {
        // The failure may have come while the lock was let go. It is taken back before touching
        // kept or the promise.
        if (!lock.owns_lock())
            lock.lock();
        promise.set_exception(std::current_exception());
        finish_encoding();
        throw;
    }
}

void FrameCache::make_room(const Key& keeping, std::size_t more)
{
    std::size_t total = more;
    for (const auto& [key, kept] : windows_)
        total += kept.bytes();
    while (total > budget_) {
        auto oldest = windows_.end();
        for (auto at = windows_.begin(); at != windows_.end(); ++at)
            if (at->first != keeping && at->second.encoders == 0 &&
                (oldest == windows_.end() || at->second.used < oldest->second.used))
                oldest = at;
        if (oldest == windows_.end())
            return;
        total -= oldest->second.bytes();
        windows_.erase(oldest);
    }
}

}  // namespace sim::web
