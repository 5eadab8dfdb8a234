/*
 * Keeps the running account of a self-played career by comparing the profile with what it was at
 * the previous look. The first Watch takes the starting values, and later ones add up the changes
 * in currency, level and front popup. NoteRunEnd records unlocks against a run number, while the
 * Count methods add events as they are reported. Summary turns these totals into text, reading the
 * cars owned from the profile at that moment.
 */
#include "AutoplayCareer.h"

#include <algorithm>
#include <cstdio>

#include "Autoplay.h"
#include "AutoplaySupport.h"
#include "data/PlayerPersistentData.h"
#include "data/UnlockingManager.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/progression/DurvantFuelManager.h"

namespace {

using autoplay::kLocationNames;

// The road cars owned and the upgrade steps of all of them.
std::pair<int, int> RoadCars() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    int owned = 0, steps = 0;
    // Both end ids are left out, so only the cars strictly between them in CarId count. Upgrade
    // steps are added for cars not owned too.
    for (int id = static_cast<int>(CarId::Bigfoot) + 1; id < static_cast<int>(CarId::Firetruck); ++id)
        if (const auto* car = profile.GetPlayerData(static_cast<CarId>(id))) {
            owned += car->owned ? 1 : 0;
            steps += car->acceleration + car->maxSpeed + car->resistance + car->turboSpeed;
        }
    return {owned, steps};
}

// Zero runs give 0 instead of a division by zero.
double PerRun(double total, std::size_t runs) { return runs ? total / static_cast<double>(runs) : 0; }

}  // namespace

// Sees only the net change since the last call: 500 to 620 adds 120 to earned, 620 to 470 adds 150
// to spent. Coins won and spent between two calls cancel out, which is why it has to run often.
void AutoplayCareer::WatchCurrency(float now, float& last, double& earned, double& spent) {
    if (now > last) earned += now - last;
    else spent += last - now;
    last = now;
}

void AutoplayCareer::Watch(double gameSeconds) {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // Taking the starting balances first keeps them from counting as earned.
    if (!watching_) {
        watching_ = true;
        lastCoins_ = profile.Coins();
        lastDiamonds_ = static_cast<float>(profile.Diamonds());
        firstLevel_ = lastLevel_ = profile.Level();
        NoteRunEnd(0);  // what a new profile has from the start
    }
    WatchCurrency(profile.Coins(), lastCoins_, coinsEarned_, coinsSpent_);
    WatchCurrency(static_cast<float>(profile.Diamonds()), lastDiamonds_, diamondsEarned_, diamondsSpent_);
    // A jump of two levels between calls leaves one time here, while Summary counts both from the
    // first and last level.
    if (profile.Level() > lastLevel_) levelUpSeconds_.push_back(gameSeconds);
    lastLevel_ = std::max(lastLevel_, profile.Level());
    // Each popup that comes to the front counts once.
    std::string front = autoplay::FrontPopup();
    // A popup counts again if it returns after another one, or none, was in front.
    if (!front.empty() && front != frontPopup_) ++popups_[front];
    frontPopup_ = std::move(front);
}

std::string CareerStanding::Describe() const {
    char text[256];
    std::snprintf(text, sizeof text, "level=%d experience=%d profile_coins=%d diamonds=%d fuel=%d cars=%d upgrades=%d", level,
                  experience, coins, diamonds, fuel, cars, upgrades);
    return text;
}

CareerStanding AutoplayCareer::Standing() const {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    const auto [cars, upgrades] = RoadCars();
    int experienceInAll = profile.Experience();
    // Experience restarts with each level, so the thresholds of the levels passed are added: at
    // level 3 with 40 points this is the thresholds of levels 1 and 2 plus 40.
    for (int level = 1; level < profile.Level(); ++level) experienceInAll += profile.GetExperienceThresholdByLevel(level);
    // Filled by position, so the order must match the fields of CareerStanding.
    return {profile.Level(), profile.Experience(), static_cast<int>(profile.Coins()), profile.Diamonds(),
            fuel ? fuel->Fuel() : 0, experienceInAll, cars, upgrades};
}

void AutoplayCareer::CountSaveMeOffer(int price, bool coins, bool video) {
    saveMeOffers_.push_back({price, coins, video});
    // Flushed at once so the line is out even when stdout is buffered.
    std::printf("save-me: offered price=%d currency=%s video=%d\n", price, coins ? "coins" : "diamonds", video ? 1 : 0);
    std::fflush(stdout);
}

