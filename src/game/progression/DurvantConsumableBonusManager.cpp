/*
 * Builds the list of level bonuses from the data loader and pays out the reward of each level
 * reached. The rank manager's rewarded level is the guard shared by both ways in:
 * GrantLevelUpReward raises it and pays, leaving the save to its caller, while
 * TakeConsumableBonusReward does the same for the current level and saves the profile itself. A
 * level without a special bonus pays diamonds by formula; the others go through GrantBonus. The
 * list can change during play, when an item is bought before its unlock level.
 */
#include "game/progression/DurvantConsumableBonusManager.h"

#include "data/DurvantDataLoader.h"
#include "data/EnumMembers.h"
#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/settings/CurrentSettings.h"

namespace {

constexpr int kDefaultLevelStep = 10;

// A null bonus counts as a diamonds level, so a false result also tells the caller that the
// pointer can be dereferenced.
bool isDiamondsLevel(const ConsumableBonus* bonus) {
    return !bonus || bonus->type == ConsumableType::None || bonus->type == ConsumableType::OnlyDiamonds;
}

}  // namespace

DurvantConsumableBonusManager* DurvantConsumableBonusManager::Instance() {
    DurvantConsumableBonusManager* manager = Get();
    // Until a data loader exists, each access tries again and logs the error; the manager is
    // returned even if its list is still empty.
    if (manager) manager->EnsureInitialized();
    return manager;
}

bool DurvantConsumableBonusManager::EnsureInitialized() {
    if (!initialized) Initialize();
    return initialized;
}

void DurvantConsumableBonusManager::Initialize() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) {
        engine::logError("DurvantConsumableBonusManager: no data loader; no level bonuses yet");
        return;
    }
    // Set before the remaining steps, so a call to Instance made while they run does not start
    // Initialize again.
    initialized = true;
    diamondsForLevelUpStart = loader->GetLevelUpRewardData("first_time", 1);
    diamondsForLevelUpIncrease = loader->GetLevelUpRewardData("increase", 1);
    diamondsForLevelUpThreshold = loader->GetLevelUpRewardData("increase_every_levels", kDefaultLevelStep);
    // GetDiamondsForLevelUp divides by this value, so 0 would be a division by zero and a negative
    // one would make the reward shrink as levels rise.
    if (diamondsForLevelUpThreshold <= 0) {
        engine::logError("Configuration: level_up_reward \"increase_every_levels\" of ", diamondsForLevelUpThreshold,
                         "; using ", kDefaultLevelStep);
        diamondsForLevelUpThreshold = kDefaultLevelStep;
    }
    globalCounter = engine::settings().getInt(kCounterKey, 1);

    listOfConsumablesBonus.clear();
    for (int i = 0; i < loader->GetLevelBonusCount(); ++i) listOfConsumablesBonus.push_back(loader->GetLevelBonus(i));
    // An unlock bonus whose item is available already gives its alternative.
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const UnlockingManager& unlocking = UnlockingManager::Instance();
    // The levels are collected first because OnSpecialVehicleBought overwrites entries of the list
    // being read. An alternative put in by the loop below is therefore not tested again.
    std::vector<int> unlockLevels;
    for (const ConsumableBonus& bonus : listOfConsumablesBonus)
        if (bonus.type == ConsumableType::Other) unlockLevels.push_back(bonus.level);
    for (int level : unlockLevels) {
        // One of the three lookups returning 0 is enough; any other result does not count as
        // available.
        const bool available = profile.IsParkingLotLockedByLevel(level) == 0 || unlocking.IsCarLocked(level) == 0 ||
                               profile.IsCarLocked(level) == 0;
        if (available) OnSpecialVehicleBought(level);
    }
}

int DurvantConsumableBonusManager::GetDiamondsForLevelUp(int level) const {
    // Integer division makes the steps: with start 1, increase 1 and threshold 10, level 9 gives
    // 1, level 10 gives 2 and level 25 gives 3.
    return diamondsForLevelUpStart + diamondsForLevelUpIncrease * (level / diamondsForLevelUpThreshold);
}

const ConsumableBonus* DurvantConsumableBonusManager::IsConsumableBounsAvailable() const {
    return GetCurrentConsumableBonus(PlayerPersistentData::Instance().Level());
}

const ConsumableBonus* DurvantConsumableBonusManager::GetCurrentConsumableBonus(int playerLevel) const {
    for (const ConsumableBonus& bonus : listOfConsumablesBonus)
        if (bonus.level == playerLevel) return &bonus;
    return nullptr;
}

engine::render::Sprite DurvantConsumableBonusManager::GetConsumableSprite(ConsumableType type) const {
    switch (type) {
        case ConsumableType::GemsPack: return gemsSpriteRef;
        case ConsumableType::CoinsPack: return coinsSpriteRef;
        case ConsumableType::FuelPack: return fuelSpriteRef;
        case ConsumableType::FreeSpinsPack:
        case ConsumableType::Car: return freeSpinsSpriteRef;
        case ConsumableType::FuelFreeze: return fuelFreezeSpriteRef;
        case ConsumableType::Other: {
            DurvantRankManager* rank = DurvantRankManager::Instance();
            if (!rank) return {};
            // The type carries no level, so the player's current one is used, and the picture fits
            // only a bonus of that level. The first item listed there wins, whatever its category.
            const int level = PlayerPersistentData::Instance().Level();
            for (const auto& item : rank->UnlockableItems())
                if (item.rankLevel == level) return item.sprite;
            return {};
        }
        default: return {};
    }
}

