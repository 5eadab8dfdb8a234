/*
 * Adds events to a counter, stores the result and decides when the platform hears of it. The
 * constructor only builds the keys, so load() must run before the first Update, or the save there
 * overwrites stored progress with a count from zero. Reporting doesn't mark the achievement as
 * sent: the owner does that through SetSent, and the mark is stored only by the next save().
 */
#include "game/progression/Achievement.h"

#include "core/Asserts.h"
#include "data/EncryptedPlayerPrefs.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

using Prefs = EncryptedPlayerPrefs;

// Indexed by the enum's value, so the order must follow the enum. A name also becomes part of the
// stored keys when there is no platform id, so renaming one loses its saved progress.
constexpr std::array<std::string_view, static_cast<std::size_t>(AchievementType::COUNT)> kTypeNames = {
    "BUY_SPECIAL_VEHICLE", "MAX_OUT_SPECIAL_VEHICLE", "BUY_CAR",          "MAX_OUT_CAR",
    "ALL_SCENARIO_CARS",   "NEW_SCENARIO_UNLOCKED",   "SPIN_DIAMOND",     "MISSION_MEDIUM",
    "MISSION_HARD",        "LEVEL_VETERAN",           "FB_LOGIN",         "COME_BACK_MEDIUM",
    "COME_BACK_HARD",      "CHECKPOINT_EASY",         "CHECKPOINT_HARD",  "DESTROY_VEHICLE_EASY",
    "DESTROY_VEHICLE_MEDIUM", "USE_BOOST_EASY",       "USE_BOOST_HARD",   "METERS_MEDIUM",
    "METERS_HARD",         "COINS_MEDIUM",            "COINS_HARD"};

std::string_view typeName(AchievementType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view{};
}

}  // namespace

// Without a platform id, the type name BUY_CAR and num 2 give the id "BUY_CAR_2" and the done key
// "BUY_CAR_2_d". The keys are built from id, which works because id is declared before them.
Achievement::Achievement(int num, const std::string& platformId, AchievementType type, float levelToReach)
    : id(platformId.empty() ? std::string(typeName(type)) + "_" + std::to_string(num) : platformId),
      type(type),
      levelToReach(levelToReach),
      doneKey(id + "_d"),
      counterKey(id + "_c"),
      sentKey(id + "_s") {}

void Achievement::SetDone(bool value) {
    done = value;
    Prefs::SetInt(doneKey, done ? 1 : 0);
}

// A counter of 30 with a threshold of 40 gives 75. A threshold of 0 or less returns 0 after the
// assert, which avoids the division.
float Achievement::Perc() const {
    if (done) return 100.f;
    QRT::Core::Asserts::Assert(levelToReach > 0.f, "Invalid level to reach");
    if (levelToReach <= 0.f) return 0.f;
    return counter / levelToReach * 100.f;
}

// With a threshold of 40 and a counter of 38 during a run, an increase of 1 is saved but not
// reported, while an increase of 3 completes the achievement and reports 100 at once. Once done,
// further events no longer count; they only repeat the report until it is marked as sent.
void Achievement::Update(bool isRunning, float increase, const Reporter& report) {
    if (!done) {
        counter += increase;
        if (levelToReach <= counter) done = true;
        sent = false;
        save();
        if (isRunning && !done) return;  // reported when the run ends
    } else if (sent) {
        return;
    }
    sendProgress(report);
}

void Achievement::sendProgress(const Reporter& report) const {
    if (Perc() > 0.f && report) report(id, Perc());
}

void Achievement::load() {
    done = Prefs::GetInt(doneKey, 0) == 1;
    counter = Prefs::GetFloatInRange(counterKey, 0.f, 0.f, 1e12f);
    sent = Prefs::GetInt(sentKey, 0) == 1;
}

void Achievement::save() const {
    Prefs::SetInt(doneKey, done ? 1 : 0);
    Prefs::SetFloat(counterKey, counter);
    Prefs::SetInt(sentKey, sent ? 1 : 0);
}
