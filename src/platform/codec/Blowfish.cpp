/*
 * Encrypts and decrypts whole blocks with nettle under a key schedule built once in the
 * constructor. The block methods only read that schedule, and they check sizes before nettle is
 * called.
 */
#include "platform/codec/Blowfish.h"

#include <stdexcept>
#include <string>

#include <nettle/blowfish.h>

namespace engine::codec {
namespace {

void requireWholeBlocks(std::span<const std::uint8_t> data) {
    if (data.size() % Blowfish::blockSize != 0)
        throw std::invalid_argument("Blowfish needs whole 8-byte blocks, got " + std::to_string(data.size()) +
                                    " bytes");
}

}  // namespace

Blowfish::Blowfish(std::span<const std::uint8_t> key) : schedule_(std::make_unique<blowfish_ctx>()) {
    if (key.size() < minKeySize || key.size() > maxKeySize)
        throw std::invalid_argument("Blowfish key must be 4 to 56 bytes, got " + std::to_string(key.size()));
    // The result only reports a weak key; the schedule is complete either way.
    static_cast<void>(blowfish_set_key(schedule_.get(), key.size(), key.data()));
}

// The moves and the destructor are defined here because unique_ptr needs the complete blowfish_ctx
// to delete it. A moved-from object has no schedule left, so it must be assigned a new one before
// it handles data again.
Blowfish::Blowfish(Blowfish&&) noexcept = default;
Blowfish& Blowfish::operator=(Blowfish&&) noexcept = default;
Blowfish::~Blowfish() = default;

Bytes Blowfish::encryptBlocks(std::span<const std::uint8_t> plain) const {
    requireWholeBlocks(plain);
    Bytes cipher(plain.size());
    if (!plain.empty()) blowfish_encrypt(schedule_.get(), plain.size(), cipher.data(), plain.data());
    return cipher;
}

void Blowfish::encryptBlocksInto(std::span<const std::uint8_t> plain, std::span<std::uint8_t> cipher) const {
    requireWholeBlocks(plain);
    // Checked because nettle is given only one length: a shorter output would be written past its
    // end.
    if (cipher.size() != plain.size()) throw std::invalid_argument("Blowfish output must be as long as its input");
    if (!plain.empty()) blowfish_encrypt(schedule_.get(), plain.size(), cipher.data(), plain.data());
}

Bytes Blowfish::decryptBlocks(std::span<const std::uint8_t> cipher) const {
    requireWholeBlocks(cipher);
    Bytes plain(cipher.size());
    if (!cipher.empty()) blowfish_decrypt(schedule_.get(), cipher.size(), plain.data(), cipher.data());
    return plain;
}

Bytes Blowfish::zeroPad(std::span<const std::uint8_t> data) {
    Bytes padded(data.begin(), data.end());
    // Rounds up to whole blocks: 13 bytes become 16, while 16 and 0 stay as they are.
    // decryptBlocks does not remove the zeros, so the caller must know the original length.
    padded.resize((data.size() + blockSize - 1) / blockSize * blockSize, 0);
    return padded;
}

}  // namespace engine::codec
