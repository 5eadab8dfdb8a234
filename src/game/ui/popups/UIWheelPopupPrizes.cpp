// The prize wheel's slices: drawn from the configured levels, kept in the prefs until the next
// spin, the odds of a spin and the prizes' payment.
#include <algorithm>
#include <string>

#include "core/DateTimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/WheelSpinRecord.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/popups/UIWheelItem.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UITextField.h"

using Prefs = EncryptedPlayerPrefs;
using Level = WheelItem::Level;

namespace {

// A win unlocks the car for purchase: a car the player may buy already (won before, or at its
// unlock level) is no prize, and its slice falls back to another one.
bool StillLockedForTheWheel(const PlayerPersistentData::PlayerData& car, int playerLevel) {
    return !car.owned && !car.canBeBought && playerLevel < car.unlockAtLevel;
}

constexpr int kLocations = 4;
constexpr int kWheelCarPosition = 3;  // a location's fourth car may be a wheel prize
// RestoreWheel only tests whether this entry is empty; a date in it marks a layout as stored.
constexpr const char* kLayoutDateKey = "wspin_date";

// Joins prefix and slice number, so "wspin_item_" and 3 give "wspin_item_3". Saving and restoring
// both build their keys here and must use the same prefixes.
std::string SliceKey(std::string_view prefix, int slice) { return std::string(prefix) + std::to_string(slice); }

bool IsFuelFreezeActive() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel && fuel->IsFuelFreezeActive();
}

}  // namespace

// Returns the member list itself, so callers can change it. Despite their names, these lists hold
// slice numbers, that is, indexes into wheelItems, and not prizes.
std::vector<int>& UIWheelPopup::LevelList(Level level) {
    switch (level) {
        case Level::rich: return wheelRichPrices;
        case Level::medium: return wheelMediumPrices;
        case Level::cheap: break;
    }
    return wheelCheapPrices;
}

// The answer for a car depends on carAvailableForReward, so SetupAvailableWheelCars must have run
// first.
bool UIWheelPopup::IsExcluded(const WheelItem& prize) const {
    return (prize.item == WheelItemType::FuelFreeze && IsFuelFreezeActive()) ||
           (prize.item == WheelItemType::Car && carAvailableForReward.empty());
}

// Rebuilds the list of winnable cars, at most one per location, and draws nextCarToWin from it.
// Each call may draw a different car, so the wheel's graphic has to be refreshed afterwards or its
// icon could show a car other than the one paid out.
void UIWheelPopup::SetupAvailableWheelCars() {
    carAvailableForReward.clear();
    if (!gameplayManager)
        if (engine::GameObject* object = engine::findWithTag("GameplayManagers"))
            gameplayManager = object->getComponent<DurvantGameplay>();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (const DurvantGameplay* gameplay = gameplayManager.get()) {
        for (int location = 0; location < kLocations; ++location) {
            if (profile.IsParkingLotLocked(location)) continue;
            const auto& cars = gameplay->GetCarsFromIndex(location);
            // Guards the fixed index: a location with three cars or fewer, or with an empty fourth
            // place, offers no prize.
            if (cars.size() <= kWheelCarPosition || !cars[kWheelCarPosition]) continue;
            const auto* car = cars[kWheelCarPosition]->getComponent<PlayerKinematics>();
            const PlayerPersistentData::PlayerData* record = car ? profile.GetPlayerData(car->carId) : nullptr;
            if (record && StillLockedForTheWheel(*record, profile.Level())) carAvailableForReward.push_back(car->carId);
        }
    }
    // None goes together with an empty list; GetYourReward tests the list before it pays
    // nextCarToWin.
    nextCarToWin = carAvailableForReward.empty()
                       ? CarId::None
                       : carAvailableForReward[static_cast<std::size_t>(
                             random->Range(0, static_cast<int>(carAvailableForReward.size())))];
}

