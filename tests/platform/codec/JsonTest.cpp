/*
 * Checks the JSON writer, the plain reader with its forgiving member access, and JsonDocument,
 * which also remembers how each number was spelled. The reader and the document take the same
 * texts and share one nesting limit with the writer. They differ in how they refuse: parseJson
 * gives an empty optional, a document turns invalid and carries an error, and the writer throws.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/codec/Json.h"
#include "platform/codec/JsonDocument.h"

using engine::codec::Json;
using engine::codec::JsonDocument;

namespace {

// `levels` arrays nested in each other, the innermost holding 1.
std::string nestedArrays(std::size_t levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

// Wraps from the inside out in a loop, so a depth of 100'000 needs no recursion here.
// nestedValue(2) is [[1]], the value that nestedArrays(2) spells.
Json nestedValue(int levels) {
    Json value = 1;
    for (int i = 0; i < levels; ++i) value = Json::array({std::move(value)});
    return value;
}

}  // namespace

TEST(JsonWriter, EscapesEveryCharacterOutsidePrintableAscii) {
    struct Case {
        std::string text;
        const char* written;
    };
    // The control characters need an explicit length, since a plain literal would end at its zero
    // byte. For the surrogate pair, U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give
    // d83d and its lower ten, 0x200, give de00.
    const Case cases[] = {
        {" az~AZ09/", R"(" az~AZ09/")"},
        {"quote\" backslash\\", R"("quote\" backslash\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", R"("\u007f")"},                          // DEL
        {"caf\xc3\xa9", R"("caf\u00e9")"},                // é
        {"\xe2\x82\xac", R"("\u20ac")"},                  // €
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},        // beyond U+FFFF: a surrogate pair
        {"bad \xff byte", R"("bad \ufffd byte")"},        // invalid UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(engine::codec::writeJson(c.text), c.written);
}

TEST(JsonWriter, WritesCompactlyInInsertionOrderWithEscapedKeys) {
    Json body = Json::object();
    body["token"] = "t";
    body["score"] = 120;
    body["friends"] = false;
    body["missing"] = nullptr;
    body["fields"] = Json::array({1, "two", 2.5});
    body["n\xc3\xa4me"] = "x";
    EXPECT_EQ(engine::codec::writeJson(body),
              R"({"token":"t","score":120,"friends":false,"missing":null,"fields":[1,"two",2.5],"n\u00e4me":"x"})");
    EXPECT_EQ(engine::codec::writeJsonIndented(Json{{"a", 1}, {"b", Json{{"c", true}}}}),
              "{\n  \"a\": 1,\n  \"b\": {\n    \"c\": true\n  }\n}");
}

TEST(JsonReader, ParsesValidTextAndRejectsTheRest) {
    auto parsed = engine::codec::parseJson(R"({"b":1,"a":[true,null]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->begin().key(), "b");  // document order kept
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{} trailing", "nul"})
        EXPECT_FALSE(engine::codec::parseJson(bad)) << bad;
}

TEST(JsonReader, MemberAccessFallsBackOnAbsentOrMistypedMembers) {
    // The big member is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    const Json value = *engine::codec::parseJson(
        R"({"name":"Ann","level":7,"big":18446744073709551615,"ratio":0.5,"whole":3.0,"on":true,"nothing":null})");
    using namespace engine::codec;
    EXPECT_EQ(readString(value, "name"), "Ann");
    EXPECT_EQ(readString(value, "level", "none"), "none");
    EXPECT_EQ(readString(value, "absent", "none"), "none");
    EXPECT_EQ(readInteger(value, "level"), 7);
    EXPECT_EQ(readInteger(value, "ratio", -1), -1);  // a fraction is no integer
    // 3.0 is written with a fraction and so is held as a floating-point number; the integer reader
    // goes by that kind and not by the value.
    EXPECT_EQ(readInteger(value, "whole", -1), -1);
    EXPECT_EQ(readInteger(value, "big", -1), -1);    // beyond 64-bit signed
    EXPECT_EQ(readInteger(value, "name", -1), -1);
    EXPECT_DOUBLE_EQ(readNumber(value, "ratio"), 0.5);
    // The other direction is allowed: an integer can be read as a number.
    EXPECT_DOUBLE_EQ(readNumber(value, "level"), 7.0);
    EXPECT_DOUBLE_EQ(readNumber(value, "nothing", 2.0), 2.0);
    EXPECT_TRUE(readBool(value, "on"));
    EXPECT_TRUE(readBool(value, "level", true));
    // A member holding null is found, unlike an absent one, although the typed readers fall back
    // for both.
    EXPECT_NE(findMember(value, "nothing"), nullptr);
    EXPECT_EQ(findMember(value, "absent"), nullptr);

    // A value that is no object is treated as one without members, so callers need not check the
    // kind first.
    const Json notAnObject = Json::array({1, 2});
    EXPECT_EQ(findMember(notAnObject, "name"), nullptr);
    EXPECT_EQ(readInteger(notAnObject, "name", 4), 4);
}

TEST(JsonDocument, KeepsNumbersAsWritten) {
    auto document = JsonDocument::parse(R"({"price":0.00,"list":[1.50,2e3,-0.10E-2],"count":12,"inner":{"x":1.0}})");
    ASSERT_TRUE(document.isValid());
    // Bound by reference on purpose: numberText knows the spelling of values inside the document,
    // not of copies.
    const Json& root = document.root();
    EXPECT_EQ(document.numberText(root["price"]), "0.00");
    EXPECT_DOUBLE_EQ(root["price"].get<double>(), 0.0);
    EXPECT_EQ(document.numberText(root["list"][0]), "1.50");
    EXPECT_EQ(document.numberText(root["list"][1]), "2e3");
    EXPECT_EQ(document.numberText(root["list"][2]), "-0.10E-2");
    EXPECT_DOUBLE_EQ(root["list"][2].get<double>(), -0.001);
    EXPECT_EQ(document.numberText(root["count"]), "12");
    EXPECT_EQ(document.numberText(root["inner"]["x"]), "1.0");
    // The writer works from the values, so the original spelling is lost here: 1.50 comes out as
    // 1.5 and 2e3 as 2000.0.
    EXPECT_EQ(engine::codec::writeJson(root),
              R"({"price":0.0,"list":[1.5,2000.0,-0.001],"count":12,"inner":{"x":1.0}})");

    const Json copy = root["list"][0];
    EXPECT_EQ(document.numberText(copy), "1.5");  // a copy is no longer in the document
}

TEST(JsonDocument, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
    // The second "a" replaces the value 1.10 but stays ahead of "b". The dropped number's spelling
    // must not be mistaken for that of 3.30 inside the new value.
    auto document = JsonDocument::parse(R"({"a":1.10,"b":2,"a":{"c":3.30}})");
    ASSERT_TRUE(document.isValid());
    EXPECT_EQ(engine::codec::writeJson(document.root()), R"({"a":{"c":3.3},"b":2})");
    EXPECT_EQ(document.numberText(document.root()["a"]["c"]), "3.30");
}

TEST(JsonDocument, SurvivesMovesAndReportsBadText) {
    auto document = JsonDocument::parse("2.50");
    // The remembered spellings have to stay matched to the root across the move; otherwise the
    // result would be 2.5, as for a copied value.
    JsonDocument moved = std::move(document);
    EXPECT_EQ(moved.numberText(moved.root()), "2.50");

    auto broken = JsonDocument::parse(R"({"a":1.5,)");
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.error().empty());
    // A document that failed to parse still has a root that can be asked for, namely null.
    EXPECT_TRUE(broken.root().is_null());
}

TEST(JsonDepth, ReadersRefuseTextNestedDeeperThanTheLimit) {
    constexpr auto limit = static_cast<std::size_t>(engine::codec::maxJsonDepth);
    struct Case {
        std::string text;
        bool valid;
    };
    // Objects count as levels just like arrays, so an object around limit - 1 arrays is exactly at
    // the limit and one around limit arrays is past it.
    const Case cases[] = {
        {nestedArrays(limit), true},
        {"{\"a\":" + nestedArrays(limit - 1) + "}", true},
        {nestedArrays(limit + 1), false},
        {"{\"a\":" + nestedArrays(limit) + "}", false},
        {"[\"[[[[\"," + nestedArrays(limit - 1) + "]", true},  // brackets inside a string do not count
        {nestedArrays(100'000), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::codec::parseJson(c.text).has_value(), c.valid) << c.text.size();
        const auto document = JsonDocument::parse(c.text);
        EXPECT_EQ(document.isValid(), c.valid) << c.text.size();
        if (!c.valid) {
            // The message spells out the limit, so a change of maxJsonDepth has to be followed
            // here.
            EXPECT_EQ(document.error(), "JSON nested deeper than 64 levels");
        }
    }
}

TEST(JsonDepth, TheWriterRefusesAValueNestedDeeperThanTheLimit) {
    const int limit = engine::codec::maxJsonDepth;
    EXPECT_EQ(engine::codec::writeJson(nestedValue(limit)), nestedArrays(static_cast<std::size_t>(limit)));
    for (int levels : {limit + 1, 100'000}) {
        // Built outside the checks below, so that the expected exception can come only from
        // writing.
        const Json value = nestedValue(levels);
        EXPECT_THROW(engine::codec::writeJson(value), std::length_error) << levels;
        EXPECT_THROW(engine::codec::writeJsonIndented(value), std::length_error) << levels;
    }
}
