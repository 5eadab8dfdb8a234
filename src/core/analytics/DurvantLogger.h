/*
 * Declares the component through which game code reports analytics events. Callers reach it
 * through Instance(), which awake fills and onDestroy empties, and then call one operation per
 * event. Two pairs of operations open and close a timed event, so their order matters:
 * LogPageTimed before EndPageTimed, and LogPlay before EndPlay.
 */
#pragma once

#include <string>

#include "core/analytics/FlurryBinding.h"
#include "platform/engine/Engine.h"

// Turns game events into named analytics events with text parameters and sends each at once.
// Every operation returns the analytics agent's error, if any.
class DurvantLogger : public engine::Component {
public:
    using NativeCallResult = QRT::Flurry::FlurryBinding::NativeCallResult;

    // Binds message names to handlers. The strings are what senders use, so renaming a method here
    // leaves the message name as it was.
    static void describe(engine::ClassInfo<DurvantLogger>& c) {
        c.message("OnStartGame", &DurvantLogger::OnStartGame);
        c.message("OnGameover", &DurvantLogger::OnGameover);
    }

    // Null until a logger has woken and again after it is destroyed, so check it before use.
    static DurvantLogger* Instance() { return instance_.get(); }

    void awake() override;
    void onDestroy() override;

    // The three counts are neighbouring ints, so the compiler does not notice when two are
    // swapped.
    NativeCallResult LogBuy(const std::string& category, const std::string& id, int owned, int nuggets, int rank);
    NativeCallResult LogInAppPurchase(const std::string& id, int nuggets, int rank);
    NativeCallResult LogPage(const std::string& screenId);
    NativeCallResult LogPageTimed(const std::string& screenId);
    NativeCallResult EndPageTimed();
    NativeCallResult LogClick(const std::string& id);
    NativeCallResult LogMissionDone(const std::string& id, int totalMissions);
    NativeCallResult LogNewRank(int rank, int bestRank);
    NativeCallResult LogGemTaken(const std::string& gemType);
    NativeCallResult LogEnvironmentChange(const std::string& envType);
    NativeCallResult LogDie(const std::string& obstacleType);
    NativeCallResult LogGiftSent();
    NativeCallResult LogPlay(const std::string& charaId, int rank, int totalPlays, int totalMissionsDone,
                             int totalMeters, int nuggetsEarned, int bestMeters);
    NativeCallResult EndPlay();
    // Ten arguments, nearly all ints: check a call against this order, as a misplaced value only
    // shows up in the reports.
    NativeCallResult LogPlayData(int meters, int nuggets, int nuggetsEarnedPlay, int nuggetsEarned, int rank,
                                 float velocity, int bestMeters, int numJumps, int numCrouches, int numTrackChanged);
    NativeCallResult LogPlayDataMeters(int totalMeters, int totalMetersOnLeft, int totalMetersOnCenter,
                                       int totalMetersOnRight, int totalMetersTiltRight, int totalMetersTiltLeft);
    NativeCallResult LogPlayDataObstacles(int obstaclesUpperDone, int obstaclesLowerDone, int obstaclesRightDone,
                                          int obstaclesLeftDone);

private:
    // The run messages need an answer but nothing to do.
    void OnStartGame() {}
    void OnGameover() {}

    static inline engine::Ref<DurvantLogger> instance_;
};
