/*
 * Gives each kind of game event a fixed name and a list of text parameters, and passes them to the
 * Flurry binding, whose result goes straight back to the caller. Numbers become text here first.
 * Most events stand alone, but "pageTimed" and "play" are opened as timed events and closed by a
 * separate call using the same name. The component that wakes registers itself as the shared
 * instance and withdraws when destroyed.
 */
#include "core/analytics/DurvantLogger.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "core/Asserts.h"

namespace Flurry = QRT::Flurry::FlurryBinding;
using Params = Flurry::EventParams;

namespace {

// Parameter values are text, so counts go out as plain decimal digits with no grouping.
std::string Text(int value) { return std::to_string(value); }

// Two decimals, "." whatever the locale, so every device reports the same form.
std::string TwoDecimals(float value) {
    // With std::fixed the precision counts decimals, not significant digits: 7.5 gives "7.50" and
    // 1234.5 gives "1234.50", never an exponent.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(2) << value;
    return out.str();
}

}  // namespace

void DurvantLogger::awake() {
    // Checked before the assignment, since afterwards the slot is filled in any case.
    QRT::Core::Asserts::Assert(!instance_, "a second DurvantLogger woke");
    instance_ = this;
}

void DurvantLogger::onDestroy() {
    QRT::Core::Asserts::Assert(instance_ == this, "a DurvantLogger that is not the instance was destroyed");
    // Clears only its own registration, so the end of another logger does not take away the
    // current one.
    if (instance_ == this) instance_ = nullptr;
}

