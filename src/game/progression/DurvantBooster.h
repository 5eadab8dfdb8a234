#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/EconomyRecords.h"
#include "game/progression/PriceData.h"
#include "platform/engine/Ref.h"

class DurvantGameplay;
class UIShopItem;
namespace engine {
class GameObject;
}

// The eight boosters: one-run advantages bought in the booster shop, kept equipped across restarts
// until a run's boost button activates them. The stored key "boost_" + the type's name is 1 while
// a bought booster waits for its run. A plain object, made again for each new run controller (a
// new game), from what is stored.
class DurvantBooster {
public:
    using BoosterType = ::BoosterType;
    static constexpr int kCount = static_cast<int>(BoosterType::Count);

    class Booster {
    public:
        Booster(DurvantBooster& owner, BoosterType type);

        // Buys `howMany` (the stock holds one: more is neither given nor charged); the flyer flag
        // has no effect. False when refused (money missing, already held).
        bool TryBuying(int howMany, bool avoidPaying, bool skipFlyier);
        // Moves the unit in stock to equipped, or an equipped booster back into stock.
        bool TryEquipping();
        static PriceData::PriceDataId GetPriceDataIdFromBoosterType(BoosterType type);

        BoosterType type;
        std::string name;  // the type's name: "Turbo", "Shield" ...
        std::string displayedName, description;
        bool equipped = false;
        int quantity = 0;  // units in stock, 0 or 1
        PriceData priceData;
        DurvantBooster* boosterManager;
        engine::Ref<UIShopItem> shopItem;  // the shop row showing it
        bool used = false;                 // a pack's content was handed out in this shop visit
    };

    static DurvantBooster& Instance();

    Booster* GetBoosterById(BoosterType type);
    bool IsBoosterEquipped(BoosterType type);
    // The boost button: every equipped booster tells the run, then is spent.
    void ActivateEquippedBoosters();
    // Every change stores itself.
    void SaveBoosters() {}
    // The new stock of the booster; -1 for the packs, whose content is handed out.
    int EquippingBooster(BoosterType type, bool equip);

    static std::string StoredKey(BoosterType type);

private:
    DurvantBooster();
    bool Purchase(Booster& booster, int howMany, bool avoidPaying);
    void RefuseHeldBooster(const Booster& booster) const;
    void HandOutMultiplePack();

    std::vector<Booster> boosters;  // in type order
    engine::Ref<engine::GameObject> buyEffect;  // the UI's purchase effect, kept stopped
    engine::Ref<DurvantGameplay> gameplayManager;
    std::uint64_t engineSerial = 0;  // of the engine (the game) that made it
};
