/*
 * Counts one streak day per check that finds a new day, and pays for that day when asked.
 * SetupDailyBonus drives it, at wake and on session begin: CheckDay decides from the dates,
 * CountDay moves the counter and clears the paid mark, and AssignDailyBonusReward later grants the
 * reward and sets the mark. The streak lives in the prefs, so it outlasts the process; the reward
 * list and the next booster and car are held in memory and filled once by Initialize. Prefs writes
 * wait for a Save, which lets each step store its values together.
 */
#include "game/progression/DurvantDailyBonusManager.h"

#include "data/DurvantDataLoader.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

using Prefs = EncryptedPlayerPrefs;

namespace {

constexpr int kLocations = 4;
// Zero-based, so position 2 is the third entry of a location's list.
constexpr int kDailyCarPosition = 2;  // a location's third car may be a daily prize
// The boosters a booster day may give; the packs never.
constexpr int kDrawnBoosters = 6;

}  // namespace

DurvantDailyBonusManager::StoredFlag::operator bool() const { return Prefs::GetInt(key_, 0) == 1; }

// Writes the pref without flushing it; the flag reaches storage with the caller's next Save.
DurvantDailyBonusManager::StoredFlag& DurvantDailyBonusManager::StoredFlag::operator=(bool value) {
    Prefs::SetInt(key_, value ? 1 : 0);
    return *this;
}

void DurvantDailyBonusManager::awake() {
    Base::awake();
    SetupDailyBonus(false);
    // The target is found by the message name, so this string must match the one registered in
    // describe() and the one removed in onDestroy.
    if (DurvantSessionsManager* sessions = DurvantSessionsManager::Instance())
        sessions->onSessionBegin.AddTarget(&gameObject(), "OnDailyBonusSessionBegin");
}

void DurvantDailyBonusManager::onDestroy() {
    if (DurvantSessionsManager* sessions = DurvantSessionsManager::Instance())
        sessions->onSessionBegin.RemoveTarget(&gameObject(), "OnDailyBonusSessionBegin");
    Base::onDestroy();
}

// Reads the streak length stored when a streak was lost, with the running counter as the default.
// A stored 4 leaves 5 - 4 = 1 day remaining, and DaysPassed turns that back into 4.
int DurvantDailyBonusManager::DaysRemaining() const {
    return MaxDailyBonusDays - Prefs::GetIntInRange(kLostCounterKey, dailyBonusDaysCounter, 0, MaxDailyBonusDays);
}

int DurvantDailyBonusManager::DaysInARow() const { return Prefs::GetIntInRange(kDaysInARowKey, 0, 0, EncryptedPlayerPrefs::kMostStoredCount); }

// A store without the paid mark (written before it existed) owes the day its calendar is due for.
bool DurvantDailyBonusManager::IsDayUnpaid() const {
    return Prefs::GetInt(kDayPaidKey, Prefs::GetInt(kShowDailyKey, 0) == 1 ? 0 : 1) == 0;
}

// Finds the gameplay component by its object's tag when none is held, then keeps it. Returns null
// while no such object exists, so callers must check.
DurvantGameplay* DurvantDailyBonusManager::Gameplay() {
    if (!gameplayManager)
        if (engine::GameObject* object = engine::findWithTag("GameplayManagers"))
            gameplayManager = object->getComponent<DurvantGameplay>();
    return gameplayManager.get();
}

void DurvantDailyBonusManager::Initialize() {
    initialized = true;
    bonusList.clear();
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance())
        for (int id = 0; id < loader->GetActiveDailyBonusesNumber(); ++id) bonusList.push_back(loader->GetBonusDataById(id));
    if (bonusList.size() != static_cast<std::size_t>(MaxDailyBonusDays))
        engine::logWarning("Daily bonus: ", bonusList.size(), " days configured for a streak of ", MaxDailyBonusDays,
                           "; the days past the last one give the last one's reward");

    // The drawn booster is stored, so a relaunch shows the same one until GrantBooster clears the
    // key. An empty, unknown or out-of-range name (index 6 or more) leads to a new draw.
    const std::string booster = Prefs::GetString(kNextBoosterKey);
    const std::optional<BoosterType> stored = enumFromName<BoosterType>(booster);
    if (booster.empty() || !stored || static_cast<int>(*stored) >= kDrawnBoosters) {
        nextBoosterToWin = static_cast<BoosterType>(random->Range(0, kDrawnBoosters));
        Prefs::SetString(kNextBoosterKey, enumName(nextBoosterToWin));
    } else {
        nextBoosterToWin = *stored;
    }

    const std::string car = Prefs::GetString(kNextCarKey);
    // The list must be rebuilt before the stored name is checked, because a stored car counts only
    // while it is still on offer.
    SetupAvailableDailyBonusCars();
    const CarId first = carAvailableForReward.empty() ? CarId::None : carAvailableForReward.front();
    const std::optional<CarId> storedCar = carIdFromName(car);
    if (car.empty()) {
        nextCarToWin = first;
        Prefs::SetString(kNextCarKey, carIdName(nextCarToWin));
    } else if (storedCar && std::find(carAvailableForReward.begin(), carAvailableForReward.end(), *storedCar) !=
                                carAvailableForReward.end()) {
        nextCarToWin = *storedCar;
    } else {
        // Changes the choice in memory alone. The stored name stays, so a car that is absent now,
        // for instance because the gameplay object was not found, can be chosen again at a later
        // launch.
        nextCarToWin = first;
    }
}

