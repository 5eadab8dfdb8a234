/*
 * Checks Base64 against known pairs, over the full byte range and on malformed text. Decoding
 * gives an optional, so empty text, which decodes to no bytes, stays distinct from refused text.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/codec/Base64.h"

using engine::codec::asBytes;
using engine::codec::asText;
using engine::codec::base64Decode;
using engine::codec::base64Encode;
using engine::codec::Bytes;

// The test vectors of RFC 4648.
TEST(Base64, MatchesRfc4648BothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(asText(*decoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    // 256 is 85 * 3 + 1, so the encoded text also ends in a padded group.
    Bytes all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, RejectsBadInput) {
    // Covers missing, surplus and misplaced padding, text after padding, white space, and the
    // URL-safe characters - and _.
    for (const char* bad : {"Zg", "Zg=", "Zm9v!A==", "Z===", "====", "=Zg=", "Zg==Zg==", "Zm 9v", "Zm9v\n",
                            "Zm-_"}) {
        EXPECT_FALSE(base64Decode(bad)) << '"' << bad << '"';
    }
}
