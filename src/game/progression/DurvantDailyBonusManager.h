#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTimeManager.h"
#include "core/Manager.h"
#include "data/EconomyRecords.h"
#include "data/identifiers/RunIdentifiers.h"
#include "core/MersenneRandomGenerator.h"
#include "platform/engine/Ref.h"

class DurvantGameplay;

// The five-day streak of coming back: each session begin checks whether a new day has come (24 h
// or more after the session begin in which the last day counted; 48 h or more breaks a running
// streak), raises the stored flags that ask the UI root for the daily bonus popup or the
// lost-streak popup, and keeps the booster and the car that the next booster and car days give.
// The popup asks for the reward; a counted day pays once, stored at once.
class DurvantDailyBonusManager : public Manager<DurvantDailyBonusManager> {
public:
    using Base = Manager<DurvantDailyBonusManager>;
    using DailyBonus = ::DailyBonus;
    using DailyBonusData = ::DailyBonusData;

    static void describe(auto& c) {
        c.message("SetupDailyBonus", &DurvantDailyBonusManager::SetupDailyBonus);
        c.message("OnDailyBonusSessionBegin", &DurvantDailyBonusManager::OnDailyBonusSessionBegin);
    }

    static constexpr int MaxDailyBonusDays = 5;
    static constexpr std::string_view kFirstTimeKey = "ftek";
    static constexpr std::string_view kCounterKey = "dck";
    static constexpr std::string_view kLostCounterKey = "pdck";
    static constexpr std::string_view kLastDayKey = "ldk";
    static constexpr std::string_view kLastDayValidKey = "ldvk";
    static constexpr std::string_view kShowDailyKey = "sdbk";
    static constexpr std::string_view kDaysInARowKey = "dark";
    static constexpr std::string_view kShowSequenceKey = "ssk";
    static constexpr std::string_view kFirstTimeMissionKey = "ft_mpop";
    static constexpr std::string_view kNextBoosterKey = "nextBoosterToWin";
    static constexpr std::string_view kNextCarKey = "nextCarToWin";
    static constexpr std::string_view kDayPaidKey = "dbpk";  // 1 once the last counted day was paid

    // A flag kept in the enciphered prefs: true only when the stored value is exactly 1.
    class StoredFlag {
    public:
        explicit constexpr StoredFlag(std::string_view key) : key_(key) {}
        operator bool() const;
        StoredFlag& operator=(bool value);

    private:
        std::string_view key_;
    };

    static DurvantDailyBonusManager* Instance() { return Get(); }

    BoosterType CurrentRewardBooster() const { return nextBoosterToWin; }
    CarId CurrentRewardCar() const { return nextCarToWin; }
    const DailyBonusData& RewardGained() const { return rewardItem; }
    int DaysRemaining() const;
    int DaysPassed() const { return MaxDailyBonusDays - DaysRemaining(); }
    int DaysInARow() const;
    int DailyBonusDaysCounter() const { return dailyBonusDaysCounter; }
    const std::vector<DailyBonusData>& BonusList() const { return bonusList; }

    // The daily check; forced, it also asks for the popup while the counted day is unpaid.
    void SetupDailyBonus(bool forceDailyBonus);
    void OnDailyBonusSessionBegin() { SetupDailyBonus(false); }
    void Initialize();
    void SetupAvailableDailyBonusCars();
    // The reward of a 1-based day; the last configured day past the list's end.
    const DailyBonusData& GetDailyBonusReward(int popupDayCounter) const;
    // Pays the reward of the 0-based day (negative: the last configured day), or the mystery
    // reward given, and stores the profile. Pays once per counted day: false when nothing was due.
    bool AssignDailyBonusReward(int daysInaRow, const DailyBonusData* misteryReward = nullptr);
    void RestoreDailyBonusStreak();
    int GetDailyBonusNotificationTime() const { return 24 * 60 * 60; }
    // True while a counted day waits for its reward.
    bool IsDayUnpaid() const;
#ifndef NDEBUG
    // A cheat for trying the popup: that day of the streak, unpaid, and the popup opens.
    void TestDailyBonus(int _dailyBonusDaysCounter);
#endif

    void awake() override;
    void onDestroy() override;

    bool ForceActiveMissionsUpdate = false;  // a new day after an earlier one: the missions refresh
    bool NewsBadgdesActive = false;          // the missions panel shows its "new" badges
    StoredFlag ShowFirstTimeMissionPopup{kFirstTimeMissionKey};
    StoredFlag DailyPopupHasToShow{kShowDailyKey};
    StoredFlag DailyBonusSequencePopupHasToShow{kShowSequenceKey};
    std::string streakType = "none";  // written by the lost-streak popup
    int streakDays = 0;
    std::unique_ptr<QRT::Core::RandomGenerator> random = std::make_unique<QRT::Core::MersenneRandomGenerator>();

private:
    // Grants one reward in memory; a car day without a car falls back to the last day once.
    void Grant(const DailyBonusData& reward, bool fallenBack);
    void GrantBooster();
    bool GrantCar();
    bool CheckDay(UtcDateTime sessionBegin, bool sessionBeginValid);
    void CountDay(int counter, int daysPassed);
    DurvantGameplay* Gameplay();

    std::vector<DailyBonusData> bonusList;
    bool initialized = false;
    DailyBonusData rewardItem;
    int dailyBonusDaysCounter = -1;
    engine::Ref<DurvantGameplay> gameplayManager;
    std::vector<CarId> carAvailableForReward;
    BoosterType nextBoosterToWin = BoosterType::Turbo;
    CarId nextCarToWin = CarId::None;
};