DurvantLogger::NativeCallResult DurvantLogger::LogBuy(const std::string& category, const std::string& id, int owned,
                                                      int nuggets, int rank) {
    // The nugget count is sent as "nggts", as in LogInAppPurchase, while LogPlayData sends
    // "nuggets". Whoever reads the events needs both keys, and renaming one splits its data from
    // what was reported before.
    return Flurry::logEvent(
        "itemBuy", Params{{"category", category}, {"id", id}, {"owned", Text(owned)}, {"nggts", Text(nuggets)},
                          {"rank", Text(rank)}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogInAppPurchase(const std::string& id, int nuggets, int rank) {
    return Flurry::logEvent("inAppPurchase", Params{{"id", id}, {"nggts", Text(nuggets)}, {"rank", Text(rank)}});
}

// A plain event with no duration. It has its own name, so page views sent this way stay apart from
// the timed ones.
DurvantLogger::NativeCallResult DurvantLogger::LogPage(const std::string& screenId) {
    return Flurry::logEvent("page", Params{{"id", screenId}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogPageTimed(const std::string& screenId) {
    // The final true marks the event as timed: it stays open until EndPageTimed ends it.
    return Flurry::logEvent("pageTimed", Params{{"id", screenId}}, true);
}

// The name must equal the one in LogPageTimed, as it is all that identifies the event to end. The
// screen id is not sent again.
DurvantLogger::NativeCallResult DurvantLogger::EndPageTimed() { return Flurry::endTimedEvent("pageTimed"); }

DurvantLogger::NativeCallResult DurvantLogger::LogClick(const std::string& id) {
    return Flurry::logEvent("click", Params{{"id", id}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogMissionDone(const std::string& id, int totalMissions) {
    // "totalMissions" is also a key of the "play" event, where it carries totalMissionsDone.
    return Flurry::logEvent("missionDone", Params{{"id", id}, {"totalMissions", Text(totalMissions)}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogNewRank(int rank, int bestRank) {
    return Flurry::logEvent("newRank", Params{{"rank", Text(rank)}, {"bestRank", Text(bestRank)}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogGemTaken(const std::string& gemType) {
    // Gems, environment changes and deaths all use the key "type"; only the event name tells what
    // kind of value it holds.
    return Flurry::logEvent("gemTaken", Params{{"type", gemType}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogEnvironmentChange(const std::string& envType) {
    return Flurry::logEvent("envChange", Params{{"type", envType}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogDie(const std::string& obstacleType) {
    return Flurry::logEvent("died", Params{{"type", obstacleType}});
}

// There is nothing to add to the name, so this takes the overload that sends no parameter map.
DurvantLogger::NativeCallResult DurvantLogger::LogGiftSent() { return Flurry::logEvent("giftSent"); }

DurvantLogger::NativeCallResult DurvantLogger::LogPlay(const std::string& charaId, int rank, int totalPlays,
                                                       int totalMissionsDone, int totalMeters, int nuggetsEarned,
                                                       int bestMeters) {
    // Opens the timed event of a run, so the parameters are the values known when it is called.
    // Some keys differ from the argument names: nuggetsEarned goes out as "totalNuggetsEarned".
    return Flurry::logEvent("play",
                            Params{{"characterId", charaId},
                                   {"rank", Text(rank)},
                                   {"totalPlays", Text(totalPlays)},
                                   {"totalMissions", Text(totalMissionsDone)},
                                   {"totalMeters", Text(totalMeters)},
                                   {"totalNuggetsEarned", Text(nuggetsEarned)},
                                   {"bestMeters", Text(bestMeters)}},
                            true);
}

// Ends the event opened by LogPlay and carries no results; figures about the run go out separately
// through the LogPlayData calls.
DurvantLogger::NativeCallResult DurvantLogger::EndPlay() { return Flurry::endTimedEvent("play"); }

DurvantLogger::NativeCallResult DurvantLogger::LogPlayData(int meters, int nuggets, int nuggetsEarnedPlay,
                                                           int nuggetsEarned, int rank, float velocity, int bestMeters,
                                                           int numJumps, int numCrouches, int numTrackChanged) {
    // The velocity is the one fractional value and keeps two decimals; the rest are whole numbers.
    return Flurry::logEvent("playData", Params{{"meters", Text(meters)},
                                               {"nuggets", Text(nuggets)},
                                               {"nuggetsEarnedPlay", Text(nuggetsEarnedPlay)},
                                               {"nuggetsEarned", Text(nuggetsEarned)},
                                               {"rank", Text(rank)},
                                               {"velocity", TwoDecimals(velocity)},
                                               {"bestMeters", Text(bestMeters)},
                                               {"numJumps", Text(numJumps)},
                                               {"numCrouches", Text(numCrouches)},
                                               {"numTrackChanged", Text(numTrackChanged)}});
}

// The tilt counts come right before left, the reverse of the position counts. All arguments are
// ints, so a swapped pair compiles and is reported under the wrong key.
DurvantLogger::NativeCallResult DurvantLogger::LogPlayDataMeters(int totalMeters, int totalMetersOnLeft,
                                                                 int totalMetersOnCenter, int totalMetersOnRight,
                                                                 int totalMetersTiltRight, int totalMetersTiltLeft) {
    return Flurry::logEvent("playDataMeters", Params{{"totalMeters", Text(totalMeters)},
                                                     {"totalMetersOnLeft", Text(totalMetersOnLeft)},
                                                     {"totalMetersOnCenter", Text(totalMetersOnCenter)},
                                                     {"totalMetersOnRight", Text(totalMetersOnRight)},
                                                     {"totalMetersTiltRight", Text(totalMetersTiltRight)},
                                                     {"totalMetersTiltLeft", Text(totalMetersTiltLeft)}});
}

DurvantLogger::NativeCallResult DurvantLogger::LogPlayDataObstacles(int obstaclesUpperDone, int obstaclesLowerDone,
                                                                    int obstaclesRightDone, int obstaclesLeftDone) {
    // The keys are shortened to the side alone: obstaclesUpperDone is sent as "upper". Here too
    // right comes before left.
    return Flurry::logEvent("playDataObstacles", Params{{"upper", Text(obstaclesUpperDone)},
                                                        {"lower", Text(obstaclesLowerDone)},
                                                        {"right", Text(obstaclesRightDone)},
                                                        {"left", Text(obstaclesLeftDone)}});
}
