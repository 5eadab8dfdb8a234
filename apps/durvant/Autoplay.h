#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
    std::string reason;  // why the run ended
};

// How the self-player plays besides its seed, runs and locations.
struct AutoplaySettings {
    double minutes = 0;         // > 0: play on until this much game time has passed
    bool skipTutorial = false;  // play as a returning player who has done the tutorial
    double raceSeconds = 0;     // > 0: each race's countdown runs out after this much game time
};

// Plays the game as a player would, from the start page: picks the location, presses Play there,
// in the garage (waiting for fuel when the tank is empty) and in the booster shop, keeps to a free lane with the arrow keys, takes the boost when it is offered, declines the save-me
// offer, continues from the reward page and starts again. A new profile's first run is the
// tutorial, whose popups it answers with the tap each one waits for, unless it is told to play
// as a returning player who has done it. Call Step before every engine frame.
class Autoplay {
public:
    // Plays `runs` runs, cycling through `locations` (pages' order names); with `minutes` > 0 it
    // plays on until that much game time has passed instead.
    Autoplay(std::uint32_t seed, int runs, std::vector<std::string> locations, AutoplaySettings settings = {});

    // Moments worth a picture: the start page before the first run, each run under way, each
    // save-me offer and each reward page, once each; None in between.
    enum class Moment { None, StartPage, Race, SaveMe, Reward };

    void Step(double frameSeconds);
    // The moment this frame shows, once drawn (after Step and the engine's frame).
    Moment TakeMoment() { return std::exchange(moment_, Moment::None); }
    const std::string& CurrentLocation() const { return current_.location; }
    bool Booted() const { return phase_ != Phase::Booting; }  // the start page has opened
    bool Finished() const { return finished_; }
    const std::vector<AutoplayRun>& Runs() const { return runs_; }
    double GameSeconds() const { return gameSeconds_; }

    // One line of a run: location, distance, score, coins, crashes, police, helicopters, special
    // vehicles, checkpoints and the reason it ended.
    static std::string Describe(const AutoplayRun& run);

private:
    enum class Phase { Booting, OnStartPage, Loading, Garage, BoosterShop, Tutorial, Racing, SaveMe, Reward };

    void EnterPhase(Phase phase);
    void WaitForTheRace();
    void GarageStep();
    void BoosterShopStep();
    void DriveACarOfOurOwn() const;
    void RaceStep();
    void TutorialStep();
    void AnswerTutorialPopup(const DurvantTutorialManager& tutorial);
    void TapKey(bool right);
    void SaveMeStep();
    void RewardStep();
    void StartRun();
    void Race(PlayerKinematics& car);
    void Drive(PlayerKinematics& car);
    int ChooseLane(const PlayerKinematics& car) const;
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
    bool finished_ = false;
    Moment moment_ = Moment::None;
};