// Counts of 8 in all, each within its level's prizes, chances that are not negative and add up
// to more than 0, and a rich level that can draw a prize: anything else would loop or crash.
bool UIWheelPopup::ConfigurationIsSound() const {
    // InitializeWheel dereferences the loader as soon as this check has passed, so a missing one
    // must fail here.
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) {
        engine::logError("Wheel: no data loader; the wheel cannot be drawn");
        return false;
    }
    int total = 0;
    for (Level level : {Level::cheap, Level::medium, Level::rich}) {
        const int count = loader->GetWheelDataQuantities(level);
        const auto& prizes = loader->GetWheelData(enumName(level));
        // DrawLevel removes each prize it draws, so a level asked for more slices than it has
        // prizes would run dry.
        if (count < 0 || count > static_cast<int>(prizes.size())) {
            engine::logError("Configuration: wheel level \"", enumName(level), "\" wants ", count, " slices of ",
                             prizes.size(), " prizes; the wheel is off");
            return false;
        }
        total += count;
    }
    // Each slice object on the wheel needs exactly one prize: 5 cheap, 2 medium and 1 rich pass,
    // while 5, 2 and 2 do not.
    if (total != kSlices) {
        engine::logError("Configuration: the wheel's levels give ", total, " slices, not ", kSlices, "; the wheel is off");
        return false;
    }
    if (cheapPerc < 0 || mediumPerc < 0 || richPerc < 0 || cheapPerc + mediumPerc + richPerc <= 0) {
        engine::logError("Configuration: the wheel's chances (", cheapPerc, ", ", mediumPerc, ", ", richPerc,
                         ") are negative or add up to 0; the wheel is off");
        return false;
    }
    return true;
}

// The three lists index into wheelItems, so all four are emptied together.
void UIWheelPopup::ClearLayout() {
    wheelItems.clear();
    wheelCheapPrices.clear();
    wheelMediumPrices.clear();
    wheelRichPrices.clear();
}

// Sets up the wheel in a fixed order: check the configuration, copy the prizes, find the winnable
// cars, then restore the stored layout or draw and store a new one. On failure wheelUsable is
// false and nothing is saved or shown.
void UIWheelPopup::InitializeWheel() {
    ClearLayout();
    wheelUsable = ConfigurationIsSound();
    if (!wheelUsable) return;
    const DurvantDataLoader& loader = *DurvantDataLoader::Instance();
    // These are copies, because DrawLevel erases what it draws. What remains in richPrices later
    // serves CheckForAvailableCars as replacements.
    cheapPrices = loader.GetWheelData("cheap");
    mediumPrices = loader.GetWheelData("medium");
    richPrices = loader.GetWheelData("rich");
    // Comes before RestoreWheel and DrawLevel, which both ask IsExcluded whether a car can still
    // be won.
    SetupAvailableWheelCars();
    if (!RestoreWheel()) {
        // RestoreWheel can fail halfway, leaving the slices it had already read; without this the
        // new prizes would be added behind them.
        ClearLayout();
        DrawLevel(cheapPrices, loader.GetWheelDataQuantities(Level::cheap), false);
        DrawLevel(mediumPrices, loader.GetWheelDataQuantities(Level::medium), false);
        DrawLevel(richPrices, loader.GetWheelDataQuantities(Level::rich), true);
        // DrawLevel clears the flag when the rich level runs out of prizes; leaving here keeps the
        // incomplete wheel out of the prefs.
        if (!wheelUsable) return;
        // The prizes were drawn level by level, so they are shuffled to spread the levels around
        // the rim. Each place swaps with itself or a later one; the last has no partner left,
        // hence i + 1.
        for (int i = 0; i + 1 < static_cast<int>(wheelItems.size()); ++i)
            std::swap(wheelItems[static_cast<std::size_t>(i)],
                      wheelItems[static_cast<std::size_t>(random->Range(i, static_cast<int>(wheelItems.size())))]);
        // Filled only after the shuffle, since the lists hold final positions. Going up by slice
        // also leaves each list sorted, which CheckForAvailableCars relies on.
        for (int slice = 0; slice < static_cast<int>(wheelItems.size()); ++slice)
            LevelList(wheelItems[static_cast<std::size_t>(slice)].level).push_back(slice);
        SaveWheelConfiguration();
    }
    RefreshWheelGraphic();
}

// Rebuilds the items and level lists from the prefs. A single unknown kind, bad level or excluded
// prize rejects the whole layout, and the caller then clears what was read so far.
bool UIWheelPopup::RestoreWheel() {
    if (Prefs::GetString(kLayoutDateKey).empty()) return false;
    for (int slice = 0; slice < kSlices; ++slice) {
        const std::string kind = Prefs::GetString(SliceKey("wspin_item_", slice));
        const std::optional<WheelItemType> item = enumFromName<WheelItemType>(kind);
        const int level = Prefs::GetInt(SliceKey("wspin_item_l_", slice), 1);
        // The level is checked before it is cast to the enum; a number outside 0 to 2 would make a
        // Level that no case handles.
        if (!item || level < 0 || level > 2) {
            engine::logWarning("Wheel: the stored slice ", slice, " (\"", kind, "\", level ", level, ") is broken; a new wheel is drawn");
            return false;
        }
        WheelItem prize(*item, Prefs::GetIntInRange(SliceKey("wspin_item_q_", slice), 1, 0, EncryptedPlayerPrefs::kMostStoredCount),
                        static_cast<Level>(level));
        if (IsExcluded(prize)) return false;  // its car or its freeze is gone
        wheelItems.push_back(prize);
        LevelList(prize.level).push_back(slice);
    }
    return true;
}