void AutoplayCareer::CountSaveMeTaken(bool video) {
    ++saveMesTaken_;
    if (video) ++videoSaveMesTaken_;
}

void AutoplayCareer::NoteCheapestUpgrade(int run, int price, float coins) {
    // Zero stands for "none yet" in both first-time fields, which works for the run because runs
    // count from 1.
    if (firstUpgradePrice_ == 0) firstUpgradePrice_ = price;
    lastUpgradePrice_ = price;
    if (firstAffordableRun_ == 0 && static_cast<float>(price) <= coins) firstAffordableRun_ = run;
}

// The standing is read here, so call this once the profile shows the purchase. A kind other than
// these three is printed but adds to no counter.
void AutoplayCareer::CountPurchase(const char* kind) {
    const std::string_view name = kind;
    if (name == "upgrade") ++upgrades_;
    else if (name == "booster") ++boosters_;
    else if (name == "spin") ++spins_;
    std::printf("purchase: kind=%s %s\n", kind, Standing().Describe().c_str());
    std::fflush(stdout);
}

// Each unlock is written once and then kept. Run 0 is the look at a new profile and is stored as
// -1, because 0 already means still locked: a location open at the start gets -1, one opened in
// run 4 gets 4.
void AutoplayCareer::NoteRunEnd(int run) {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (std::size_t card = 0; card < locationUnlockedAt_.size(); ++card)
        if (locationUnlockedAt_[card] == 0 && !profile.IsParkingLotLocked(static_cast<int>(card)))
            locationUnlockedAt_[card] = run == 0 ? -1 : run;
    for (const UnlockingManager::SpecialCarData& vehicle : UnlockingManager::Instance().SpecialCars()) {
        const std::string name(carIdName(vehicle.type));
        const bool known = std::any_of(vehicleUnlockedAt_.begin(), vehicleUnlockedAt_.end(),
                                       [&](const auto& entry) { return entry.first == name; });
        // Vehicles are listed only once unlocked, so a missing name means still locked.
        if (!known && !vehicle.locked) vehicleUnlockedAt_.emplace_back(name, run == 0 ? -1 : run);
    }
}

int AutoplayCareer::PopupsShown() const {
    int total = 0;
    for (const auto& [name, count] : popups_) total += count;
    return total;
}

// Unlocked from the start reads "start", never unlocked "-".
std::string AutoplayCareer::Summary(const std::vector<AutoplayRun>& runs) const {
    const std::size_t played = runs.size();
    const int levelUps = lastLevel_ - firstLevel_;
    const int missions = static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const AutoplayRun& run) { return run.missionPassed; }));
    char line[768];
    std::snprintf(line, sizeof line,
                  "balance: runs=%zu level_ups=%d runs_per_level_up=%.1f coins_earned_per_run=%.0f "
                  "coins_spent_per_run=%.0f diamonds_earned=%.0f diamonds_spent=%.0f upgrades=%d cars_owned=%d "
                  "boosters=%d spins=%d daily_bonuses=%d fuel_waits=%d fuel_refused=%d missions_passed=%d\n",
                  played, levelUps, levelUps > 0 ? static_cast<double>(played) / levelUps : 0.0,
                  PerRun(coinsEarned_, played), PerRun(coinsSpent_, played), diamondsEarned_, diamondsSpent_, upgrades_,
                  RoadCars().first, boosters_, spins_, dailyBonuses_, fuelWaits_, fuelRefused_, missions);
    std::string text = line;
    auto at = [](int run) { return run < 0 ? std::string("start") : run == 0 ? std::string("-") : std::to_string(run); };
    text += "unlocked:";
    // The names and the unlock array share one index, so their order must agree.
    for (std::size_t card = 0; card < kLocationNames.size(); ++card) {
        text.append(" ").append(kLocationNames[card]).append("=").append(at(locationUnlockedAt_[card]));
    }
    for (const CarId id : UnlockingManager::vehicleOrder) {
        const std::string name(carIdName(id));
        const auto found = std::find_if(vehicleUnlockedAt_.begin(), vehicleUnlockedAt_.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        // A vehicle with no entry is passed as 0 and so reads "-".
        text.append(" ").append(name).append("=").append(at(found == vehicleUnlockedAt_.end() ? 0 : found->second));
    }
    text.append("\npopups: total=").append(std::to_string(PopupsShown()));
    for (const auto& [name, count] : popups_) text.append(" ").append(name).append("=").append(std::to_string(count));
    text += "\n";
    return text;
}
