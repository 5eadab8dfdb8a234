// The garage's Play: from the chosen car and location to a loaded run waiting in the booster
// shop, and the restart of a run from the pause popup.

#include <array>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/audio/DurvantSounds.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/NeverendingPlayer.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/PlayerShadow.h"
#include "game/vehicle/PlayerSounds.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

namespace {

// The traffic of each location, by the pages' location index.
constexpr std::array<TrafficDirectionConfiguration, 4> kTrafficOfLocation{
    TrafficDirectionConfiguration::AllForward, TrafficDirectionConfiguration::ForwardBackward,
    TrafficDirectionConfiguration::AllForward, TrafficDirectionConfiguration::AvoidCentralLaneForwardBackward};

// A true result also proves that the manager exists; Signal_OnPlayRelease dereferences the
// instance on the strength of it.
bool TutorialActive() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

// The environment is a component of the gameplay object, so it is null whenever there is no
// gameplay, and callers have to test it.
DurvantEnvironment* Environment() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    return gameplay ? gameplay->getComponent<DurvantEnvironment>() : nullptr;
}

using SharedUI::PageChanged;
using SharedUI::PageExiting;

void Click() { SharedUI::PlayClick(SharedUI::InterfaceSounds()); }

// The run begins: the chase and the achievements learn of it, then the ready-go sequence.
void BeginRace(DurvantGameplay& gameplay) {
    // Music that is already playing is left to run on, so a restart does not begin the track
    // again.
    if (DurvantSounds* sounds = DurvantSounds::Instance(); sounds && !sounds->IsInGameMusicPlaying())
        sounds->PlayInGameMusic();
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayStarted();
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->OnRunStarted();
    gameplay.StartReadyGoSequence();
}

}  // namespace

// Turns the page's index into one usable for array access. A negative currentSetIndex, meaning no
// set is chosen on the page, falls back to the location already loaded, and then to 0, so the
// result is never negative.
int UIGaragePage::RunSetIndex() const {
    if (currentSetIndex >= 0) return currentSetIndex;
    const DurvantEnvironment* environment = Environment();
    const int loaded = environment ? EnvironmentIdx(environment->currentEnvironment) : -1;
    return loaded >= 0 ? loaded : 0;
}

// Switches a car between a display model and the driven player: tag, collider, input, following,
// sounds and draft change together. Components the car lacks are skipped.
void UIGaragePage::ActivatePlayer(engine::GameObject& car, bool on) {
    car.setTag(on ? "Player" : "Untagged");
    if (auto* collider = car.getComponent<engine::BoxCollider>()) collider->setEnabled(on);
    if (auto* inputs = car.getComponent<PlayerInputs>()) inputs->setEnabled(on);
    if (auto* follower = car.getComponent<NeverendingPlayer>()) follower->setEnabled(on);
    if (auto* sounds = car.getComponent<PlayerSounds>()) sounds->setEnabled(on);
    if (auto* draft = car.getComponent<PlayerDraft>()) draft->setEnabled(on);
    engine::Transform* shadow = car.transform().find("PlayerCar/veh_shadow");
    auto* follow = shadow ? shadow->gameObject().getComponent<PlayerShadow>() : nullptr;
    // The shadow has to stay the last step, because a car without one leaves the method here.
    if (!follow) return;
    follow->setEnabled(on);
    engine::Vec3 at = shadow->localPosition();
    // Only the height is replaced; the shadow keeps its x and z. This happens when switching off
    // as well as on.
    at.y = follow->shadowVerticalOffset;
    shadow->setLocalPosition(at);
}

// ---- Play

