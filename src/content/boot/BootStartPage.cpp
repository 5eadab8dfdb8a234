/*
 * Turns a press on the start page into a first run or a visit to the garage, and later takes the
 * loaded level into driving. The location handlers change location_, and the caption, the
 * environment record and the leaderboard request all read it. OnPlay sends LoadNewLevel for a
 * first run; otherwise it stores the environment and starts the GoToGarage routine. LevelLoaded
 * arrives as a message of its own and moves the run controller to racing.
 */
#include "content/boot/BootStartPage.h"

#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantSounds.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/shared/SharedUI.h"
#include "data/DurvantDataLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// The garage's location titles.
constexpr std::array<std::string_view, 4> kTitleKeys{"europeanCarsTitle", "orientalCarsTitle", "americanCarsTitle",
                                                     "muscleCarsTitle"};

}  // namespace

void BootStartPage::onEnable() { ShowLocation(); }

void BootStartPage::OnPlay() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    auto* environment = managers ? managers->getComponent<DurvantEnvironment>() : nullptr;
    if (!environment) {
        engine::logError("BootStartPage: no environment record on \"GameplayManagers\"; no run");
        return;
    }
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // An active tutorial counts as a first run even when the profile no longer does; without a
    // tutorial manager the profile alone decides.
    const bool firstRun = PlayerPersistentData::Instance().FirstTimePlaying() || (tutorial && tutorial->TutorialActive());
    if (!firstRun) {
        // The index needs no check here: OnLocationReleased is the one writer of location_ and
        // lets through only 0 to 3.
        environment->currentEnvironment = kLocations[static_cast<std::size_t>(location_)];
        RequestRunScores(location_);
        startRoutine(GoToGarage(), "GoToGarage");
        return;
    }
    // The first run, the tutorial, drives in Europe.
    engine::send(*managers, "ReactivatePlayer");
    // Set before LoadNewLevel goes out, so its receivers find Europe. location_ keeps the player's
    // choice.
    environment->currentEnvironment = Environments::Europe;
    RequestRunScores(0);
    engine::send(*managers, "LoadNewLevel", false);
}

// The leaderboard rows the run's chase and friends' markers take: the wrapper's map is the
// location index plus 1.
void BootStartPage::RequestRunScores(int location) {
    if (PlayFabManager* wrapper = PlayFabManager::Instance()) wrapper->GetLeaderBoard(location + 1, {});
    if (QxSocialApiManager* social = QxSocialApiManager::Instance()) social->GetScoresForIngame({});
}

engine::Routine BootStartPage::GoToGarage() {
    if (SharedUI::ButtonsCantWork()) co_return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    SharedUI::PageExiting("StartPage", "GaragePage");
    // The page changes only after the exit animations, and the UI manager is looked up after the
    // wait, not held across it.
    co_await SharedUI::ExitAnimationsDone();
    if (UIManager* ui = UIManager::Get()) ui->GoToPage("GaragePage");
    SharedUI::PageChanged("GaragePage", "StartPage");
    SharedUI::SetLastPageShown("StartPage");
}

// Wraps at the end: from 3, (3 + 1) % 4 gives 0.
void BootStartPage::OnNextLocation(UIButton*) { OnLocationReleased((location_ + 1) % static_cast<int>(kLocations.size())); }

void BootStartPage::OnLocationReleased(int location) {
    if (location < 0 || location >= static_cast<int>(kLocations.size())) return;
    location_ = location;
    ShowLocation();
}

void BootStartPage::ShowLocation() {
    auto* caption = locationCaption ? locationCaption->getComponent<UITextField>() : nullptr;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!caption || !loader) return;
    // kTitleKeys must keep the order of kLocations: index 2 is NY with the American title, 3 is
    // USA with the muscle title.
    caption->text = loader->GetLocaleString(kTitleKeys[static_cast<std::size_t>(location_)]);
    caption->ApplyParameters();
}

void BootStartPage::LevelLoaded() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    UIManager* ui = UIManager::Get();
    // Leaving here also leaves the first play unsaved.
    if (!gameplay || !ui) return;
    PlayerPersistentData::Instance().SaveFirstTimePlayed();
    gameplay->ResetRunParameter();  // the run's statistics start over, as the booster shop has them
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    ui->GoToPage("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    if (DurvantSounds* sounds = DurvantSounds::Instance(); sounds && !sounds->IsInGameMusicPlaying())
        sounds->PlayInGameMusic();
    gameplay->StartReadyGoSequence();
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayStarted();
}
