/*
 * Checks the Blowfish block cipher against known results in both directions, then its limits on
 * keys, block sizes and output buffers. Keys and data are written as hex and converted by the
 * helpers in Hex.h. Blocks are enciphered independently and the cipher adds no padding itself, so
 * callers bring whole 8-byte blocks, with zeroPad as the means to get them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Hex.h"
#include "platform/codec/Blowfish.h"

using engine::codec::Blowfish;
using engine::codec::Bytes;

namespace {

// Hex text throughout. Plain and cipher are one 8-byte block each, while the keys run from 4 to 56
// bytes.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published ECB vectors, including the variable key-length set (plain text
// fedcba9876543210 under growing prefixes of one key) and a 56-byte key.
const Vector vectors[] = {
    {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
    {"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
    {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
    {"1111111111111111", "1111111111111111", "2466dd878b963c9d"},
    {"0123456789abcdef", "1111111111111111", "61f9c3802281b096"},
    {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"},
    {"0101010101010101", "0123456789abcdef", "fa34ec4847b268b2"},
    {"f0e1d2c3", "fedcba9876543210", "be1e639408640f05"},
    {"f0e1d2c3b4a59687", "fedcba9876543210", "e87a244e2cc85e82"},
    {"f0e1d2c3b4a5968778695a4b3c2d1e0f", "fedcba9876543210", "93142887ee3be15c"},
    {"f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677", "fedcba9876543210", "05044b62fa52d080"},
    {"f0e1d2c3b4a5968778695a4b3c2d1e0f001122334455667704689104c2fd3b2f584023641aba61761f1f1f1f0e0e0e0effffffffffffffff",
     "fedcba9876543210", "c04504012e4e1f53"},
};

}  // namespace

TEST(Blowfish, MatchesThePublishedVectorsBothWays) {
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        Blowfish cipher(fromHex(v.key));
        EXPECT_EQ(toHex(cipher.encryptBlocks(fromHex(v.plain))), v.cipher);
        EXPECT_EQ(toHex(cipher.decryptBlocks(fromHex(v.cipher))), v.plain);
    }
}

TEST(Blowfish, EnciphersEachBlockOnItsOwn) {
    Blowfish cipher(fromHex("0123456789abcdef"));
    Bytes twoBlocks = fromHex("11111111111111111111111111111111");
    // Equal plain blocks give equal cipher blocks, here the known result twice over; any chaining
    // between blocks would change the second half.
    EXPECT_EQ(toHex(cipher.encryptBlocks(twoBlocks)), "61f9c3802281b09661f9c3802281b096");
    EXPECT_EQ(cipher.decryptBlocks(cipher.encryptBlocks(twoBlocks)), twoBlocks);
    EXPECT_TRUE(cipher.encryptBlocks({}).empty());

    // The output buffer belongs to the caller and has to be sized beforehand; one that is too
    // short is refused, as tested below.
    Bytes into(twoBlocks.size());
    cipher.encryptBlocksInto(twoBlocks, into);
    EXPECT_EQ(into, cipher.encryptBlocks(twoBlocks));
}

TEST(Blowfish, RejectsKeysOutsideFourToFiftySixBytesAndPartialBlocks) {
    // One byte outside each limit. The shortest allowed key, 4 bytes, is covered by f0e1d2c3 in
    // the vectors.
    EXPECT_THROW(Blowfish(Bytes(3, 1)), std::invalid_argument);
    EXPECT_THROW(Blowfish(Bytes(57, 1)), std::invalid_argument);
    EXPECT_NO_THROW(Blowfish(Bytes(56, 1)));

    Blowfish cipher(Bytes(8, 7));
    EXPECT_THROW(cipher.encryptBlocks(Bytes(9, 0)), std::invalid_argument);
    EXPECT_THROW(cipher.decryptBlocks(Bytes(4, 0)), std::invalid_argument);
    Bytes shortOutput(8);
    EXPECT_THROW(cipher.encryptBlocksInto(Bytes(16, 0), shortOutput), std::invalid_argument);
}

TEST(Blowfish, ZeroPadFillsToWholeBlocksOnly) {
    struct Case {
        std::size_t length;
        std::size_t padded;
    };
    // Data that already fills its blocks gets nothing added: 8 stays 8 and 0 stays 0, while 9
    // grows to 16. The result does not tell how long the data was, so a caller who needs that must
    // keep the length.
    for (Case c : {Case{0, 0}, Case{1, 8}, Case{7, 8}, Case{8, 8}, Case{9, 16}}) {
        // A filler other than zero, so that data and padding can be told apart.
        Bytes data(c.length, 0xab);
        Bytes padded = Blowfish::zeroPad(data);
        ASSERT_EQ(padded.size(), c.padded) << c.length;
        EXPECT_TRUE(std::equal(data.begin(), data.end(), padded.begin()));
        EXPECT_TRUE(std::all_of(padded.begin() + c.length, padded.end(), [](auto b) { return b == 0; }));
    }
}
