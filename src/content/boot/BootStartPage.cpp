#include "content/boot/BootStartPage.h"

#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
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
    engine::send(*managers, "ReactivatePlayer");
    // The first-run tutorial drives in Europe.
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    const bool tutorialRun = tutorial && tutorial->TutorialActive();
    environment->currentEnvironment = tutorialRun ? Environments::Europe : kLocations[static_cast<std::size_t>(location_)];
    engine::send(*managers, "LoadNewLevel", false);
}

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
    caption->text = loader->GetLocaleString(kTitleKeys[static_cast<std::size_t>(location_)]);
    caption->ApplyParameters();
}

void BootStartPage::LevelLoaded() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    UIManager* ui = UIManager::Get();
    if (!gameplay || !ui) return;
    gameplay->ResetRunParameter();  // the run's statistics start over, as the booster shop has them
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    ui->GoToPage("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    if (DurvantSounds* sounds = DurvantSounds::Instance(); sounds && !sounds->IsInGameMusicPlaying())
        sounds->PlayInGameMusic();
    gameplay->StartReadyGoSequence();
}
