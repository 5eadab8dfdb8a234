// The start page's play flow: a new profile's first run straight into Europe's tutorial run, every
// later run to the garage.
#include "game/ui/pages/UIStartPage.h"

#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantSounds.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/NeverendingPlayer.h"
#include "game/ui/pages/UITierItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerShadow.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "ui/framework/UIManager.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

// Accepts null, so ActivatePlayer can pass on the result of getComponent for a car that lacks the
// component.
void SetEnabled(engine::Component* component, bool enabled) {
    if (component) component->setEnabled(enabled);
}

}  // namespace

// Climbs from the object itself to the scene root and returns the nearest card, so a button may
// sit at any depth inside it. Null input, or no card on the way up, gives null.
UITierItem* UIStartPage::CardOf(const engine::GameObject* object) const {
    for (const engine::Transform* at = object ? &object->transform() : nullptr; at; at = at->parent())
        if (auto* card = at->gameObject().getComponent<UITierItem>()) return card;
    return nullptr;
}

// Also called by ClickAreaReleased with the click area as the button. Both objects lie inside the
// card, so the same search upwards finds the location.
engine::Routine UIStartPage::PlayButtonReleased(UIButton* button) {
    const engine::Transform* parent = button ? button->transform().parent() : nullptr;
    UITierItem* card = parent ? CardOf(&parent->gameObject()) : nullptr;
    if (!card) {
        engine::logWarning("UIStartPage: a play button outside the location cards");
        co_return;
    }
    co_await PlayFrom(true, card->tierId);
}

// The general play button chooses no location: with fromCard false, PlayFrom ignores the index 0
// and leaves the current environment as it is.
engine::Routine UIStartPage::Signal_OnPlayRelease(UIButton*) { co_await PlayFrom(false, 0); }

// The null button is fine here because Signal_OnPlayRelease never reads its argument.
void UIStartPage::OnSpacePressed() { startRoutine(Signal_OnPlayRelease(nullptr), "Signal_OnPlayRelease"); }

engine::Routine UIStartPage::PlayFrom(bool fromCard, int tierIndex) {
    FindManagers();
    // The card's location is stored before the first-run test, because StartFirstRun compares it
    // with Europe to learn whether the player had picked another one.
    if (fromCard && environmentManager) environmentManager->currentEnvironment = DurvantGameplay::EnvironmentFromIdx(tierIndex);
    if (PlayerPersistentData::Instance().FirstTimePlaying()) {
        co_await StartFirstRun();
        co_return;
    }
    UIRoot* root = UIRoot::Instance();
    // Only a card's play takes the garage background from the chosen location; the general play
    // button shows Europe.
    const Environments background =
        fromCard && environmentManager ? environmentManager->currentEnvironment : Environments::Europe;
    if (root) root->SetupBackground(background);
    StartNextPage("GaragePage");
    Prefs::SetInt(kFirstTimePlayKey, 0);
    // A card's play refreshes the leaderboard of its location (the wrapper's map is the index + 1).
    if (fromCard)
        if (PlayFabManager* leaderboard = PlayFabManager::Instance()) leaderboard->GetLeaderBoard(tierIndex + 1, {});
}

// The level loads while this page is still active; "LevelLoaded" goes on from there.
engine::Routine UIStartPage::StartFirstRun() {
    if (firstRunStartPending) co_return;  // one start, however often Play is pressed meanwhile
    // The tutorial run takes place in Europe only. When another location was selected, the
    // tutorial manager is told of the change before the selection is overwritten.
    if (environmentManager && environmentManager->currentEnvironment != Environments::Europe) {
        if (DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance()) tutorial->SetLocationAndCarChanged(true);
        environmentManager->currentEnvironment = Environments::Europe;
    }
    // Set before the first wait, so a second press during the page-change delay already meets the
    // check at the top. LevelLoaded also refuses to continue without it.
    firstRunStartPending = true;
    Prefs::SetInt(kFirstTimePlayKey, 0);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageExiting("StartPage", "InGamePageDirectly");
    if (QxSocialApiManager* social = QxSocialApiManager::Instance())
        social->GetScoresForIngame(QxSocialApiManager::LeaderboardOfLocation(0));  // Europe
    // Gives the exit step begun above its time before the level load is requested.
    co_await engine::seconds(DurvantUITransitionManager::changePageDelay);
    if (gameplayManager) {
        // The player is reactivated before the new level is requested. Loading ends with the
        // "LevelLoaded" message, which resumes the flow.
        engine::send(gameplayManager->gameObject(), "ReactivatePlayer");
        engine::send(gameplayManager->gameObject(), "LoadNewLevel", false);
    }
    // The first game start of these stored settings fills the mission slots.
    if (Prefs::GetInt(kFirstTimeGameStartKey, 1) == 1) {
        if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance()) missions->UpdateActiveMissions(true);
        // A key that was never stored reads as 1, so the branch is entered once and this 0 closes
        // it for later starts.
        Prefs::SetInt(kFirstTimeGameStartKey, 0);
    }
}

