/*
 * Takes a run to its reward page in one call: it sets the score and coins, puts the run controller
 * into its off-game state, clears the save-me popup and then opens the page. The run controller is
 * required; the interface root, camera and page managers are each skipped when absent.
 */
#ifndef NDEBUG

#include "game/run/CheatsManager.h"

#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kSkipScore = 40000;
constexpr int kSkipCoins = 2000;

}  // namespace

void CheatsManager::SkipToReward() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    auto* gameplay = managers ? managers->getComponent<DurvantGameplay>() : nullptr;
    if (!gameplay) {
        engine::logWarning("CheatsManager: no run controller to skip");
        return;
    }
    UIRoot* root = UIRoot::Instance();
    if (root) root->SetupBackground(Environments::Europe);
    if (auto* shared = root ? root->getComponent<UISharedData>() : nullptr) shared->AddScore(kSkipScore);
    gameplay->SetCoinsCollected(kSkipCoins);
    gameplay->DestroyFriendMarkers();

    gameplay->OnChangeCarEvent(engine::Vec3::zero());
    // Entering Offgame sends "OnGameover" to the level and environment and switches the car off;
    // nothing happens here when the state is Offgame already.
    gameplay->ChangeState(GameplayStates::Offgame);

    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) engine::send(*camera, "OnFinalCameraEvent");
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->RemovePopupFromStack("SaveMePopup");
        ui->PopPopup();
    }
    if (root) {
        root->SetMissionPageFromIngameFlag(false);
        root->ShowOffgameBG(true);
    }
    if (ui) ui->GoToPage("RewardPage");
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("RewardPage", "");
}

#endif
