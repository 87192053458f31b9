// A request body of the cockpit's API: it is read as one flat object and
// its values asked for as the requests do, or refused with BadRequest;
// anything else is a finding.
#include <cstdint>
#include <string_view>

#include "sim/web/request_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using sim::web::BadRequest;
    try {
        const auto object = sim::web::JsonObject::parse({reinterpret_cast<const char*>(data), size});
        for (const auto& [key, value] : object.members()) {
            try {
                (void)object.integer(key, -2147483647, 2147483647);
            } catch (const BadRequest&) {
            }
            try {
                (void)object.boolean(key);
            } catch (const BadRequest&) {
            }
            try {
                (void)sim::web::finite_number(value, key);
            } catch (const BadRequest&) {
            }
        }
        object.only({"window", "x", "y", "hold"});
    } catch (const BadRequest&) {
    }
    return 0;
}