// Gathers at most one car per unlocked location, in location order, so the front entry belongs to
// the lowest location with a prize left. Without the gameplay object the list ends up empty, which
// callers read as no car to give.
void DurvantDailyBonusManager::SetupAvailableDailyBonusCars() {
    carAvailableForReward.clear();
    DurvantGameplay* gameplay = Gameplay();
    if (!gameplay) return;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (int location = 0; location < kLocations; ++location) {
        if (profile.IsParkingLotLocked(location)) continue;
        const auto& cars = gameplay->GetCarsFromIndex(location);
        if (cars.size() <= kDailyCarPosition || !cars[kDailyCarPosition]) continue;
        const auto* car = cars[kDailyCarPosition]->getComponent<PlayerKinematics>();
        if (!car) continue;
        const PlayerPersistentData::PlayerData* record = profile.GetPlayerData(car->carId);
        // A car qualifies while its profile record still has it locked behind the daily bonus; one
        // without a record is passed over.
        if (record && record->lockedByDaily) carAvailableForReward.push_back(car->carId);
    }
}

void DurvantDailyBonusManager::SetupDailyBonus(bool forceDailyBonus) {
    streakType = "none";
    streakDays = 0;
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    if (!sessions) {
        engine::logWarning("Daily bonus: no sessions manager; no day counted");
        return;
    }
    const UtcDateTime sessionBegin = sessions->GetCurrentSessionBegin();
    const bool sessionBeginValid = sessions->IsCurrentSessionBeginValid();
    if (!initialized) Initialize();

    // No day is counted while the daily popup is in the stack, so the counter cannot move under a
    // popup that is showing it.
    const UIManager* ui = UIManager::Instance();
    const bool popupUp = ui && ui->IsPopupInStack("DailyBonusPopup");
    // The first unforced call finds the first-time mark unset, counts nothing and sets the mark
    // below; a later call can then count day one. A forced call does not wait for the mark.
    const bool checks = !popupUp && (Prefs::GetInt(kFirstTimeKey, 0) == 1 || forceDailyBonus);
    // A check that stops before a day (too early, or two unconfirmed dates) stores nothing.
    const bool stopped = checks && !CheckDay(sessionBegin, sessionBeginValid);
    // This flush also carries what CheckDay and CountDay have just written, so the date, the
    // counter and the unpaid mark are saved together.
    if (!stopped) {
        Prefs::SetInt(kFirstTimeKey, 1);
        Prefs::Save();
    }
    // Forced (the first social login), the popup comes only for a day still to be paid.
    if (forceDailyBonus && IsDayUnpaid()) {
        DailyPopupHasToShow = true;
        if (UIRoot* root = UIRoot::Instance()) root->ShowDailyBonusPopup();
    }
}

