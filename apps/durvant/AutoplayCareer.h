#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

struct AutoplayRun;

// The profile as the player sees it after a run.
struct CareerStanding {
    int level = 0, experience = 0, coins = 0, diamonds = 0, fuel = 0;
    int experienceInAll = 0;  // the experience of the levels passed and of this one
    int cars = 0, upgrades = 0;  // road cars owned, upgrade steps of all road cars
    // "level=... experience=... coins=... diamonds=... fuel=... cars=... upgrades=..."
    std::string Describe() const;
};

// What the self-player's career came to over its runs: the coins and diamonds earned and spent
// (watched frame by frame), the purchases made on the pages, the waits for fuel, the popups shown
// and the first run at which each location and special vehicle was unlocked; its balancing
// summary closes a career.
class AutoplayCareer {
public:
    // Looks at the profile and the front popup, every frame, `gameSeconds` into the career.
    void Watch(double gameSeconds);
    CareerStanding Standing() const;
    // The unlocks the run (counted from 1) brought.
    void NoteRunEnd(int run);

    // A purchase made: counted, and its line printed ("purchase: kind=... " and the standing).
    void CountPurchase(const char* kind);
    void CountFuelWait() { ++fuelWaits_; }
    void CountFuelRefused() { ++fuelRefused_; }
    void CountDailyBonus() { ++dailyBonuses_; }
    // A save-me offered at `price` coins (else diamonds), the free video shown or not.
    void CountSaveMeOffer(int price, bool coins, bool video);
    void CountSaveMeTaken(bool video);
    // The cheapest upgrade of the car in the garage before run `run`, with the coins held then.
    void NoteCheapestUpgrade(int run, int price, float coins);

    double CoinsSpent() const { return coinsSpent_; }
    int Upgrades() const { return upgrades_; }
    int Spins() const { return spins_; }
    int PopupsShown() const;
    const std::map<std::string, int>& Popups() const { return popups_; }

    // The balancing summary of the runs played, lines starting with "balance:", "unlocked:" and
    // "popups:".
    std::string Summary(const std::vector<AutoplayRun>& runs) const;
    // The career's report over `minutes` of game time, lines starting with "report:" (AutoplayReport.cpp).
    std::string Report(const std::vector<AutoplayRun>& runs, double minutes) const;

private:
    void WatchCurrency(float now, float& last, double& earned, double& spent);

    bool watching_ = false;
    float lastCoins_ = 0, lastDiamonds_ = 0;
    double coinsEarned_ = 0, coinsSpent_ = 0, diamondsEarned_ = 0, diamondsSpent_ = 0;
    int firstLevel_ = 0, lastLevel_ = 0;
    int upgrades_ = 0, boosters_ = 0, spins_ = 0, fuelWaits_ = 0, fuelRefused_ = 0, dailyBonuses_ = 0;
    std::string frontPopup_;
    std::map<std::string, int> popups_;
    std::array<int, 4> locationUnlockedAt_{};  // pages' order of locations; 0: not yet
    std::vector<std::pair<std::string, int>> vehicleUnlockedAt_;
    std::vector<double> levelUpSeconds_;  // game time of each level-up
    struct SaveMeOffer {
        int price = 0;
        bool coins = true, video = false;
    };
    std::vector<SaveMeOffer> saveMeOffers_;
    int saveMesTaken_ = 0, videoSaveMesTaken_ = 0;
    int firstUpgradePrice_ = 0, lastUpgradePrice_ = 0, firstAffordableRun_ = 0;
};
