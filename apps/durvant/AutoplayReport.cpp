// The first-hour report of a self-played career: how fast the levels, the coins, the unlocks,
// the fuel, the missions and the save-mes came.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Autoplay.h"
#include "AutoplayCareer.h"
#include "data/DurvantDataLoader.h"

namespace {

// The first run, counted from 1, whose profile afterwards passed its predecessor's on `part`; 0: none.
template <typename Part>
int FirstRunGaining(const std::vector<AutoplayRun>& runs, Part part) {
    // The comparison is strict, so a run that leaves the value equal or lowers it is passed over.
    // With before/after pairs 2/2, 2/3 and 3/4 the answer is 2.
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (part(runs[i].after) > part(runs[i].before)) return static_cast<int>(i) + 1;
    return 0;
}

// An empty list gives "-", so that a key in the report never stands without a value; "1.5" and
// "3.0" give "1.5,3.0".
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text.append(text.empty() ? "" : ",").append(item);
    return text.empty() ? "-" : text;
}

// `format` must hold exactly one conversion for a double, since nothing checks it against the
// argument. Text longer than 31 characters is cut to fit the buffer.
std::string Number(double value, const char* format = "%.1f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Built from two sources: the snapshots and times in `runs`, and the tallies the career kept in
// its own members. `minutes` only feeds the total and the pace of the level-ups. An empty `runs`
// is allowed: each ratio guards its divisor.
std::string AutoplayCareer::Report(const std::vector<AutoplayRun>& runs, double minutes) const {
    const std::size_t played = runs.size();
    std::string text;
    auto line = [&text](const char* prefix, const std::string& fields) { text.append(prefix).append(fields).append("\n"); };

    const int levelUps = lastLevel_ - firstLevel_;
    std::vector<std::string> levelUpMinutes;
    for (const double seconds : levelUpSeconds_) levelUpMinutes.push_back(Number(seconds / 60));
    int fuelOutRun = 0;
    // Only the first run that ended with no fuel is kept; 0 means that none did.
    for (std::size_t i = 0; i < played; ++i)
        if (fuelOutRun == 0 && runs[i].after.fuel <= 0) fuelOutRun = static_cast<int>(i) + 1;
    // With no level gained there is no pace to give, hence "-" in place of a division by zero.
    // Going from level 1 to 5 in 60 minutes gives 15.0.
    line("report: ", "minutes=" + Number(minutes) + " runs=" + std::to_string(played) + " level_start=" +
                         std::to_string(firstLevel_) + " level_end=" + std::to_string(lastLevel_) + " level_ups=" +
                         std::to_string(levelUps) + " minutes_per_level_up=" +
                         (levelUps > 0 ? Number(minutes / levelUps) : std::string("-")) + " level_up_minutes=" +
                         Joined(levelUpMinutes));

    std::vector<std::string> raceMinutes;
    for (const AutoplayRun& run : runs) raceMinutes.push_back(Number(run.raceSeconds / 60));
    line("report_runs: ", "race_minutes=" + Joined(raceMinutes));

    // The cast keeps the fraction of the mean, and no runs give 0, which the next line turns into
    // "-".
    const double coinsPerRun = played ? coinsEarned_ / static_cast<double>(played) : 0;
    // The runs needed are reckoned from the first price, not the last: a price of 500 at 200 coins
    // per run gives 2.5.
    line("report_coins: ", "earned_per_run=" + Number(coinsPerRun, "%.0f") + " cheapest_upgrade_first=" +
                               std::to_string(firstUpgradePrice_) + " cheapest_upgrade_last=" +
                               std::to_string(lastUpgradePrice_) + " runs_per_cheapest_upgrade=" +
                               (coinsPerRun > 0 ? Number(firstUpgradePrice_ / coinsPerRun) : std::string("-")) +
                               " first_affordable_run=" + std::to_string(firstAffordableRun_));

    // In both containers 0 marks something not unlocked, so it must not win the minimum: 0, 7 and
    // 3 give 3. If all are 0, the field stays 0.
    int firstLocation = 0, firstVehicle = 0;
    for (const int run : locationUnlockedAt_)
        if (run > 0 && (firstLocation == 0 || run < firstLocation)) firstLocation = run;
    for (const auto& [name, run] : vehicleUnlockedAt_)
        if (run > 0 && (firstVehicle == 0 || run < firstVehicle)) firstVehicle = run;
    // Upgrades and cars are found by comparing profile snapshots, while the location and vehicle
    // come from the run numbers recorded at unlocking.
    line("report_firsts: ",
         "upgrade=" + std::to_string(FirstRunGaining(runs, [](const CareerStanding& s) { return s.upgrades; })) +
             " car=" + std::to_string(FirstRunGaining(runs, [](const CareerStanding& s) { return s.cars; })) +
             " location=" + std::to_string(firstLocation) + " special_vehicle=" + std::to_string(firstVehicle));

    // Looked up with find because this method is const and cannot insert a missing name; a popup
    // with no entry counts as 0.
    auto popups = [this](const char* name) {
        const auto found = popups_.find(name);
        return found == popups_.end() ? 0 : found->second;
    };
    line("report_fuel: ", "waits=" + std::to_string(fuelWaits_) + " refused=" + std::to_string(fuelRefused_) +
                              " gift_popups=" + std::to_string(popups("FuelGiftPopup")) + " refill_popups=" +
                              std::to_string(popups("FuelRefillPopup")) + " first_empty_run=" + std::to_string(fuelOutRun));

    // A passed mission's run earns the mission's experience in place of its distance's.
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the rate is 0.1 per metre, the same number that is handed to the lookup.
    const float perMetre = loader ? loader->GetMissionsRewardData("meters_multiplier", 0.1f) : 0.1f;
    int passed = 0, payingMore = 0;
    long long missionExperience = 0, distanceExperience = 0;
    for (const AutoplayRun& run : runs) {
        if (!run.missionPassed) continue;
        const int gained = run.after.experienceInAll - run.before.experienceInAll;
        // The cast drops the fraction: 1239 metres at 0.1 count as 123.
        const int distance = static_cast<int>(perMetre * static_cast<float>(run.distance));
        ++passed;
        missionExperience += gained;
        distanceExperience += distance;
        // A tie does not count as paying more.
        payingMore += gained > distance ? 1 : 0;
    }
    line("report_missions: ", "passed=" + std::to_string(passed) + " experience=" + std::to_string(missionExperience) +
                                  " distance_experience=" + std::to_string(distanceExperience) +
                                  " paying_more=" + std::to_string(payingMore));

    int videos = 0;
    std::vector<std::string> asked;
    for (const SaveMeOffer& offer : saveMeOffers_) {
        videos += offer.video ? 1 : 0;
        // Video offers show no price; the others carry "c" for coins or "d" otherwise, such as
        // "200c". Offers that were not taken are listed too.
        asked.push_back(offer.video ? "video" : std::to_string(offer.price) + (offer.coins ? "c" : "d"));
    }
    line("report_save_mes: ", "offered=" + std::to_string(saveMeOffers_.size()) + " video_offered=" +
                                  std::to_string(videos) + " taken=" + std::to_string(saveMesTaken_) +
                                  " taken_by_video=" + std::to_string(videoSaveMesTaken_) + " asked=" + Joined(asked));
    return text;
}