// Counts a new day when one has come; false when the check stops before (no day yet, or two
// unconfirmed dates under a running streak).
bool DurvantDailyBonusManager::CheckDay(UtcDateTime sessionBegin, bool sessionBeginValid) {
    int counter = Prefs::GetInt(kCounterKey, -1);
    // A finished streak starts over: a stored 5 becomes -1, which CountDay treats as no streak, so
    // the next day is day 1 and no lost-streak popup is asked for.
    if (counter > MaxDailyBonusDays - 1) counter = -1;
    const UtcDateTime lastDay = Prefs::GetUtcDate(kLastDayKey);
    const bool lastDayValid = Prefs::GetInt(kLastDayValidKey, 0) == 1;
    // The cast drops the fraction: 47 hours give 1 and continue the streak, 48 hours give 2 and
    // break it, 23 hours give 0. A session begin earlier than the last day gives zero or less and
    // stops at the next check.
    const auto daysPassed = std::chrono::duration_cast<std::chrono::days>(sessionBegin - lastDay).count();
    engine::logInfo("*** 1 - DAILY BONUS, last day played: ", FormatUtcDate(lastDay), ", days passed: ", daysPassed,
                    ", daysCounter: ", counter);
    if (daysPassed < 1) return false;
    // Two dates the trusted clock did not back never move a running streak.
    if (!lastDayValid && !sessionBeginValid && counter >= 0) return false;
    // With minDate as the last day there is no earlier day to follow, so missions and badges are
    // left alone.
    if (lastDay != minDate) {
        ForceActiveMissionsUpdate = true;
        NewsBadgdesActive = true;
        if (DurvantNotificationManager* notifications = DurvantNotificationManager::Instance())
            notifications->ResetGiftAndInviteDone(static_cast<int>(daysPassed));
    }
    CountDay(counter, static_cast<int>(daysPassed));
    Prefs::SetUtcDate(kLastDayKey, sessionBegin);
    Prefs::SetInt(kLastDayValidKey, sessionBeginValid ? 1 : 0);
    return true;
}

// Three cases: no streak starts at 1, exactly one day passed adds 1, and a longer gap restarts at
// 1 while keeping the old length. With a counter of 3, one day gives 4; three days store 4 as the
// lost streak and set the counter to 1.
void DurvantDailyBonusManager::CountDay(int counter, int daysPassed) {
    if (counter < 0) {
        counter = 1;
        DailyPopupHasToShow = true;
        Prefs::SetInt(kDaysInARowKey, 1);
    } else if (daysPassed == 1) {
        ++counter;
        DailyPopupHasToShow = true;
        Prefs::SetInt(kDaysInARowKey, counter);
    } else {
        // The lost-streak popup comes first and opens the daily popup itself.
        Prefs::SetInt(kLostCounterKey, counter + 1);
        counter = 1;
        Prefs::SetInt(kDaysInARowKey, 1);
        DailyBonusSequencePopupHasToShow = true;
    }
    dailyBonusDaysCounter = counter;
    Prefs::SetInt(kCounterKey, counter);
    // Makes the new day payable; AssignDailyBonusReward refuses until this mark is 0.
    Prefs::SetInt(kDayPaidKey, 0);
}

// Puts back the length CountDay saved, which already includes today: a streak lost at 3 was saved
// as 4 and resumes as day 4. The paid mark is not touched, so this does not make a paid day
// payable again.
void DurvantDailyBonusManager::RestoreDailyBonusStreak() {
    const int counter = Prefs::GetIntInRange(kLostCounterKey, 1, 0, MaxDailyBonusDays);
    dailyBonusDaysCounter = counter;
    Prefs::SetInt(kCounterKey, counter);
    Prefs::SetInt(kDaysInARowKey, counter);
    Prefs::Save();
}

// Day 3 reads index 2. With five days configured, day 6 gives index 5 and returns the last entry,
// and so does day 0 with index -1. The reference points into bonusList, which Initialize clears,
// so a caller that keeps the reward must copy it.
const DurvantDailyBonusManager::DailyBonusData& DurvantDailyBonusManager::GetDailyBonusReward(int popupDayCounter) const {
    static const DailyBonusData none{DailyBonus::Mistery, 0, {}};  // grants nothing
    if (bonusList.empty()) return none;
    const int index = popupDayCounter - 1;
    if (index < 0 || index >= static_cast<int>(bonusList.size())) return bonusList.back();
    return bonusList[static_cast<std::size_t>(index)];
}

bool DurvantDailyBonusManager::AssignDailyBonusReward(int daysInaRow, const DailyBonusData* misteryReward) {
    if (!initialized) Initialize();
    if (!IsDayUnpaid()) {
        engine::logInfo("Daily bonus: the day was paid already");
        return false;
    }
    if (bonusList.empty()) {
        engine::logError("Daily bonus: no days configured; nothing granted");
        return false;
    }
    // Turns the 0-based argument into a 1-based day: 0 becomes day 1. A negative value becomes the
    // list's size, which is the last configured day.
    const int day = daysInaRow < 0 ? static_cast<int>(bonusList.size()) : daysInaRow + 1;
    // Copied into the member because RewardGained reports it afterwards, and because Grant may
    // replace it with the fallback reward.
    rewardItem = misteryReward ? *misteryReward : GetDailyBonusReward(day);
    Prefs::SetInt(kDayPaidKey, 1);
    Grant(rewardItem, false);
    PlayerPersistentData::Instance().Save(true);  // the grant and its mark in one write
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    return true;
}

