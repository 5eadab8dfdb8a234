/*
 * Checks HMAC-MD5 digests, as lower-case hex, against published cases, and the variant that takes
 * its message in parts. Keys and messages are plain strings that may hold any byte, so binary ones
 * are built by repetition or from hex.
 */
#include <gtest/gtest.h>

#include <string>

#include "Hex.h"
#include "platform/codec/Bytes.h"
#include "platform/codec/Hmac.h"

namespace {

// Copies into a string of its own, because callers pass a temporary that is gone once the
// expression ends.
std::string text(const engine::codec::Bytes& bytes) { return std::string(engine::codec::asText(bytes)); }

}  // namespace

// The HMAC-MD5 test cases of RFC 2202.
TEST(HmacMd5, MatchesRfc2202) {
    struct Case {
        std::string key;
        std::string message;
        const char* digest;
    };
    // 80 bytes exceed MD5's 64-byte block, so HMAC has to hash this key before using it.
    const std::string longKey(80, '\xaa');
    const Case cases[] = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {text(fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819")), std::string(50, '\xcd'),
         "697eaf0aca3a3aea3a75164746ffaa79"},
        {std::string(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {longKey, "Test Using Larger Than Block-Size Key - Hash Key First", "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {longKey, "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::codec::hmacMd5Hex(c.key, c.message), c.digest) << c.message;
    // Parts are joined by colons, and an empty part keeps its place: u-1, nothing and 12 become
    // "u-1::12".
    EXPECT_EQ(engine::codec::hmacMd5HexOfParts("key", {"u-1", "", "12"}), engine::codec::hmacMd5Hex("key", "u-1::12"));
}