void UIGaragePage::Signal_OnPlayRelease(UIButton* button) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The selection is stored first, so it is kept even when one of the checks below stops the
    // run.
    profile.SaveCars();
    SkipMissionPanelAnimation();
    Click();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    const int set = RunSetIndex();
    const auto& cars = gameplay->GetCarsFromIndex(set);
    const int position = profile.SelectedGarageCars()[static_cast<std::size_t>(set)];
    // A selection that points outside the set, or at an empty slot, ends Play without a message.
    if (position < 0 || position >= static_cast<int>(cars.size()) || !cars[static_cast<std::size_t>(position)]) return;
    const auto* kinematics = cars[static_cast<std::size_t>(position)]->getComponent<PlayerKinematics>();
    const PlayerPersistentData::PlayerData* record = kinematics ? profile.GetPlayerData(kinematics->carId) : nullptr;
    // A car without a record is not held back here. One with a record must be owned; otherwise
    // Play turns into an offer to buy it.
    if (record && !record->owned) {
        // A car below its level is for sale only where the locked panel sells it.
        if (profile.Level() < record->unlockAtLevel && position != kSoldBelowItsLevel) return;
        lastButton = button;
        SharedUI::OpenPopup("BuyConfirmPopup");
        // The car's id goes to whichever popup is in front, so this must follow OpenPopup.
        if (const UIManager* ui = UIManager::Instance(); ui && ui->FrontPopup())
            engine::send(ui->FrontPopup()->gameObject(), "Initialize", record->carId);
        return;
    }
    DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    // An active freeze lets a run start with an empty tank, and it also spares the unit taken in
    // the tutorial branch below. With no fuel manager there is no fuel check at all.
    const bool freeze = fuel && fuel->IsFuelFreezeActive();
    if (fuel && fuel->Fuel() <= 0 && !freeze) {
        OfferFuel();
        return;
    }
    // The tutorial is driven on the first location with its first car, whatever was chosen. The
    // player's choice is backed up before it is overwritten.
    if (TutorialActive()) {
        DurvantTutorialManager& tutorial = *DurvantTutorialManager::Instance();
        auto& selections = profile.SelectedGarageCars();
        // Must be tested while the old values are still in place. Choosing set 2, or any car but
        // the first in set 0, reports a change.
        if (set != 0 || selections[0] != 0) tutorial.SetLocationAndCarChanged(true);
        backupCurrentSetIndex = set;
        // Slot 0 is backed up rather than the slot of the chosen set, since slot 0 is the only one
        // overwritten. With set 2 and selections {1, 0, 3}, the backups are 2 and 1.
        backupCategorySelectedCar = selections[0];
        currentSetIndex = 0;
        selections[0] = 0;
        // The European carousel is moved aside for the tutorial's run; the next entry puts it back.
        if (engine::GameObject* european = Cars_EU_Scroller.get()) {
            // Read before the move below, or the position to return to would be lost.
            backupSliderPosition = european->transform().localPosition();
            european->setActive(true);
            european->transform().setLocalPosition({1, 1, 1});
        }
        // In this method a unit is taken only for the tutorial's run; an ordinary Play just checks
        // that there is one. The check above has already turned away an empty tank without a
        // freeze.
        if (fuel && !freeze) fuel->SetFuel(fuel->Fuel() - 1);
    }
    // Started only after the tutorial has changed the set and selection, because StartPlay works
    // them out again through RunSetIndex and the profile.
    startRoutine(StartPlay(), "StartPlay");
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->RequestRewardBasedVideo();  // ready for the save-me
}

// No fuel and no freeze: the first-fuel gift once, else a unit for a video when one is ready,
// else the fuel shop.
void UIGaragePage::OfferFuel() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // The gift comes before the ad check, so it is offered whether or not a video is ready.
    if (PlayerPersistentData::Instance().FirstTimeFuelFinished() && loader && loader->GetFirstFuelGiftEnabled()) {
        SharedUI::OpenPopup("FuelGiftPopup");
        return;
    }
    const AdmobControl* ads = AdmobControl::s_Instance();
    if (!ads || !ads->IsReward()) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopupReally(UIRoot::ShopPopupTypes::Fuel);
        return;
    }
    SharedUI::OpenPopup("FuelRefillPopup");
}

// Runs as a routine: it starts the page's exit, waits for it, then chooses the car and location
// and asks for the level. The scores are requested before the wait, so the request is already
// under way during the transition.
engine::Routine UIGaragePage::StartPlay() {
    PageExiting("GaragePage", PlayerPersistentData::Instance().FirstTimePlaying() ? "InGamePageDirectly" : "InGamePage");
    // The chase's opponents on the board of the location driven.
    if (QxSocialApiManager* social = QxSocialApiManager::Instance())
        social->GetScoresForIngame(QxSocialApiManager::LeaderboardOfLocation(RunSetIndex()));
    co_await engine::seconds(DurvantUITransitionManager::changePageDelay);
    // Looked up after the wait rather than before it, as the gameplay object may have gone in the
    // meantime.
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) co_return;
    const int set = RunSetIndex();
    auto& selections = PlayerPersistentData::Instance().SelectedGarageCars();
    if (TutorialActive()) selections[static_cast<std::size_t>(set)] = 0;
    engine::send(gameplay->gameObject(), "ReactivatePlayer");
    const auto& cars = gameplay->GetCarsFromIndex(set);
    if (!cars.empty()) {
        const int position = selections[static_cast<std::size_t>(set)];
        // A selection outside the list falls back to the first car: position 7 in a set of five
        // gives car 0. selectedCar and baseParkingLotCar are kept as members because
        // PlaceCarForTheRun and RestartSession need them after this routine has ended.
        selectedCar = cars[static_cast<std::size_t>(position >= 0 && position < static_cast<int>(cars.size()) ? position : 0)];
        baseParkingLotCar = cars.front();
    }
    // Location and traffic must be in place before LoadNewLevel is sent below. The traffic table
    // has four entries, so a further location needs its own entry there.
    if (DurvantEnvironment* environment = Environment()) {
        environment->currentEnvironment = EnvironmentFromIdx(set);
        environment->currentTrafficDirection = kTrafficOfLocation[static_cast<std::size_t>(set)];
    }
    engine::send(gameplay->gameObject(), "LoadNewLevel", false);
}

