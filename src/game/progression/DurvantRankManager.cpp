/*
 * Computes the player's rank and builds the list of locked items from the profile, the data
 * loader, the unlocking manager and the cars of the running gameplay. UnlockableItems refills the
 * member lists of locked things, turns them into one list and sorts it; the returned reference is
 * to a member that the next call rewrites. Independently of that, Load and Save keep the rewarded
 * level, and Load needs the profile's level to be read already.
 */
#include "game/progression/DurvantRankManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kLocations = 4;
// Zero-based, so the third car of a location. It serves as index into the gameplay's car lists and
// as offset from the first id: for Asia 13 + 2 = 15.
constexpr int kTopCarPosition = 2;
// The first car of each location's group of road car ids, by location index (Europe, Asia, NY, USA).
constexpr std::array<int, kLocations> kFirstCarOfLocation = {3, 13, 8, 18};
// This order is kept among special vehicles that unlock at the same level, as the later sort is
// stable.
constexpr std::array<CarId, 5> kSpecialVehicles = {CarId::Bigfoot, CarId::Tank, CarId::Firetruck, CarId::Ufo,
                                                   CarId::Plane};

// The picture at a position, or none (logged) when the scene gives fewer.
engine::render::Sprite pictureAt(const std::vector<engine::render::Sprite>& sprites, int index, std::string_view what) {
    if (index >= 0 && index < static_cast<int>(sprites.size())) return sprites[static_cast<std::size_t>(index)];
    engine::logWarning("DurvantRankManager: no ", what, " picture ", index);
    return {};
}

}  // namespace

float DurvantRankManager::CurrentRank() const {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // A threshold of 0 or less counts as no progress and avoids a division by zero. Level 4 with
    // 125 of 1000 gives 4.125 and is rounded to 4.12; with 999 of 1000 it already reads 5.
    const int threshold = profile.NextExperienceLevelThreshold();
    const float progress =
        threshold > 0 ? static_cast<float>(profile.Experience()) / static_cast<float>(threshold) : 0.f;
    const float rank = static_cast<float>(profile.Level()) + progress;
    return std::nearbyint(rank * 100.f) / 100.f;  // the default rounding mode sends halves to even
}

// Prefers the id carried by the car in the scene and falls back to the id table when the gameplay,
// the list entry or its kinematics is missing. The index is not checked and must be 0 to 3.
CarId DurvantRankManager::TopCarOf(int locationIndex) const {
    if (const DurvantGameplay* gameplay = DurvantGameplay::Instance()) {
        // Must keep the location order of kFirstCarOfLocation, or the scene and the fallback would
        // name cars of different locations.
        const std::vector<engine::Ref<engine::GameObject>>* cars[kLocations] = {&gameplay->Cars_EU, &gameplay->Cars_JP,
                                                                                &gameplay->Cars_NY, &gameplay->Cars_USA};
        const auto& list = *cars[locationIndex];
        if (static_cast<int>(list.size()) > kTopCarPosition)
            if (engine::GameObject* car = list[kTopCarPosition].get())
                if (const auto* kinematics = car->getComponent<PlayerKinematics>()) return kinematics->carId;
    }
    return static_cast<CarId>(kFirstCarOfLocation[static_cast<std::size_t>(locationIndex)] + kTopCarPosition);
}

void DurvantRankManager::CollectLockedCars() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    lockedCars.clear();
    lockedCarsLevel.clear();
    for (int location = 0; location < kLocations; ++location) {
        const CarId id = TopCarOf(location);
        const PlayerPersistentData::PlayerData* car = profile.GetPlayerData(id);
        if (!car || car->owned) continue;
        // The two lists are parallel: entry k of one belongs to entry k of the other, so they are
        // always extended together. Owned cars and those without a profile record are left out.
        lockedCars.push_back(id);
        lockedCarsLevel.push_back(car->unlockAtLevel);
    }
    lockedSpecialVehicles.clear();
    UnlockingManager& unlocking = UnlockingManager::Instance();
    for (CarId id : kSpecialVehicles) {
        const UnlockingManager::SpecialCarData* record = unlocking.GetSpecialCarData(id);
        if (record && record->locked) lockedSpecialVehicles.push_back(id);
    }
}

const std::vector<DurvantRankManager::Unlockable>& DurvantRankManager::UnlockableItems() {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    lockedTiers = profile.GetParkingLotLocked();
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader there are no thresholds, so each locked location is logged and skipped
    // below.
    lockedTiersLevel = loader ? loader->GetTiersPlayerLevelThreshold() : std::vector<float>{};
    CollectLockedCars();

    unlockablesList.clear();
    for (int tier : lockedTiers) {
        if (tier < 0 || tier >= static_cast<int>(lockedTiersLevel.size())) {
            engine::logWarning("DurvantRankManager: locked location ", tier, " has no level threshold; left out");
            continue;
        }
        // The cast drops the fraction: a threshold of 7.9 is listed as level 7.
        const int level = static_cast<int>(lockedTiersLevel[static_cast<std::size_t>(tier)]);
        unlockablesList.push_back({UnlockableType::Tier, level, CarId::None, tier, pictureAt(tierSprites, tier, "location")});
    }
    // The picture index counts locked cars, not locations: once the Europe car is owned, a locked
    // Asia car takes picture 0.
    for (std::size_t k = 0; k < lockedCars.size(); ++k)
        unlockablesList.push_back({UnlockableType::Car, lockedCarsLevel[k], lockedCars[k], 0,
                                   pictureAt(carSprites, static_cast<int>(k), "car")});
    UnlockingManager& unlocking = UnlockingManager::Instance();
    for (CarId id : lockedSpecialVehicles) {
        const int index = static_cast<int>(UnlockingManager::FromCarIdToTrasformType(id));
        const UnlockingManager::SpecialCarData* record = unlocking.GetSpecialCarData(id);
        unlockablesList.push_back({UnlockableType::SpecialVehicle, record ? record->unlockAtLevel : 0, id, 0,
                                   pictureAt(specialVehiclesSprites, index, "special vehicle")});
    }
    // Stable, so items of equal level stay in the order they were added: locations, then cars,
    // then special vehicles.
    std::stable_sort(unlockablesList.begin(), unlockablesList.end(),
                     [](const Unlockable& a, const Unlockable& b) { return a.rankLevel < b.rankLevel; });
    return unlockablesList;
}

// A profile stored before rewards were kept has had the rewards of the levels it reached.
void DurvantRankManager::Load() {
    const int level = PlayerPersistentData::Instance().Level();
    rewardedLevel = EncryptedPlayerPrefs::GetInt(kRewardedLevelKey, level);
    // Accepts 1 up to the current level. At level 7 a stored 9 becomes 7, while a stored 5 is kept
    // and still tells that levels 6 and 7 have had no reward recorded.
    if (rewardedLevel > level || rewardedLevel < 1) {
        engine::logError("Stored rewarded level ", rewardedLevel, " does not fit level ", level, "; using ", level);
        rewardedLevel = level;
    }
}

void DurvantRankManager::Save() const { EncryptedPlayerPrefs::SetInt(kRewardedLevelKey, rewardedLevel); }