// Draws count prizes without repeating an entry, erasing each one from the caller's list.
// Candidates hold indexes into that list and are rebuilt each round because erasing shifts them.
// If entries 1 and 3 of five are excluded, candidates are 0, 2, 4 and a roll of 1 takes entry 2.
void UIWheelPopup::DrawLevel(std::vector<WheelItem>& working, int count, bool rich) {
    for (int n = 0; n < count; ++n) {
        std::vector<int> candidates;  // the rich level skips prizes that cannot be given now
        for (int i = 0; i < static_cast<int>(working.size()); ++i)
            if (!rich || !IsExcluded(working[static_cast<std::size_t>(i)])) candidates.push_back(i);
        if (candidates.empty()) {
            engine::logError("Wheel: no rich prize can be given now; the wheel is off");
            wheelUsable = false;
            return;
        }
        const int pick = candidates[static_cast<std::size_t>(random->Range(0, static_cast<int>(candidates.size())))];
        wheelItems.push_back(working[static_cast<std::size_t>(pick)]);
        working.erase(working.begin() + pick);
    }
}

void UIWheelPopup::SaveWheelConfiguration() {
    // Starting from the device's time leaves a date to write even when there is no
    // DateTimeManager.
    UtcDateTime now = DeviceUtcNow();
    bool valid = false;
    if (const DateTimeManager* clock = DateTimeManager::Instance()) clock->GetDate(now, valid);
    Prefs::SetString(kLayoutDateKey, FormatUtcDate(now));
    for (int slice = 0; slice < static_cast<int>(wheelItems.size()); ++slice) {
        const WheelItem& prize = wheelItems[static_cast<std::size_t>(slice)];
        // The kind is stored by name but the level by number, so renaming a kind or renumbering
        // the levels changes how existing layouts are read.
        Prefs::SetString(SliceKey("wspin_item_", slice), enumName(prize.item));
        Prefs::SetInt(SliceKey("wspin_item_q_", slice), prize.quantity);
        Prefs::SetInt(SliceKey("wspin_item_l_", slice), static_cast<int>(prize.level));
    }
    Prefs::Save();
}

// Pairs each slice object with the prize at the same index and shows only the icon of that prize's
// kind. A missing slice object is skipped without shifting the others.
void UIWheelPopup::RefreshWheelGraphic() {
    for (int slice = 0; slice < static_cast<int>(wheelItems.size()) && slice < kSlices; ++slice) {
        engine::GameObject* object = slices[static_cast<std::size_t>(slice)].get();
        if (!object) continue;
        const WheelItem& prize = wheelItems[static_cast<std::size_t>(slice)];
        if (engine::Transform* icons = object->transform().find("icons"))
            for (engine::Transform* icon : icons->children()) {
                // An icon without a UIWheelItem matches no prize and is hidden.
                const auto* kind = icon->gameObject().getComponent<UIWheelItem>();
                const bool shown = kind && kind->item == prize.item;
                icon->gameObject().setActive(shown);
                if (shown && prize.item == WheelItemType::Car)
                    for (const CarSprite& car : carIcons)
                        if (car.type == nextCarToWin)
                            if (auto* renderer = icon->gameObject().getComponent<engine::render::SpriteRenderer>())
                                renderer->sprite = car.icon;
            }
        // A freeze shows a translated word in place of its quantity.
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*object, "text"),
                          prize.item == WheelItemType::FuelFreeze ? SharedUI::Translate("freeze")
                                                                  : SharedUI::FormatTextNumber(prize.quantity));
    }
}

