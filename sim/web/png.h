// Window pictures as PNG for the browser, made for speed rather than size:
// the page asks for a window every time its pixels change, on loopback.
#pragma once

#include <string>

#include "sim/render/render.h"

namespace sim::web {

// The picture as PNG bytes (RGBA, 8 bits a channel, straight alpha): the
// fastest deflate level and one cheap row filter. Throws RenderError.
std::string png_bytes(const Picture& picture);

}  // namespace sim::web
