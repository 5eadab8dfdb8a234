/*
 * Keeps an award's picture as PNG bytes and reads its size straight from the fixed positions of
 * the PNG header, without decoding the image. The constructor goes through SetBitmapData, so bytes
 * and dimensions are replaced together.
 */
#include "game/publisher/NotificationData.h"

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"

namespace com::tavrix::awards {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderEnd = 24;  // the signature, the header chunk's length and type, width, height

// Reads four bytes from at, most significant first: 00 00 01 00 gives 256. The caller must ensure
// that at + 3 is inside the bytes. A value above the signed 32-bit range gives 0 rather than a
// negative size.
std::int32_t BigEndian(const engine::codec::Bytes& bytes, std::size_t at) {
    const std::uint32_t value = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    return value > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

NotificationData::NotificationData(std::uint32_t id, std::string title, std::string description,
                                   engine::codec::Bytes bitmapData)
    : AwardData(id, std::move(title), std::move(description)) {
    SetBitmapData(std::move(bitmapData));
}

void NotificationData::SetBitmapData(engine::codec::Bytes bitmapData) {
    _bitmapData = std::move(bitmapData);
    // The length test must come first, since the comparisons and both BigEndian reads rely on 24
    // bytes being there.
    const bool png = _bitmapData.size() >= kHeaderEnd &&
                     std::equal(kPngSignature.begin(), kPngSignature.end(), _bitmapData.begin()) &&
                     std::equal(_bitmapData.begin() + 12, _bitmapData.begin() + 16, "IHDR");
    if (!png) {
        engine::logWarning("-> NotificationData: the award's picture is no PNG (", _bitmapData.size(), " bytes)");
        _width = _height = 0;
        return;
    }
    _width = BigEndian(_bitmapData, 16);
    _height = BigEndian(_bitmapData, 20);
    engine::logDebug("-> NotificationData::ExtractDimensionsFromBitmapData - width: ", _width, ", height: ", _height);
}

}  // namespace com::tavrix::awards
