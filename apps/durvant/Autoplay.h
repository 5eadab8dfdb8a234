#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AutoplayBeginner.h"
#include "AutoplayCareer.h"

class DurvantTutorialManager;
class PlayerKinematics;

// What one self-played run came to.
struct AutoplayRun {
    std::string location;  // "eu", "ny", "us" or "as"
    int distance = 0;      // shown metres
    int score = 0;
    int coins = 0;
    int crashes = 0;
    int police = 0;       // police attacks seen
    int helicopters = 0;  // helicopter attacks seen
    int specials = 0;     // special vehicles driven
    int checkpoints = 0;  // gates passed
    int pooled = 0;       // objects in the pools when the run ended
    int tutorialPopups = 0;  // first-run tutorial popups answered
    bool tutorialFinished = false;  // its last popup answered and the race begun after it
    bool raceStarted = false, timeOut = false, saveMeShown = false, rewardPage = false, backOnStartPage = false;
    bool bounded = false;  // its race was run out at the self-player's limit
    int saveMesTaken = 0;
    double raceSeconds = 0;  // game time from the race's start to the run's end
    std::string pages;     // the UI manager's pages passed, joined by '>'
    std::string mission;   // the location's mission when the race began
    bool missionPassed = false;
    int coinsSpent = 0;    // on the pages and popups since the previous run
    CareerStanding before, after;  // the profile when the run began and once it was over
    std::string reason;    // why the run ended
};

// New: reacts late, misses lanes and crashes as a new player does, and takes a save-me offered
// as a free video. Good: keeps to free lanes and declines every save-me.
enum class AutoplaySkill { New, Good };

// How the self-player plays besides its seed, runs and locations.
struct AutoplaySettings {
    double minutes = 0;         // > 0: play on until this much game time has passed
    bool skipTutorial = false;  // play as a returning player who has done the tutorial
    double raceSeconds = 0;     // > 0: each race's countdown runs out after this much game time
    bool fastWaits = false;     // steps of a whole second while the garage waits for fuel
    bool pictures = false;      // a page or popup shown for the first time is drawn before it is left
    AutoplaySkill skill = AutoplaySkill::New;
};

// Plays the game as a player would, from the start page: spins the wheel while a spin is free,
// picks a location it can play, presses Play there, in the garage (after the upgrades and cars it
// can afford, cheapest first; waiting for fuel when the tank is empty) and in the booster shop
// (equipping a booster every few runs), keeps to a free lane with the arrow keys, takes the boost
// when it is offered, answers the save-me offer by its skill, continues from the reward page and starts
// again. Every other popup is answered by a fixed rule: rewards collected, offers declined. A new
// profile's first run is the tutorial, whose popups it answers with the tap each one waits for,
// unless it is told to play as a returning player who has done it; such a player also owns every
// location and a car in it. A race is run out after 20 minutes of game time. Call Step before
// every engine frame.
class Autoplay {
public:
    // Plays `runs` runs, cycling through `locations` (pages' order names); with `minutes` > 0 it
    // plays on until that much game time has passed instead.
    Autoplay(std::uint32_t seed, int runs, std::vector<std::string> locations, AutoplaySettings settings = {});

    // Moments worth a picture: the start page before the first run, each run under way, each
    // save-me offer and each reward page, once each, and every page and popup the first time it
    // shows (Screen, named by ScreenName); None in between.
    enum class Moment { None, StartPage, Race, SaveMe, Reward, Screen };

    void Step(double frameSeconds);
    // The game time the next frame should take: longer while nothing but a refill is awaited.
    double FrameSeconds() const;
    // The moment this frame shows, once drawn (after Step and the engine's frame).
    Moment TakeMoment() { return std::exchange(moment_, Moment::None); }
    const std::string& ScreenName() const { return screenName_; }
    const std::string& CurrentLocation() const { return current_.location; }
    bool Booted() const { return phase_ != Phase::Booting; }  // the start page has opened
    bool Finished() const { return finished_; }
    const std::vector<AutoplayRun>& Runs() const { return runs_; }
    double GameSeconds() const { return gameSeconds_; }
    const AutoplayCareer& Career() const { return career_; }

    // One line of a run: location, distance, score, coins, crashes, police, helicopters, special
    // vehicles, checkpoints and the reason it ended.
    static std::string Describe(const AutoplayRun& run);

private:
    enum class Phase { Booting, OnStartPage, Wheel, Loading, Garage, BoosterShop, Tutorial, Racing, SaveMe, Reward };

    void EnterPhase(Phase phase);
    void WaitForTheRace();
    // ---- The pages and popups between races (AutoplayMenus.cpp)
    bool AnswerPopup();
    void WheelStep();
    bool ExtraSpinToBuy() const;
    bool StepToACarWeCanDrive();
    void GarageStep();
    bool ShopInTheGarage();
    bool BuyTheCheapestUpgrade();
    bool WaitForFuel();
    void BoosterShopStep();
    void DriveACarOfOurOwn() const;
    std::string ChooseLocation() const;
    void NotePage();
    void WatchScreens();
    bool ScreenPictureDue() const;
    void RaceStep();
    void TutorialStep();
    void AnswerTutorialPopup(const DurvantTutorialManager& tutorial);
    void TapKey(bool right);
    void SaveMeStep();
    void NoteSaveMeOffer();
    bool WatchTheVideo();
    void RewardStep();
    void StartRun();
    void Race(PlayerKinematics& car);
    void Drive(PlayerKinematics& car);
    int ChooseLane(const PlayerKinematics& car);
    void TapToward(int lane, int current);
    void Observe();
    void EndRun(std::string reason);
    void SeedRoad();

    std::mt19937 random_;
    std::uint32_t seed_;
    int runsWanted_;
    std::vector<std::string> locations_;
    AutoplaySettings settings_;
    std::vector<AutoplayRun> runs_;
    AutoplayRun current_;
    Phase phase_ = Phase::Booting;
    int phaseFrames_ = 0;
    double gameSeconds_ = 0;
    double runSeconds_ = 0;
    double raceStartedAt_ = 0;  // runSeconds_ when the race began
    bool releaseKeys_ = false;
    int tapCooldown_ = 0;
    bool badGuy_ = false, helicopter_ = false, special_ = false, tutorialPopup_ = false;
    bool nextFreeDriveTapRight_ = false;
    bool garagePlayed_ = false, shopPlayed_ = false;  // this run's Play presses
    bool wheelVisited_ = false;   // on the start page before this run
    bool extraSpinBought_ = false;  // the career's one bought spin
    bool fuelRefused_ = false;    // this garage visit's Play at an empty tank
    bool waitingForFuel_ = false;
    double waitStartedAt_ = 0;    // gameSeconds_ when the wait for fuel began
    bool shopDone_ = false;       // this garage visit's upgrades
    bool replayGarage_ = false;   // Play offered a car, which was bought: Play again
    int popupFrames_ = 0;         // the front popup's frames so far
    std::string answeredPopup_;   // the popup those frames count for
    int missionsPassedAtRace_ = 0;
    double coinsSpentAtStart_ = 0;
    std::string lastPage_;
    AutoplayCareer career_;
    AutoplayBeginner beginner_;
    bool videoPressed_ = false;  // this save-me offer's video asked for
    bool finished_ = false;
    Moment moment_ = Moment::None;
    std::set<std::string> pictured_;  // pages and popups drawn once
    std::string screenShown_, screenName_;
    int screenFrames_ = 0;
};
