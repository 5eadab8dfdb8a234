#pragma once

#include <vector>

#include "core/Manager.h"
#include "data/EconomyRecords.h"
#include "platform/render/Sprite.h"

// Level-up rewards: the configured level bonuses (diamonds, coins or fuel packs, free spins, a
// fuel freeze, the unlock of the item of that level) and, on every other level, diamonds that
// grow every few levels. A level's reward is granted once, when the level is reached, and is
// stored with the level by the profile's save that follows.
class DurvantConsumableBonusManager : public Manager<DurvantConsumableBonusManager> {
public:
    using Base = Manager<DurvantConsumableBonusManager>;
    using ConsumableType = ::ConsumableType;
    using ConsumableBonus = ::ConsumableBonus;

    static void describe(auto& c) {
        c.message("OnSpecialVehicleBought", &DurvantConsumableBonusManager::OnSpecialVehicleBought);
    }

    static constexpr const char* kCounterKey = "cbm_contr";  // plain stored setting

    // The manager, its list built on the first access that finds it missing.
    static DurvantConsumableBonusManager* Instance();

    int GetDiamondsForLevelUp(int level) const;
    // The bonus of the player's current level, or none.
    const ConsumableBonus* IsConsumableBounsAvailable() const;
    // The first bonus of that level, or none.
    const ConsumableBonus* GetCurrentConsumableBonus(int playerLevel) const;
    const std::vector<ConsumableBonus>& GetConsumableBonusList() const { return listOfConsumablesBonus; }
    engine::render::Sprite GetConsumableSprite(ConsumableType type) const;

    // Grants the reward of a level just reached, in memory, and marks it granted: a level bonus
    // (other than None and OnlyDiamonds) by its kind, else GetDiamondsForLevelUp diamonds. A level
    // already rewarded gets nothing. The caller stores it (the profile's save).
    void GrantLevelUpReward(int level);
    bool IsLevelUpRewardGranted(int level) const;
    // The level-up popup's collect: grants the current level's bonus unless it was granted with
    // the level-up, then stores the profile.
    void TakeConsumableBonusReward();
    // The item of that level was bought early: its bonus becomes the level's alternative.
    void OnSpecialVehicleBought(int unlockLevel);

    int GlobalCounter() const { return globalCounter; }

    // Scene values.
    engine::render::Sprite coinsSpriteRef, gemsSpriteRef, fuelSpriteRef, fuelFreezeSpriteRef, freeSpinsSpriteRef;

private:
    void Initialize();
    bool EnsureInitialized();
    // Grants a level bonus in memory; true when the bonus existed.
    void GrantBonus(const ConsumableBonus& bonus, int level);
    void UnlockCarOfLevel(int level);
    void AdvanceCounter();

    bool initialized = false;
    std::vector<ConsumableBonus> listOfConsumablesBonus;
    int globalCounter = 1;
    int diamondsForLevelUpStart = 1;
    int diamondsForLevelUpIncrease = 1;
    int diamondsForLevelUpThreshold = 10;
};