void UIGaragePage::LevelLoaded() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    UIManager* ui = UIManager::Instance();
    if (!gameplay || !ui) return;
    gameplay->SetFirstTimeSaveMeShown(true);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // A first run or a tutorial skips the booster shop and goes through StartPlayImmediatly. Other
    // runs stop on InAppPage with the car placed, and the race is not begun here.
    if (profile.FirstTimePlaying() || TutorialActive()) {
        profile.SaveFirstTimePlayed();
        startRoutine(StartPlayImmediatly(), "StartPlayImmediatly");
        return;
    }
    // The car is placed while IngamePage is the current page, as in StartPlayImmediatly and
    // RestartSession; only then does the shop come up.
    ui->GoToPage("IngamePage");
    PlaceCarForTheRun();
    ui->GoToPage("InAppPage");
    if (UIRoot* root = UIRoot::Instance()) root->ShowCurrenciesItem(true);
    PageChanged("InAppPage", "");
}

// The run states go Racing, Start, ReadyToRace around the car's placing.
void UIGaragePage::PlaceCarForTheRun() {
    // Dereferenced without a test: both callers make sure there is a gameplay object first.
    DurvantGameplay& gameplay = *DurvantGameplay::Instance();
    gameplay.ChangeState(GameplayStates::Racing);
    gameplay.ChangeState(GameplayStates::Start);
    // The car is made the player before it is handed to CreatePlayerCarByRef. Without a selected
    // car, a null pointer is passed on.
    if (selectedCar) ActivatePlayer(*selectedCar, true);
    gameplay.CreatePlayerCarByRef(selectedCar.get(), baseParkingLotCar.get());
    gameplay.ChangeState(GameplayStates::ReadyToRace);
}

engine::Routine UIGaragePage::StartPlayImmediatly() {
    co_await SharedUI::ExitAnimationsDone();
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("IngamePage");
    // Tested again after the wait; the calls below, StartRaceAtOnce included, use the instance
    // directly.
    if (!DurvantGameplay::Instance()) co_return;
    PlaceCarForTheRun();
    StartRaceAtOnce();
    PageChanged("InGamePage", "GaragePage");
    BeginRace(*DurvantGameplay::Instance());
}

// From a placed car straight into the race, past the booster shop.
void UIGaragePage::StartRaceAtOnce() {
    // Expects a car already placed, because placing ends in ReadyToRace and this moves the state
    // on to Racing. It does not start the ready-go sequence; callers follow it with BeginRace.
    UIRoot* root = UIRoot::Instance();
    if (root) root->ShowUpperPageBorders(false);
    UIManager* ui = UIManager::Instance();
    if (ui) ui->PopPopup();
    Click();
    if (root) root->ShowCurrenciesItem(false);
    DurvantBooster::Instance().SaveBoosters();
    DurvantGameplay::Instance()->ChangeState(GameplayStates::Racing);
}

// ---- Restart

void UIGaragePage::ResetStartSequence() {
    if (UIRoot* root = UIRoot::Instance()) root->StopSimpleFlyers();
}

// Runs again on the level already loaded: traffic and start sequence are cleared, the car is
// placed anew, and no LoadNewLevel is sent. Speech is stopped even when the page manager or
// gameplay is absent.
void UIGaragePage::RestartSession() {
    if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->StopSpeech();
    UIManager* ui = UIManager::Instance();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!ui || !gameplay) return;
    // The flyer belongs to the page that is active now, so it is removed before GoToPage can
    // change that.
    if (UIPage* active = ui->ActivePage())
        if (auto* ingame = active->gameObject().getComponent<UIIngamePage>()) ingame->DestroyLiveNewsFlyer();
    if (auto* enemies = gameplay->getComponent<DurvantEnemiesManager>()) enemies->ResetForRestart();
    ResetStartSequence();
    engine::send(gameplay->gameObject(), "ReactivatePlayer");
    ui->GoToPage("IngamePage");
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Start);
    // With no car remembered from StartPlay, the first of Cars_EU is driven. This has to precede
    // the activation below. The state changes follow the same order as in PlaceCarForTheRun.
    if (!selectedCar && !gameplay->Cars_EU.empty()) selectedCar = gameplay->Cars_EU.front();
    if (selectedCar) ActivatePlayer(*selectedCar, true);
    gameplay->CreatePlayerCarByRef(selectedCar.get(), baseParkingLotCar.get());
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    // An ordinary restart returns to the booster shop and waits there. In the tutorial the shop is
    // skipped and the race begins at once.
    if (!TutorialActive()) {
        ui->GoToPage("InAppPage");
        if (UIRoot* root = UIRoot::Instance()) root->ShowCurrenciesItem(true);
        PageChanged("InAppPage", "InGamePage");
        return;
    }
    StartRaceAtOnce();
    ui->GoToPage("IngamePage");
    PageChanged("InGamePage", "GaragePage");
    BeginRace(*gameplay);
}