// Rolls a level, then a slice within it, and returns the slice to stop at, or -1 when no slice
// exists. A near miss forces the rich level, then moves the goal to a slice beside the one picked.
int UIWheelPopup::ComputeReward() {
    // Gives 0.0 to 99.9 in steps of a tenth: 73456 % 1000 is 456, so the roll is 45.6.
    float levelRoll = static_cast<float>(random->Range(0, 100000) % 1000) / 10.0f;
    const int nearRoll = random->Range(0, 100000) % 1000;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const float nearWin = loader ? loader->GetNearMissPercentage() : 0;
    nearWinActive = false;
    // A near miss needs a roll that did not win the rich level by itself and a rich slice to stop
    // beside.
    if (nearWin > static_cast<float>(nearRoll) && levelRoll > richPerc && !wheelRichPrices.empty()) {
        nearWinActive = true;
        // Just below richPerc, so the comparison that follows picks the rich level.
        levelRoll = richPerc - 0.001f;
    }
    // The chances are stacked: with rich 5 and medium 25, a roll of 4.9 is rich, 20.0 is medium
    // and 30.0 is cheap. Cheap takes whatever remains, and cheapPerc is not read here.
    Level level = levelRoll < richPerc ? Level::rich : levelRoll < richPerc + mediumPerc ? Level::medium : Level::cheap;
    // A level without slices gives way to the next richer or poorer one that has some.
    for (Level fallback : {level, Level::cheap, Level::medium, Level::rich})
        if (!LevelList(fallback).empty()) {
            level = fallback;
            break;
        }
    const std::vector<int>& list = LevelList(level);
    if (list.empty()) return -1;  // no wheel drawn
    // This is a place in the level's list, not a slice number. It is rolled again while it equals
    // the last one, but only if the list has a second entry, as the loop could not end otherwise.
    int position = random->Range(0, 10000) % static_cast<int>(list.size());
    while (position == lastSliceIndex && list.size() > 1) position = random->Range(0, 10000) % static_cast<int>(list.size());
    lastSliceIndex = position;
    int goal = list[static_cast<std::size_t>(position)];
    if (nearWinActive) {
        nearWinDirection = random->Range(0, 100000) % 100 <= 50 ? -1 : 1;
        // Adding kSlices first keeps the remainder from going negative: slice 0 moved by -1 gives
        // (0 - 1 + 8) % 8 = 7, and slice 7 moved by 1 wraps to 0.
        goal = (goal + nearWinDirection + kSlices) % kSlices;
    }
    goalSlice = static_cast<float>(goal);
    return goal;
}

void UIWheelPopup::GetYourReward(const WheelItem& priceType) {
    PlayPrizeSound(priceType.item);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (priceType.item == WheelItemType::Car) {
        if (!carAvailableForReward.empty()) {
            // The car must be paid and recorded as last won before CheckForAvailableCars runs,
            // because that draws nextCarToWin anew.
            wheel_spin::Pay({priceType, nextCarToWin});
            UIGaragePage::lastWonCarId = nextCarToWin;
            profile.SaveCars();
            CheckForAvailableCars();
        }
    } else {
        wheel_spin::Pay({priceType, CarId::None});
        if (priceType.item == WheelItemType::ExtraSpin) UpdateInterface();
    }
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

void UIWheelPopup::PlayPrizeSound(WheelItemType kind) {
    DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance();
    if (!sounds) return;
    switch (kind) {
        case WheelItemType::Coin:
        case WheelItemType::Diamond: sounds->WheelCoinOrDiamonds(); break;
        case WheelItemType::ExtraSpin: sounds->WheelExtraSpin(); break;
        case WheelItemType::Car:
        case WheelItemType::Fuel:
        case WheelItemType::FuelFreeze: sounds->WheelCarOrFuel(); break;
    }
}

// Draws the next car after a win. When none is left, the first car slice gets another prize from
// richPrices, and the level lists are adjusted to match.
void UIWheelPopup::CheckForAvailableCars() {
    SetupAvailableWheelCars();
    if (carAvailableForReward.empty()) {
        const auto car = std::find_if(wheelItems.begin(), wheelItems.end(),
                                      [](const WheelItem& prize) { return prize.item == WheelItemType::Car; });
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(richPrices.size()); ++i)
            if (richPrices[static_cast<std::size_t>(i)].item != WheelItemType::Car) candidates.push_back(i);
        if (car != wheelItems.end() && !candidates.empty()) {
            // Items are kept in slice order, so the distance from the start is the slice number.
            const int slice = static_cast<int>(car - wheelItems.begin());
            // The slice leaves its old level's list before the prize is overwritten, since the new
            // prize may carry another level.
            auto& from = LevelList(car->level);
            from.erase(std::remove(from.begin(), from.end(), slice), from.end());
            *car = richPrices[static_cast<std::size_t>(
                candidates[static_cast<std::size_t>(random->Range(0, static_cast<int>(candidates.size())))])];
            auto& into = LevelList(car->level);
            // Inserts at the sorted place: slice 4 going into 1, 6 gives 1, 4, 6.
            into.insert(std::upper_bound(into.begin(), into.end(), slice), slice);
        }
    }
    // Runs even when no slice was replaced; the redraw is needed because nextCarToWin may have
    // changed and the car icon shows it.
    SaveWheelConfiguration();
    RefreshWheelGraphic();
}