// Second stage of the first run, reached by message once the level is ready. Without a pending
// first run it only logs, so a level loaded for another reason does not start a race from this
// page.
void UIStartPage::LevelLoaded() {
    if (!firstRunStartPending) {
        engine::logWarning("UIStartPage: \"LevelLoaded\" without a first run to start");
        return;
    }
    if (UIRoot* root = UIRoot::Instance()) root->SetupBackground(Environments::Europe);
    // The first play is recorded only now that the level has loaded, not when Play is pressed.
    PlayerPersistentData::Instance().SaveFirstTimePlayed();
    // Started by name, which must match the routine registered in describe().
    startRoutine("StartPlayImmediatly");
}

// The tutorial run begins without the garage and without spending fuel.
engine::Routine UIStartPage::StartPlayImmediatly() {
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0) co_await engine::nextFrame();
    // Cleared only after the exit animations have ended, so presses of Play during them are still
    // ignored.
    firstRunStartPending = false;
    UIManager* ui = UIManager::Instance();
    DurvantGameplay* gameplay = gameplayManager.get();
    if (!ui || !gameplay) co_return;
    ui->GoToPage("IngamePage");
    // The states are stepped through in a fixed order: Racing, Start, ReadyToRace once the car is
    // set up, and Racing again when the page is ready.
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    // Without a European car the error is logged and the remaining steps still run.
    if (gameplay->Cars_EU.empty() || !gameplay->Cars_EU.front()) {
        engine::logError("UIStartPage: no European car to start the first run with");
    } else {
        engine::GameObject& car = *gameplay->Cars_EU.front();
        // The model is switched to a live player, with its tag, collider and inputs, before it is
        // handed over as the player car.
        ActivatePlayer(car, true);
        gameplay->CreatePlayerCarByRef(&car, &car);
    }
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    UIRoot* root = UIRoot::Instance();
    if (root) {
        SharedUI::SetActive(root->GameLight(), false);
        SharedUI::SetActive(root->GarageLight(), false);
        root->ShowUpperPageBorders(false);
    }
    ui->PopPopup();
    SharedUI::PlayClick(interfaceSounds.get());
    // Shown a second time, after the popup on top has been removed.
    ui->GoToPage("IngamePage");
    if (root) root->ShowCurrenciesItem(false);
    DurvantBooster::Instance().SaveBoosters();
    gameplay->ChangeState(GameplayStates::Racing);
    // The garage is named as the previous page although this path never opens it.
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("InGamePage", "GaragePage");
    if (DurvantSounds* sounds = DurvantSounds::Instance(); sounds && !sounds->IsInGameMusicPlaying())
        sounds->PlayInGameMusic();
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayStarted();
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->OnRunStarted();
    // Comes last, when the car, page, music and run trackers have all been set up.
    gameplay->StartReadyGoSequence();
}

// Switches the same set of components in both directions, so activating and then deactivating a
// car leaves them all disabled and the tag "Untagged".
void UIStartPage::ActivatePlayer(engine::GameObject& playerRef, bool activate) {
    playerRef.setTag(activate ? "Player" : "Untagged");
    SetEnabled(playerRef.getComponent<engine::BoxCollider>(), activate);
    SetEnabled(playerRef.getComponent<PlayerInputs>(), activate);
    SetEnabled(playerRef.getComponent<NeverendingPlayer>(), activate);
    SetEnabled(playerRef.getComponent<PlayerSounds>(), activate);
    SetEnabled(playerRef.getComponent<PlayerDraft>(), activate);
    engine::GameObject* shadow = SharedUI::Child(playerRef, "PlayerCar/veh_shadow");
    auto* playerShadow = shadow ? shadow->getComponent<PlayerShadow>() : nullptr;
    // Everything above has already been switched at this point; a car without a shadow only skips
    // the shadow steps.
    if (!playerShadow) return;
    playerShadow->setEnabled(activate);
    const engine::Vec3 at = shadow->transform().localPosition();
    // Only the height changes: with an offset of 0.05, a local position of (0, 0.3, 1) becomes (0,
    // 0.05, 1). This happens on deactivation too.
    shadow->transform().setLocalPosition({at.x, playerShadow->shadowVerticalOffset, at.z});
}
