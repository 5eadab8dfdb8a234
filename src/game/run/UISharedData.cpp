/*
 * Keeps the run's distance, score and combo figures for the UI, reading the car and the gameplay
 * manager through references that are looked up again when lost. UpdateSharedData turns newly
 * driven metres into score using the current multipliers. The combo methods change the multiplier
 * and notify the in-run page, and a growing combo may also pay coins. OnRestartRace must run
 * before distances are used, since it sets the checkpoint spacing.
 */
#include "game/run/UISharedData.h"

#include <algorithm>
#include <cmath>

#include "core/DurvantUtils.h"
#include "core/level/LevelRoot.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/MasterClock.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

namespace {

template <class T>
T* OnTaggedObject(std::string_view tag) {
    engine::GameObject* object = engine::findWithTag(tag);
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

void UISharedData::awake() {
    playerKinematics = OnTaggedObject<PlayerKinematics>("Player");
    gameplayManager = OnTaggedObject<DurvantGameplay>("GameplayManagers");
    ingamePage = UIIngamePage::Instance();
}

// The car may have been swapped for a special vehicle since the last call.
void UISharedData::FindLostReferences() {
    // An inactive car counts as lost, so the tag lookup gets a chance to find the one now in use.
    if (!playerKinematics || !playerKinematics->gameObject().activeInHierarchy())
        playerKinematics = OnTaggedObject<PlayerKinematics>("Player");
    if (!gameplayManager) gameplayManager = OnTaggedObject<DurvantGameplay>("GameplayManagers");
    if (!ingamePage) ingamePage = UIIngamePage::Instance();
}

void UISharedData::OnRestartRace() {
    FindLostReferences();
    interfaceDistance = 0;
    interfaceDistanceScore = 0;
    // Scoring starts from metre 1, so the first metre of a run earns nothing.
    scoreDenominator = oldScoreDenominator = 1;
    const DurvantSpawnManager* spawner = OnTaggedObject<DurvantSpawnManager>("GameplayManagers");
    const int spacing = spawner ? spawner->checkpointDistance : DurvantSpawnManager::kDefaultCheckpointDistance;
    checkpointDistance = baseCheckpointDistance = maxCheckpointDistance = spacing;
}

void UISharedData::UpdateSharedData() {
    FindLostReferences();
    const PlayerKinematics* car = playerKinematics.get();
    const DurvantGameplay* gameplay = gameplayManager.get();
    if (!car || !gameplay || MasterIsPaused()) return;
    if (!gameplay->Gameplaystarted() && !car->PlayerIsStopping()) return;
    const float distance = car->Distance();
    const int wholeDistance = static_cast<int>(distance);
    if (distance <= 0 || interfaceDistance == wholeDistance) return;

    // With the checkpoint at 1000, a distance of 250.7 leaves 750.
    checkpointDistance = std::max(0, maxCheckpointDistance - wholeDistance);
    interfaceDistance = static_cast<int>(distance * DurvantUtils::ToDurvantMeters);
    // Each metre is paid once, as soon as it is entered. From mark 1, a distance of 5.4 gives
    // metres = 4 and mark = 6, so 5 metres are paid now and the next payment waits until the
    // distance passes 6.
    if (distance > static_cast<float>(scoreDenominator)) {
        const int metres = static_cast<int>(std::floor(distance - static_cast<float>(scoreDenominator)));
        const int mark = scoreDenominator + metres + 1;
        // Without a combo the multiplier is 0 and nothing is added, yet the mark still advances,
        // so a later combo does not pay for those metres.
        interfaceDistanceScore +=
            scoreDistanceMultiplier * (mark - oldScoreDenominator) * scoreForMeter * wrongDirectionMultiplier;
        scoreDenominator = oldScoreDenominator = mark;
    }
}

int UISharedData::ComboCoins(int multiplier, float coinsBase, float coinsStep, float coinsExponent) {
    // The step counts from the second level: base 1, step 0.5, exponent 1 and multiplier 4 give 1
    // + 1.5 = 2.5, which rounds to 2.
    const double value = std::pow(static_cast<double>(coinsBase) + coinsStep * (multiplier - 1), coinsExponent);
    return static_cast<int>(std::nearbyint(value));  // halves go to the even neighbour
}

void UISharedData::IncreaseScoreMultiplier() {
    FindLostReferences();
    DurvantGameplay* gameplay = gameplayManager.get();
    if (gameplay && gameplay->CurrentSpecialCar() != CarId::None) return;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds. At
    // the cap the value stays put, but the messages and coins below still follow.
    scoreDistanceMultiplier = std::clamp(scoreDistanceMultiplier + 1, 1, std::max(1, maxSlipstreamMultiplier));
    if (gameplay) gameplay->UpdateRunParameter(RunParameters::MaxCombo, scoreDistanceMultiplier);
    if (UIIngamePage* page = ingamePage.get())
        engine::send(page->gameObject(), "OnScoreMultiplierChange", scoreDistanceMultiplier);
    // Without a gameplay manager the combo has grown and the page knows, but there are no coin
    // settings to pay from.
    if (!gameplay) return;

    const int coins =
        ComboCoins(scoreDistanceMultiplier, gameplay->coinsBase, gameplay->coinsStep, gameplay->coinsExponent);
    // Sent before the coin check, so listeners hear of the combo even when it pays nothing.
    if (LevelRoot* root = LevelRoot::Instance())
        engine::broadcast(root->gameObject(), "OnReachCombo", scoreDistanceMultiplier);
    if (coins < 1) return;
    const UIManager* ui = UIManager::Instance();
    // Coins go to the page active right now, which need not be the one held in ingamePage; if it
    // is no in-run page, no coins are paid.
    UIIngamePage* active = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr;
    const engine::Rigidbody* body = playerKinematics ? playerKinematics->PlayerRigidbody() : nullptr;
    if (active && body) active->OnCoinsForCollision(body->position(), coins, false);
}

void UISharedData::ResetScoreMultiplier() {
    FindLostReferences();
    // Zero, not one: the next completed slipstream brings the multiplier to 1.
    scoreDistanceMultiplier = 0;
    if (UIIngamePage* page = ingamePage.get()) engine::send(page->gameObject(), "OnScoreMultiplierChange", 0);
}

void UISharedData::OnNewGarageLocationChosen(int locationIndex) {
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->ActivePageName() != "GaragePage") return;
    lastGarageLocationIndex = locationIndex;
    UIRankingsPage::RankingsPageWorldId = locationIndex;
}
