#pragma once

#include <string>

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"

// The kind of prize one icon of a wheel slice shows.
class UIWheelItem : public engine::Component {
public:
    using WheelItem = WheelItemType;

    WheelItemType item = WheelItemType::Coin;  // scene data

    // The translated name of a prize kind; the empty text for any other value.
    static std::string GetWheelItemString(WheelItemType kind);
};
