// Request bodies: one flat object and nothing after it but white space,
// a NUL byte included (a C string reader would stop there and take the rest).
#include <gtest/gtest.h>

#include <string>

#include "sim/web/request_json.h"

namespace {

using namespace std::string_literals;
using sim::web::BadRequest;
using sim::web::JsonObject;

// Parses the body and gives the BadRequest message, or "taken" when the parse succeeds. "taken"
// contains none of the expected reasons, so an accepted body fails the check below. Any other
// exception is not caught here and fails the test.
std::string refusal(const std::string& body)
{
    try {
        JsonObject::parse(body);
    } catch (const BadRequest& error) {
        return error.what();
    }
    return "taken";
}

TEST(RequestJson, NothingButWhiteSpaceMayFollowTheObject)
{
    // The second body ends with a space, CR, LF and tab, and each of them must be accepted after
    // the object.
    for (const std::string& body : {R"({"x":1})"s, "{\"x\":1} \r\n\t"s}) {
        const JsonObject object = JsonObject::parse(body);
        ASSERT_EQ(object.members().size(), 1u) << body;
        EXPECT_EQ(object.integer("x", 0, 10), 1);
    }
}

TEST(RequestJson, AnythingButOneFlatObjectIsRefusedWithItsReason)
{
    // The s suffix makes each body a std::string of its full literal length, so embedded NUL bytes
    // and what follows them reach the parser. A const char* would stop at the first NUL. Each
    // reason is a substring that the message must contain.
    const struct {
        std::string body;
        const char* reason;
    } refused[] = {
        {"{\"x\":1}\0"s, "text after the JSON object"},
        {"{\"x\":1} \0 "s, "text after the JSON object"},
        {"{\"x\":1}\0{\"y\":2}"s, "text after the JSON object"},
        {"{\"x\":1}}"s, "text after the JSON object"},
        {"\0{\"x\":1}"s, "expected {"},
        {"\xEF\xBB\xBF{\"x\":1}"s, "expected {"},
        {"[1,2]"s, "expected {"},
        {"1"s, "expected {"},
        {""s, "expected {"},
        {"{\"x\":\0}"s, "expected a value"},
        {"{\"x\":}"s, "expected a value"},
        {"{\"x\":1 \"y\":2}"s, "expected , or }"},
        {"{\"x\":1"s, "expected , or }"},
        {"{x:1}"s, "expected \""},
        {"{\"x\":1,"s, "expected \""},
        {"{\"x\":{\"y\":1}}"s, "nested values are not taken"},
        {"{\"x\":[1]}"s, "nested values are not taken"},
        {"{\"x\":1,\"x\":2}"s, "key \"x\" appears twice"},
        {"{\"x\":1e999}"s, "bad number 1e999 in the JSON body"},
        {"{\"x\":-1e999}"s, "bad number -1e999 in the JSON body"},
        {"{\"x\":01}"s, "in the JSON body"},
        {"{\"x\":1.}"s, "bad number 1. in the JSON body"},
        {"{\"x\":\"ab\0c\"}"s, "bad string in the JSON body"},
        {"{\"x\":\"a\nb\"}"s, "bad string in the JSON body: control character"},
        {"{\"x\":\"\xE9\"}"s, "bad string in the JSON body"},  // not UTF-8
        {"{\"x\":\"\\q\"}"s, "bad string in the JSON body"},
        {"{\"x\":\"abc"s, "bad string in the JSON body"},
    };
    // refusal runs a second time only to build the failure message, which shows the escaped body
    // and what came back.
    for (const auto& c : refused)
        EXPECT_NE(refusal(c.body).find(c.reason), std::string::npos)
            << testing::PrintToString(c.body) << " -> " << refusal(c.body);
}

TEST(RequestJson, ValuesAreReadAsNumbersBooleansStringsAndNull)
{
    const JsonObject object = JsonObject::parse(
        R"({"big":18446744073709551616,"neg":-9223372036854775808,"f":0.5,"t":true,"n":null,"s":"\u0041\/\u00e9","":2})");
    const auto& members = object.members();
    // Members keep the order of the body, including the one with the empty key, so index 4 is "n"
    // and index 5 is "s".
    ASSERT_EQ(members.size(), 7u);
    EXPECT_EQ(std::get<double>(members[0].second), 18446744073709551616.0);
    EXPECT_EQ(std::get<double>(members[1].second), -9223372036854775808.0);
    EXPECT_EQ(std::get<double>(members[2].second), 0.5);
    EXPECT_TRUE(object.boolean("t"));
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(members[4].second));
    EXPECT_EQ(std::get<std::string>(members[5].second), "A/\xC3\xA9");
    // An empty string is accepted as a key.
    EXPECT_EQ(object.integer("", 0, 2), 2);
    // 0.5 is a number but not a whole one, so integer refuses it.
    EXPECT_THROW(object.integer("f", 0, 2), BadRequest);
    EXPECT_THROW(object.boolean("n"), BadRequest);
}

}  // namespace
