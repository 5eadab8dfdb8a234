#pragma once

#include <cstdint>

#include "game/publisher/AwardsAPI.h"
#include "platform/codec/Bytes.h"

namespace com::tavrix::awards {

// An award given by the page with its picture, PNG bytes whose header gives its size.
class NotificationData : public AwardData {
public:
    NotificationData(std::uint32_t id, std::string title, std::string description, engine::codec::Bytes bitmapData);

    const engine::codec::Bytes& BitmapData() const { return _bitmapData; }
    // Takes the picture's width and height from its PNG header; 0 by 0 for bytes too short to hold
    // one or that are no PNG.
    void SetBitmapData(engine::codec::Bytes bitmapData);
    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }

private:
    engine::codec::Bytes _bitmapData;
    std::int32_t _width = 0, _height = 0;
};

}  // namespace com::tavrix::awards
