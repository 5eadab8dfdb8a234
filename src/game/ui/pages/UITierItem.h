#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace engine::render {
class SpriteRenderer;
}
class UIButton;
class UITextField;

// One location card of the start page, on a copy of the card template: the location's title,
// description, icon and snapshot, and either its play button and click area (unlocked) or its
// locked panel with the unlock sentence, level, price and buy button (locked). The lock is the
// profile's garage tier lock. Location index: 0 Europe, 1 Asia, 2 NY, 3 USA.
class UITierItem : public engine::Component {
public:
    static constexpr std::size_t kLocations = 4;

    static void describe(auto& c) {
        c.reference(&UITierItem::tfTitle);
        c.reference(&UITierItem::tfDescription);
        c.reference(&UITierItem::tfButtonLabel);
        c.reference(&UITierItem::BuyButton);
        c.reference(&UITierItem::btPlay);
        c.reference(&UITierItem::btClickArea);
        c.reference(&UITierItem::tierIcon);
        c.reference(&UITierItem::tierSnapshot);
        c.reference(&UITierItem::LockedArea);
        c.reference(&UITierItem::LockAnimationBump);
        c.reference(&UITierItem::LockAnimationUnlock);
        c.reference(&UITierItem::tfLockedTitle);
        c.reference(&UITierItem::tfLockedDescription);
        c.reference(&UITierItem::tfLockedBuyFor);
        c.reference(&UITierItem::tfLockedLevel);
        c.reference(&UITierItem::tfTierPrice);
    }

    // Scene data of the card template.
    engine::Ref<UITextField> tfTitle, tfDescription, tfButtonLabel;
    engine::Ref<UIButton> BuyButton;  // children "coin", "diamond" and "tfTextfield"
    engine::Ref<UIButton> btPlay, btClickArea;
    engine::Ref<engine::render::SpriteRenderer> tierIcon, tierSnapshot;
    engine::Ref<engine::GameObject> LockedArea, LockAnimationBump, LockAnimationUnlock;
    engine::Ref<UITextField> tfLockedTitle, tfLockedDescription, tfLockedBuyFor, tfLockedLevel, tfTierPrice;
    std::array<engine::render::Sprite, kLocations> tiersIcons, tiersSnap;

    int tierId = 0;

    static std::string GetTitleCodeFromId(int id);
    // The configured buy-before-level price of a location; 0 when the configuration has none.
    static float BuyForPrice(int id);
    // Whether the location can be bought: a configured price above 0 (after dropping the fraction).
    static bool HasValidPrice(int id);

    // Fills the whole card for location `id`.
    void Initialize(int id);
    // The price icons go right after the price text: 0.1 per character plus 0.4.
    void PlacePrizeIcons();
    bool Locked() const;

    void start() override;

private:
    static std::string Number(float value);
    std::string Translate(std::string_view key) const;
};
