// What a request's headers say of its body, and the rules the body must
// meet before the server takes a byte of it: sent without any encoding
// (chunked framing aside), and no larger than the server's limit, counted
// as sent, framing included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <httplib.h>

namespace sim::web {

// A body the server will not read: 413 or 415 with the reason. Thrown from
// the connection's reads, so the library stops reading and answers it.
struct BodyRefused : std::runtime_error {
    BodyRefused(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    int status;
};

struct BodyFraming {
    enum class Kind {
        none,     // no Content-Length, no Transfer-Encoding
        length,   // Content-Length: `length`
        chunked,  // Transfer-Encoding: chunked
        unknown,  // a Content-Length that is not one whole number
    };
    Kind kind = Kind::none;
    std::uint64_t length = 0;
    std::size_t limit = 0;  // bytes the body may take as sent
    // Why the body may not be read at all (an encoding, a declared length
    // beyond the limit); empty when it may be read up to the limit.
    std::optional<BodyRefused> refusal = {};
};

BodyFraming framing_of(const httplib::Request& request, std::size_t limit);

// "a request body may be at most N bytes"
BodyRefused body_too_large(std::size_t limit);

}  // namespace sim::web