void DurvantConsumableBonusManager::OnSpecialVehicleBought(int unlockLevel) {
    for (ConsumableBonus& bonus : listOfConsumablesBonus) {
        if (bonus.level != unlockLevel) continue;
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        // The entry is replaced in place, and only the first one of that level. Without a loader
        // it becomes a diamonds level; its quantity is then for display, as the grant works out
        // GetDiamondsForLevelUp anew.
        bonus = loader ? loader->GetLevelBonusAlternative(unlockLevel)
                       : ConsumableBonus{ConsumableType::OnlyDiamonds, GetDiamondsForLevelUp(unlockLevel), unlockLevel};
        return;
    }
}

bool DurvantConsumableBonusManager::IsLevelUpRewardGranted(int level) const {
    const DurvantRankManager* rank = DurvantRankManager::Instance();
    // The mark is a single number, the highest level rewarded, so all levels below it count as
    // granted too. Without a rank manager the answer is false.
    return rank && rank->RewardedLevel() >= level;
}

void DurvantConsumableBonusManager::GrantLevelUpReward(int level) {
    EnsureInitialized();
    DurvantRankManager* rank = DurvantRankManager::Instance();
    if (!rank) {
        engine::logError("GrantLevelUpReward: no rank manager keeps which levels were rewarded; level ", level,
                         " gets nothing now");
        return;
    }
    // Levels must be granted in rising order: after level 7, a call for level 6 gets nothing,
    // because 7 >= 6.
    if (rank->RewardedLevel() >= level) {
        engine::logInfo("The reward of level ", level, " was granted already");
        return;
    }
    // The mark goes up before the payout, so a second call for the same level, even one made
    // during the payout, stops at the check above.
    rank->SetRewardedLevel(level);
    const ConsumableBonus* bonus = GetCurrentConsumableBonus(level);
    if (isDiamondsLevel(bonus)) {
        PlayerPersistentData& profile = PlayerPersistentData::Instance();
        profile.SetDiamonds(profile.Diamonds() + GetDiamondsForLevelUp(level));
    } else {
        GrantBonus(*bonus, level);
    }
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

void DurvantConsumableBonusManager::TakeConsumableBonusReward() {
    const int level = PlayerPersistentData::Instance().Level();
    // If GrantLevelUpReward already ran for this level, collecting pays nothing more and skips the
    // save.
    if (IsLevelUpRewardGranted(level)) {
        engine::logInfo("TakeConsumableBonusReward: level ", level, " was rewarded when it was reached");
        return;
    }
    GrantLevelUpReward(level);
    PlayerPersistentData::Instance().Save(true);
}

void DurvantConsumableBonusManager::GrantBonus(const ConsumableBonus& bonus, int level) {
    engine::logInfo("TakeConsumableBonusReward ", enumName(bonus.type));
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // Only the two fuel kinds need this manager, so its absence is logged there and the other
    // kinds are still paid.
    DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    switch (bonus.type) {
        case ConsumableType::GemsPack: profile.SetDiamonds(profile.Diamonds() + bonus.quantity); break;
        case ConsumableType::CoinsPack: profile.SetCoins(profile.Coins() + static_cast<float>(bonus.quantity)); break;
        case ConsumableType::FreeSpinsPack: profile.SetExtraSpin(profile.ExtraSpin() + bonus.quantity); break;
        case ConsumableType::FuelPack:
            // The variants without a flush are used because the caller's profile save comes later
            // and stores the whole reward.
            if (fuel) fuel->AddFuelWithoutFlush(bonus.quantity);
            else engine::logError("A fuel pack of level ", level, " found no fuel manager");
            break;
        case ConsumableType::FuelFreeze:
            if (fuel) fuel->StartFuelFreezeWithoutFlush();
            else engine::logError("A fuel freeze of level ", level, " found no fuel manager");
            break;
        case ConsumableType::Other: UnlockCarOfLevel(level); break;
        default: break;  // Car: nothing
    }
    // The counter moves for each bonus that gets here, Car included, but not for diamonds levels,
    // which GrantLevelUpReward pays itself.
    AdvanceCounter();
}

// The car that the rank ladder lists at this level, made buyable.
void DurvantConsumableBonusManager::UnlockCarOfLevel(int level) {
    DurvantRankManager* rank = DurvantRankManager::Instance();
    if (!rank) return;
    const auto& items = rank->UnlockableItems();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // The item only confirms that the ladder has a car at this level; which car is unlocked
        // comes from GetCarLockedId below.
        if (item->category != DurvantRankManager::UnlockableType::Car || item->rankLevel != level) continue;
        PlayerPersistentData& profile = PlayerPersistentData::Instance();
        if (PlayerPersistentData::PlayerData* car = profile.GetPlayerData(profile.GetCarLockedId(level))) {
            engine::logInfo("***** UnlockCar ", carIdName(car->carId));
            // Both flags change together: the daily lock is lifted and the car is opened for
            // purchase. It is not given to the player.
            car->lockedByDaily = false;
            car->canBeBought = true;
            profile.SaveCars();
        }
        // The search ends at the first matching item, even if the profile has no data for the car.
        return;
    }
}

void DurvantConsumableBonusManager::AdvanceCounter() {
    // Counting starts from the default 1, so the first bonus stores 2, which Initialize reads back
    // at the next start.
    ++globalCounter;
    engine::settings().setInt(kCounterKey, globalCounter);
}