void DurvantDailyBonusManager::Grant(const DailyBonusData& reward, bool fallenBack) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    switch (reward.bonusType) {
        case DailyBonus::Coin: profile.SetCoins(profile.Coins() + static_cast<float>(reward.quantity)); break;
        case DailyBonus::Diamond: profile.SetDiamonds(profile.Diamonds() + reward.quantity); break;
        case DailyBonus::Fuel:
            // The variant without a flush is used so that the fuel is written by the Save at the
            // end of AssignDailyBonusReward, together with the paid mark.
            if (DurvantFuelManager* fuel = DurvantFuelManager::Instance()) fuel->AddFuelWithoutFlush(reward.quantity);
            break;
        case DailyBonus::ExtraSpin:
            profile.SetExtraSpin(profile.ExtraSpin() + reward.quantity);
            if (UIRoot* root = UIRoot::Instance()) root->SetCanSpinWheelButtonBounce(true);
            break;
        case DailyBonus::Boost: GrantBooster(); break;
        case DailyBonus::SpecialCar:
            if (!GrantCar()) {
                // The last day's reward instead, once: a last day that is a car day ends here.
                if (!fallenBack) {
                    // The reward parameter usually refers to rewardItem itself, so this assignment
                    // changes it too; nothing after this point may read it as the car day. The
                    // list has an entry here, since AssignDailyBonusReward returns early when it
                    // is empty.
                    rewardItem = bonusList.back();
                    Grant(rewardItem, true);
                } else {
                    engine::logWarning("Daily bonus: no car to give and the last day is a car day; nothing granted");
                }
            }
            // Sent whether a car was unlocked or the fallback was granted.
            if (const UIManager* ui = UIManager::Instance())
                if (UIPage* page = ui->ActivePage()) engine::send(page->gameObject(), "OnRefreshRentedCars");
            break;
        case DailyBonus::Mistery: break;  // a mystery day without a chosen reward
    }
}

// The day's booster, free and equipped for the next run; nothing more when it is equipped already.
void DurvantDailyBonusManager::GrantBooster() {
    engine::logInfo("Daily bonus: booster day, booster ", enumName(nextBoosterToWin));
    if (DurvantBooster::Booster* booster = DurvantBooster::Instance().GetBoosterById(nextBoosterToWin);
        booster && !booster->equipped) {
        booster->TryBuying(1, true, true);
        booster->TryEquipping();
    }
    // An empty name makes the next Initialize draw again. The member keeps its value, so
    // CurrentRewardBooster still names the booster just given.
    Prefs::SetString(kNextBoosterKey, "");
}

// Returns false when no car is on offer or the chosen one has no profile record; Grant then falls
// back to the last day. Both checks come before any change, so a failure leaves the profile and
// the stored choice untouched.
bool DurvantDailyBonusManager::GrantCar() {
    if (nextCarToWin == CarId::None) {  // the launch's choice came before the profile was read
        SetupAvailableDailyBonusCars();
        if (!carAvailableForReward.empty()) nextCarToWin = carAvailableForReward.front();
    }
    if (nextCarToWin == CarId::None) return false;
    PlayerPersistentData::PlayerData* record = PlayerPersistentData::Instance().GetPlayerData(nextCarToWin);
    if (!record) return false;
    record->UnlockCar();
    UIGaragePage::lastWonCarId = nextCarToWin;
    Prefs::SetString(kNextCarKey, "");
    return true;
}

#ifndef NDEBUG
// Sets the counter and the unpaid mark directly and leaves the last day's date alone, so the next
// session check continues from the forced counter.
void DurvantDailyBonusManager::TestDailyBonus(int _dailyBonusDaysCounter) {
    ForceActiveMissionsUpdate = true;
    NewsBadgdesActive = true;
    dailyBonusDaysCounter = _dailyBonusDaysCounter;
    Prefs::SetInt(kCounterKey, _dailyBonusDaysCounter);
    Prefs::SetInt(kDaysInARowKey, _dailyBonusDaysCounter);
    Prefs::SetInt(kDayPaidKey, 0);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OpenPopup("DailyBonusPopup");
}
#endif
