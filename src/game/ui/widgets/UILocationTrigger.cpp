/*
 * Turns a released card button into a message for the active page. The number is read from the
 * button object's name, checked against the loader's coming-soon flags and then sent. Without a
 * button, loader, manager or active page the call ends silently.
 */
#include "game/ui/widgets/UILocationTrigger.h"

#include <optional>
#include <string_view>

#include "data/DurvantDataLoader.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

namespace {

// The digit right after "location" in the card's name.
std::optional<int> LocationNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "location";
    const std::size_t at = name.find(kPrefix);
    // A name that ends right after the eight-character prefix has no digit to read; "location3"
    // has its digit at index 8 and gives 3.
    if (at == std::string_view::npos || at + kPrefix.size() >= name.size()) return std::nullopt;
    const char digit = name[at + kPrefix.size()];
    if (digit < '0' || digit > '9') return std::nullopt;
    return digit - '0';
}

// A configured location that is not marked as coming soon.
bool IsOpen(int location) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return false;
    const std::vector<bool>& comingSoon = loader->GetTiersComingSoon();
    // Locations count from 1 and the flags from 0, so location 3 reads flag 2; 0 must be refused
    // before the subtraction.
    if (location < 1 || location > static_cast<int>(comingSoon.size())) return false;
    return !comingSoon[static_cast<std::size_t>(location - 1)];
}

}  // namespace

void UILocationTrigger::Signal_OnLocationButtonPressed(UIButton* button) {
    if (!button) return;
    const std::optional<int> location = LocationNumber(button->gameObject().name());
    if (!location || !IsOpen(*location)) return;
    UIManager* manager = UIManager::Instance();
    UIPage* page = manager ? manager->ActivePage() : nullptr;
    if (page) engine::send(page->gameObject(), "OnLocationReleased", *location);
}
