// Request bodies: one flat object and nothing after it but white space,
// a NUL byte included (a C string reader would stop there and take the rest).
#include <gtest/gtest.h>

#include <string>

#include "sim/web/request_json.h"

namespace {

using namespace std::string_literals;
using sim::web::BadRequest;
using sim::web::JsonObject;

TEST(RequestJson, NothingButWhiteSpaceMayFollowTheObject)
{
    for (const std::string& body : {R"({"x":1})"s, "{\"x\":1} \r\n\t"s}) {
        const JsonObject object = JsonObject::parse(body);
        ASSERT_EQ(object.members().size(), 1u) << body;
        EXPECT_EQ(object.integer("x", 0, 10), 1);
    }
    const struct {
        std::string body;
        const char* reason;
    } refused[] = {
        {"{\"x\":1}\0"s, "text after the JSON object"},
        {"{\"x\":1} \0 "s, "text after the JSON object"},
        {"{\"x\":1}\0{\"y\":2}"s, "text after the JSON object"},
        {"{\"x\":1}}"s, "text after the JSON object"},
        {"\0{\"x\":1}"s, "expected {"},
        {"{\"x\":\0}"s, "expected a value"},
    };
    for (const auto& c : refused) {
        try {
            JsonObject::parse(c.body);
            ADD_FAILURE() << "taken: " << testing::PrintToString(c.body);
        } catch (const BadRequest& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
