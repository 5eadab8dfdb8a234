/*
 * Maps a prize kind to a locale key and asks the data loader for its text; a value outside the
 * switch leaves the key null, and that or a missing loader gives an empty string.
 */
#include "game/ui/popups/UIWheelItem.h"

#include "data/DurvantDataLoader.h"

std::string UIWheelItem::GetWheelItemString(WheelItemType kind) {
    const char* key = nullptr;
    switch (kind) {
        case WheelItemType::Car: key = "car"; break;
        case WheelItemType::Coin: key = "coin"; break;
        case WheelItemType::Diamond: key = "diamond"; break;
        case WheelItemType::Fuel: key = "fuel"; break;
        case WheelItemType::ExtraSpin: key = "extra_spin"; break;
        case WheelItemType::FuelFreeze: key = "fuel_freeze"; break;
    }
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return key && loader ? loader->GetLocaleString(key) : std::string();
}
