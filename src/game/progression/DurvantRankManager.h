#pragma once

#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/render/Sprite.h"

// The player's rank (level plus the progress towards the next one) and the items still locked
// with the rank that unlocks each: garage locations, the top car of each location and the
// special vehicles. Also keeps the last level whose level-up reward was granted, stored with the
// profile so that a level and its reward reach the store together.
class DurvantRankManager : public Manager<DurvantRankManager> {
public:
    using Base = Manager<DurvantRankManager>;

    enum class UnlockableType : int { Tier = 0, Car = 1, SpecialVehicle = 2 };

    struct Unlockable {
        UnlockableType category = UnlockableType::Tier;
        int rankLevel = 0;
        CarId carId = CarId::None;
        int tierIndex = 0;
        engine::render::Sprite sprite;  // no texture when the scene gives no picture
    };

    static constexpr std::string_view kRewardedLevelKey = "rk_rwd_lvl";

    static DurvantRankManager* Instance() { return Get(); }

    // Level + experience / threshold, to two decimals (halves to even).
    float CurrentRank() const;
    // What is locked now, sorted by rank level; rebuilt on every read.
    const std::vector<Unlockable>& UnlockableItems();

    // Called by the profile's load and save (after it has read the level, before it flushes).
    void Load();
    void Save() const;
    int RewardedLevel() const { return rewardedLevel; }
    void SetRewardedLevel(int level) { rewardedLevel = level; }

    // Scene values.
    std::vector<engine::render::Sprite> tierSprites;             // by location index
    std::vector<engine::render::Sprite> carSprites;              // in the order the locked cars are listed
    std::vector<engine::render::Sprite> specialVehiclesSprites;  // by vehicle index Bigfoot 0 ... Plane 4

private:
    void CollectLockedCars();
    CarId TopCarOf(int locationIndex) const;

    std::vector<Unlockable> unlockablesList;
    std::vector<int> lockedTiers;
    std::vector<float> lockedTiersLevel;
    std::vector<CarId> lockedCars;
    std::vector<int> lockedCarsLevel;
    std::vector<CarId> lockedSpecialVehicles;
    int rewardedLevel = 0;
};
