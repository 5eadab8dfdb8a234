// The countdown of a run and its checkpoint refills.
#include <algorithm>

#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/GameObject.h"

// Seconds at the start of a run: the list's first element (the base time when the list is empty).
float DurvantGameplay::StartingTime() const {
    return checkpointTimeList.empty() ? checkpointInitTime : checkpointTimeList.front();
}

// Whole seconds the k-th checkpoint adds: from the list while it lasts, then the base time less
// a step per checkpoint beyond it, never under the floor.
int DurvantGameplay::CheckpointSeconds(int checkpoint) const {
    const int listed = static_cast<int>(checkpointTimeList.size());
    if (checkpoint >= 0 && checkpoint < listed)
        return static_cast<int>(checkpointTimeList[static_cast<std::size_t>(checkpoint)]);
    const int beyond = std::max(0, checkpoint - listed);
    return std::max(static_cast<int>(checkpointInitTime - checkpointDecreaseTime * static_cast<float>(beyond)),
                    static_cast<int>(checkpointMinTime));
}

// A refill: at a checkpoint (and, with justStarted, the start of a run, which changes no time).
void DurvantGameplay::OnUpdateGameplayTime(bool justStarted) {
    if (!justStarted) {
        resumeEndTimeSound = false;
        const int secondsLeft = static_cast<int>(gameplayTime);
        ToActivePage("OnTimeSaved", secondsLeft);
        gameplayTime = static_cast<float>(CheckpointSeconds(checkpointCounter) + secondsLeft +
                                          boosterMoreCheckpointTimeSeconds);
    }
    checkpointShowTime = initGameplayTime = gameplayTime;
    freezeGameplayTimeTimer = kFreezeSeconds;
    endingTimePlayed = endingTimeSpeechPlayed = false;
    gameplaystarted = wasgameplaystarted = true;
    ++checkpointCounter;
    if (justStarted) ToCar("OnTutorialEnd");
}

void DurvantGameplay::CountdownStep(float dt) {
    if (!TutorialIsActive() && freezeGameplayTimeTimer < 0) gameplayTime -= dt;
    gameplayTime = std::max(0.0f, gameplayTime);

    if (gameplayTime < kHurrySeconds && !endingTimeSpeechPlayed && spawnManager &&
        spawnManager->NextCheckpointPosition() - player->transform().position().z > kHurryCheckpointDistance) {
        if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::Hurry);
        endingTimeSpeechPlayed = true;
    }
    if (gameplayTime < kEndingTimeSeconds && !endingTimePlayed) {
        ToInterfaceSounds("PlayEndingTimeSound");
        endingTimePlayed = true;
    }
    // A running turbo holds the time-out until it ends.
    if (gameplayTime <= 0 && wasgameplaystarted && !player->TurboOn()) {
        gameplaystarted = false;
        ToLevel("OnTimeEnded");
    }
    if (freezeGameplayTimeTimer >= 0) freezeGameplayTimeTimer -= dt;
}

// The turbo and the truck turbo let the world run when the countdown stands, without a time-out.
void DurvantGameplay::ExtendGameplay() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (gameplaystarted || (tutorial && tutorial->WasTutorialActive())) return;
    gameplaystarted = true;
    wasgameplaystarted = false;
}

void DurvantGameplay::EndExtendGameplay() {
    if (!wasgameplaystarted) gameplaystarted = false;
}
