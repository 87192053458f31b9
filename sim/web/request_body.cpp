/*
 * Reads what a request's headers say of its body into a BodyFraming. Transfer-Encoding makes the
 * framing chunked; otherwise every Content-Length must be the same whole number. A coding other
 * than chunked or identity becomes a 415 refusal, and a declared length over the limit becomes a
 * 413 refusal.
 */
#include "sim/web/request_body.h"

#include <string_view>

#include "sim/base/text_reading.h"

namespace sim::web {

namespace {

constexpr std::string_view BLANKS = " \t";

// The first coding of the header's values that is not `allowed`, if any.
std::optional<std::string> other_coding(const httplib::Request& request, const char* header,
                                        std::string_view allowed)
{
    const std::size_t count = request.get_header_value_count(header);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string value = request.get_header_value(header, i);
        // Values are split on commas with blanks trimmed, so "gzip, chunked" yields gzip as the
        // first coding not allowed; empty items such as in "chunked,," are skipped.
        for (const std::string_view coding : split(value, ',', BLANKS))
            if (!coding.empty() && !equal_ignoring_case(coding, allowed))
                return std::string(coding);
    }
    return std::nullopt;
}

}  // namespace

BodyRefused body_too_large(std::size_t limit)
{
    return {413, "a request body may be at most " + std::to_string(limit) + " bytes"};
}

BodyFraming framing_of(const httplib::Request& request, std::size_t limit)
{
    BodyFraming framing{.limit = limit};
    const std::size_t lengths = request.get_header_value_count("Content-Length");
    // Transfer-Encoding takes precedence, and any Content-Length is then not read at all.
    if (request.has_header("Transfer-Encoding")) {
        framing.kind = BodyFraming::Kind::chunked;
        if (const std::optional<std::string> coding = other_coding(request, "Transfer-Encoding", "chunked"))
            framing.refusal = BodyRefused(415, "request bodies are taken unencoded, not with Transfer-Encoding " + *coding);
    } else if (lengths > 0) {
        framing.kind = BodyFraming::Kind::length;
        for (std::size_t i = 0; i < lengths; ++i) {
            const std::optional<std::uint64_t> length =
                whole_number<std::uint64_t>(trim(request.get_header_value("Content-Length", i), BLANKS));
            // Two headers of 10 and 12, or one reading "ten", make the kind unknown and stop the
            // loop.
            if (!length || (i > 0 && *length != framing.length)) {
                framing.kind = BodyFraming::Kind::unknown;
                break;
            }
            framing.length = *length;
        }
    }
    // A Content-Encoding refusal replaces any Transfer-Encoding one. The length is weighed against
    // the limit only when no coding was refused.
    if (const std::optional<std::string> coding = other_coding(request, "Content-Encoding", "identity"))
        framing.refusal = BodyRefused(415, "request bodies are taken unencoded, not with Content-Encoding " + *coding);
    else if (!framing.refusal && framing.kind == BodyFraming::Kind::length && framing.length > limit)
        framing.refusal = body_too_large(limit);
    return framing;
}

}  // namespace sim::web
