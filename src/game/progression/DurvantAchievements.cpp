/*
 * Keeps one Achievement per enum value in a map and passes each event to its entry, together with
 * whether a run is on. Initialize builds the map and loads the stored progress, so events that
 * come before awake find no entry and are dropped. The end of a run resends whatever is
 * unacknowledged; an acknowledgement marks its entry sent and saves it. Asking whether a run is on
 * can itself end the run.
 */
#include "game/progression/DurvantAchievements.h"

#include "core/Asserts.h"
#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kCount = static_cast<int>(AchievementType::COUNT);

}  // namespace

void DurvantAchievements::awake() {
    QRT::Core::Asserts::Assert(instance == nullptr || instance == this, "a second DurvantAchievements");
    instance = this;
    engine::keepAcrossLoads(gameObject());
    Initialize();
}

void DurvantAchievements::onDestroy() {
    // Only the registered component clears the pointer, so destroying a second one leaves the
    // first reachable.
    if (instance == this) instance = nullptr;
}

float DurvantAchievements::Threshold(AchievementType type) const {
    switch (type) {
        case AchievementType::MISSION_MEDIUM: return mission_easy_counter;
        case AchievementType::MISSION_HARD: return mission_hard_counter;
        // Its one feeder adds 1 when the player reaches the veteran level.
        case AchievementType::LEVEL_VETERAN: return 1;
        case AchievementType::COME_BACK_HARD: return come_back_hard_streaks;
        case AchievementType::CHECKPOINT_EASY: return checkpoint_easy_counter;
        case AchievementType::CHECKPOINT_HARD: return checkpoint_hard_counter;
        case AchievementType::DESTROY_VEHICLE_EASY: return destroy_vehicle_easy_counter;
        case AchievementType::DESTROY_VEHICLE_MEDIUM: return destroy_vehicle_medium_counter;
        case AchievementType::USE_BOOST_EASY: return use_boost_easy_counter;
        case AchievementType::USE_BOOST_HARD: return use_boost_hard_counter;
        case AchievementType::METERS_MEDIUM: return meters_medium;
        case AchievementType::METERS_HARD: return meters_hard;
        case AchievementType::COINS_MEDIUM: return coins_medium;
        case AchievementType::COINS_HARD: return coins_hard;
        // Types without a case of their own, COME_BACK_MEDIUM among them, get a threshold of 1.
        default: return 1;
    }
}

void DurvantAchievements::Initialize() {
    // emplace leaves an existing key untouched, so without the clear a Reset would keep the old
    // entries. Thresholds are read here too: a changed field counts only after the next rebuild.
    // Pointers from GetAchievement die with the clear.
    achievements.clear();
    for (int value = 0; value < kCount; ++value) {
        const auto type = static_cast<AchievementType>(value);
        // The platform front gives no ids: each becomes its type's name and its number.
        achievements.emplace(type, Achievement(value + 1, std::string(), type, Threshold(type))).first->second.load();
    }
}

bool DurvantAchievements::IsRunning() {
    if (!isRunning) return false;
    // Without an engine or a run controller the flag stands as it is.
    const DurvantGameplay* gameplay = engine::Engine::exists() ? DurvantGameplay::Instance() : nullptr;
    if (gameplay && gameplay->GameState() == GameplayStates::Offgame) OnRunFinished();
    return isRunning;
}

void DurvantAchievements::AchievementEvent(AchievementType type, float updateValue) {
    Achievement* achievement = GetAchievement(type);
    if (!achievement) return;
    // Asked once, before the update: if the run turns out to be over, the resend goes out before
    // the new value is counted.
    const bool running = IsRunning();
    achievement->Update(running, updateValue, reportProgress);
    // A five-day streak is the longest the daily bonus counts: streaks add up to the hard one.
    if (type == AchievementType::COME_BACK_MEDIUM)
        if (Achievement* hard = GetAchievement(AchievementType::COME_BACK_HARD)) hard->Update(running, updateValue, reportProgress);
}

void DurvantAchievements::OnRunFinished() {
    // Cleared first, so a reporter that asks IsRunning during the resend gets false and does not
    // start a second one.
    isRunning = false;
    ResendProgressNotAcknowledged();
}

void DurvantAchievements::CheckForAchievementsToSend() {
    for (const auto& [type, achievement] : achievements)
        if (achievement.Done() && !achievement.Sent()) achievement.sendProgress(reportProgress);
}

void DurvantAchievements::ResendProgressNotAcknowledged() {
    for (const auto& [type, achievement] : achievements)
        if (!achievement.Sent()) achievement.sendProgress(reportProgress);
}

void DurvantAchievements::OnAchievementProgressSent(AchievementType type) {
    if (Achievement* achievement = GetAchievement(type)) {
        achievement->SetSent(true);
        achievement->save();
    }
}

Achievement* DurvantAchievements::GetAchievement(AchievementType type) {
    const auto found = achievements.find(type);
    return found == achievements.end() ? nullptr : &found->second;
}

void DurvantAchievements::ResetAchievement(AchievementType type) {
    if (Achievement* achievement = GetAchievement(type)) achievement->SetCounter(0);
}
