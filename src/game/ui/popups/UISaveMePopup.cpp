/*
 * Offers a stopped run one way to go on, against a countdown, and ends the run when the offer is
 * skipped or runs out. The rows are built once, on enabling, and stay inactive; each show reads
 * the configuration, restarts the timer, then picks and fills a single row. The row itself handles
 * buying and resuming, while the popup owns the countdown, the skip and the way to the reward
 * page. The counter is shared with the row: the row raises it on a resume and the popup turns it
 * into the next price.
 */
#include "game/ui/popups/UISaveMePopup.h"

#include <algorithm>
#include <string>

#include "core/DurvantUtils.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kPopupName = "SaveMePopup";
constexpr const char* kTimeBarPath = "Time/Bar/bar_orange_bg";
// This table and the next are indexed by the numeric value of SaveMeButtonType, so their entries
// must stay in the order of the enum.
constexpr std::array<const char*, 3> kRowNames{"HelpingHandRow", "ThirdBoltRow", "TimeRow"};
// The pictures that each offer type hides.
constexpr std::array<std::array<const char*, 2>, 3> kHiddenPictures{{{"crono", "turbo"}, {"crono", "hand"}, {"hand", "turbo"}}};

std::size_t Index(SaveMeButtonType type) { return static_cast<std::size_t>(type); }

// Without a time manager the step is 0, so the countdown stands still instead of ending the run.
float MasterStep() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->DeltaTime() : 0.0f;
}

engine::GameObject* ChildOf(const engine::GameObject& object, std::string_view path) { return SharedUI::Child(object, path); }

void ClickSound() { SharedUI::PlayClick(SharedUI::InterfaceSounds()); }

}  // namespace

// Used on both ways out: the row sends it when the run resumes, and EndRun when it is over.
void UISaveMePopup::SendFinalCameraEvent() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (engine::GameObject* camera = gameplay ? gameplay->CameraObject() : nullptr)
        engine::send(*camera, "OnFinalCameraEvent");
}

// The counter is clamped into the list, so the last price repeats once the list is used up: with
// costs {1, 2, 4}, counter 1 gives 2 and counter 5 gives 4. A negative counter gives the first
// price and an empty list gives 0.
int UISaveMePopup::CurrentSaveMeCost() const {
    if (costs.empty()) return 0;
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(counter, 0)), costs.size() - 1);
    return static_cast<int>(costs[at]);
}

// Gives null for a type whose row was not built, which can happen when buttonsNumber is below 3;
// callers have to check.
UISaveMeItem* UISaveMePopup::Row(SaveMeButtonType type) const {
    for (const SaveMeButtonStruct& row : buttons)
        if (row.type == type && row.button) return row.button->getComponent<UISaveMeItem>();
    return nullptr;
}

void UISaveMePopup::awake() {
    UIPopup::awake();
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    finalCameraActive_ = loader && loader->GetFinalCameraData()[0] == 1;
}

void UISaveMePopup::onEnable() {
    // The flag is set only once a row exists, so a missing template or content object means
    // another try at the next enabling.
    if (!elementsHaveBeenAdded) BuildRows();
    UIPopup::onEnable();
}

// The hide signal comes once the popup's object is inactive, too late for its own handler: the
// flyers also go when the popup does.
void UISaveMePopup::onDisable() {
    DestroyAnimatedTexts();
    UIPopup::onDisable();
}

// ---- The distance flyers

void UISaveMePopup::OnLaunchBestMetersFlyer() {
    // The reference doubles as the guard: a repeated launch does nothing until
    // DestroyAnimatedTexts has cleared it.
    if (!bestMeters_) bestMeters_ = LaunchFlyer(bestObj, bestFlyerStart, "best_meters", PlayerPersistentData::Instance().GetBestMeters());
}

void UISaveMePopup::OnLaunchYourMetersFlyer() {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    if (!yourMeters_) yourMeters_ = LaunchFlyer(metersObj, yourFlyerStart, "your_meters", shared ? shared->InterfaceDistance() : 0);
}

engine::GameObject* UISaveMePopup::LaunchFlyer(const engine::Ref<engine::GameObject>& flyerTemplate, engine::Vec3 at,
                                               std::string_view key, int meters) {
    if (!flyerTemplate) return nullptr;
    // Beside the popup, not in it: the popup moves to the side away from the car.
    engine::GameObject& flyer = engine::instantiate(*flyerTemplate, transform().parent());
    // The popup's world depth plus the template's local depth, replacing the z that was passed in:
    // a popup at 5 and a template at -1 put the flyer at 4.
    at.z = transform().position().z + flyerTemplate->transform().localPosition().z;  // the template's depth
    flyer.transform().setPosition(at);
    flyer.setActive(true);
    engine::GameObject* label = SharedUI::Child(flyer, "TextLabel");
    if (auto* field = label ? label->getComponent<UITextField>() : nullptr) {
        std::string text = SharedUI::Translate(key);
        text += "  ";
        text += SharedUI::FormatTextNumber(meters);
        field->text = text;
        field->ApplyParameters();
    }
    if (auto* animation = label ? label->getComponent<engine::render::Animation>() : nullptr) animation->play();
    return &flyer;
}

void UISaveMePopup::DestroyAnimatedTexts() {
    // Clearing the references lets the flyers launch again at the next show, and makes a second
    // call harmless when none are left.
    for (engine::Ref<engine::GameObject>* flyer : {&bestMeters_, &yourMeters_}) {
        if (*flyer) engine::destroy(**flyer);
        *flyer = nullptr;
    }
}

// ---- The rows, built once

void UISaveMePopup::BuildRows() {
    engine::GameObject* content = ChildOf(gameObject(), "content");
    if (!rowTemplate || !content) return;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    buttons.clear();
    // Capped at 3 because the name and picture tables have three entries; a larger buttonsNumber
    // would index past them.
    for (int i = 0; i < std::min(buttonsNumber, 3); ++i) {
        const auto type = static_cast<SaveMeButtonType>(i);
        engine::GameObject& row = engine::instantiate(*rowTemplate, &content->transform());
        row.setName(kRowNames[Index(type)]);
        row.setActive(true);
        // The template must carry a UISaveMeItem, as the component is used without a check.
        UISaveMeItem& item = *row.getComponent<UISaveMeItem>();
        item.parent = &gameObject();
        if (engine::GameObject* bar = ChildOf(row, kTimeBarPath)) {
            // Each row overwrites this in turn, so after building it points at the last row's bar;
            // ShowOffer aims it at the visible row.
            timeBar_ = bar;
            SetBar(1);
        }
        elementsHaveBeenAdded = true;
        // Without a loader the values keep what they held before, and the row is still built with
        // them. The coin price comes from the economy, not from this data.
        if (loader) {
            const std::array<float, 3>& data = loader->GetSaveMeData(type);
            if (const DurvantEconomy* economy = DurvantEconomy::Instance())
                coinsValues[Index(type)] = economy->GetSaveMeCost(type);
            baseDiamondsValues[Index(type)] = static_cast<int>(data[1]);
            secondsValues[Index(type)] = static_cast<int>(data[2]);
        }
        for (const char* picture : kHiddenPictures[Index(type)])
            if (engine::GameObject* hidden = ChildOf(row, picture)) hidden->setActive(false);
        if (engine::GameObject* seconds = ChildOf(row, "tfSecs")) seconds->setActive(type == SaveMeButtonType::Time);
        item.SetItemValues(coinsValues[Index(type)], type, secondsValues[Index(type)], CurrencyType::FirstCurrency);
        // Both buttons report to the popup rather than to the row, because skipping concerns the
        // countdown and the whole run.
        for (const char* path : {"SkipButton", "BackButton"}) {
            engine::GameObject* object = ChildOf(row, path);
            if (auto* button = object ? object->getComponent<UIButton>() : nullptr)
                button->onReleaseEvent.AddTarget(&gameObject(), "Signal_OnGoToOffgame");
        }
        if (engine::GameObject* skip = ChildOf(row, "SkipButton")) skip->setActive(false);
        // The row is active only while it is being filled; ShowOffer activates the chosen one
        // later, which runs the row's onEnable and with it the choice between video and buying.
        row.setActive(false);
        buttons.push_back({&row, type});
    }
}

// Only the x scale shows the time left. The clamp keeps the bar from turning negative on the last
// step, when the timer drops below 0.
void UISaveMePopup::SetBar(float share) {
    if (!timeBar_) return;
    engine::Transform& bar = timeBar_->transform();
    const engine::Vec3 scale = bar.localScale();
    bar.setLocalScale({std::clamp(share, 0.0f, 1.0f), scale.y, scale.z});
}

// ---- Showing an offer

void UISaveMePopup::Signal_OnShow(UIPopup*) {
    PlaceAwayFromTheCar();
    // The configuration has to be read before the timer starts, since it may change the duration.
    ReadConfiguration();
    if (UIRoot* root = UIRoot::Instance()) root->ShowHudPage(false);
    timer_ = duration;
    // The previous show may have left another type's row active, so all are hidden before one is
    // chosen.
    for (const SaveMeButtonStruct& row : buttons)
        if (row.button) row.button->setActive(false);
    ShowOffer();
}

// With the final camera the popup stands on the side of the screen away from the car.
void UISaveMePopup::PlaceAwayFromTheCar() {
    if (!finalCameraActive_) return;
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    if (!ui || !camera) return;
    // Half the base height in units times the aspect, which makes this half the screen's width.
    // With a height of 800, 100 pixels per unit and an aspect of 0.5 it is 4 * 0.5 = 2, so the
    // popup moves 0.5 to one side.
    const float widthScreen =
        static_cast<float>(ui->baseScreenHeight) * 0.5f / ui->pixelsPerUnit * camera->aspect();
    const engine::GameObject* player = engine::findWithTag("Player");
    // A car at negative x sends the popup to the right; at x = 0 or without a player it goes to
    // the left.
    const bool carOnTheLeft = player && player->transform().position().x < 0;
    transform().setLocalPosition({(carOnTheLeft ? 0.25f : -0.25f) * widthScreen, restPosition.y, restPosition.z});
}

void UISaveMePopup::ReadConfiguration() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without a loader the duration and prices of the previous show stay in force.
    if (!loader) return;
    duration = loader->GetSaveMeDuration();
    costs = loader->GetSaveMeCost();
}

// Near a checkpoint the helping hand, with two bolts the third one, else more time.
SaveMeButtonType UISaveMePopup::ChooseOffer() const {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    // The order decides when several offers fit: close to a checkpoint the helping hand wins even
    // with two bolts collected. The checkpoint distance is converted before it is compared with
    // the limit.
    if (shared && gameplay &&
        static_cast<float>(shared->CheckpointDistance()) * DurvantUtils::ToDurvantMeters < gameplay->helpingHandDistance)
        return SaveMeButtonType::HelpingHand;
    if (gameplay && gameplay->TurboCounter() == 2) return SaveMeButtonType::ThirdBolt;
    return SaveMeButtonType::Time;
}

void UISaveMePopup::ShowOffer() {
    offer_ = ChooseOffer();
    UISaveMeItem* item = Row(offer_);
    // Stored even when null, so the popup does not go on pointing at the row of an earlier show.
    currentItem_ = item;
    if (!item) return;
    item->gameObject().setActive(true);  // the row picks the buy or the video button
    timeBar_ = ChildOf(item->gameObject(), kTimeBarPath);
    SetBar(1);
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    // The first offer of a run costs coins and resets the counter; later ones cost the second
    // currency, at the price the counter points to. The row clears the first-time flag when the
    // run resumes, which is what moves the next show to the other branch.
    if (!gameplay || gameplay->FirstTimeSaveMeShown()) {
        counter = 0;
        item->SetItemValues(coinsValues[Index(offer_)], offer_, secondsValues[Index(offer_)], CurrencyType::FirstCurrency);
    } else {
        item->SetItemValues(CurrentSaveMeCost(), offer_, secondsValues[Index(offer_)], CurrencyType::SecondCurrency);
    }
    const DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance();
    if (chase && chase->IsInGameplay() && !chase->HasReachedTopOfTheLeaderboard())
        item->SetOpponentValues(true, chase->NextOpponentsPicture(), chase->NextOpponentsName(),
                                SharedUI::FormatTextNumber(static_cast<int>(chase->NextOpponentsScore())),
                                std::to_string(chase->MetersToBeatNextOpponent()));
    else
        item->SetOpponentValues(false);
    // Set at each show: a text field takes its place on screen when its text is applied.
    if (auto* back = SharedUI::ChildComponent<UITextField>(item->gameObject(), "BackButton/TextField")) {
        back->text = SharedUI::Translate("web_skip_saveme");
        back->ApplyParameters();
    }
}

// ---- The countdown and the skip

void UISaveMePopup::update() {
    // A negative timer means the countdown is over, and a duration of 0 or less means there is
    // none: the offer then stays until the player acts. The test also keeps the division below
    // from dividing by 0.
    if (timer_ < 0 || duration <= 0) return;
    timer_ -= MasterStep();
    SetBar(timer_ / duration);
    // The share is clamped to 0 here, so with a positive kSkipShare this call goes on to EndRun.
    if (timer_ < 0) SkipPopup();
}

void UISaveMePopup::SkipPopup() {
    // While at least one skip share is left, a skip only shortens the countdown. If the share were
    // 0.25 and the duration 8, a skip at 6 seconds would leave 4 and the bar at 0.5, while a skip
    // at 1.5 seconds would end the run. Without a countdown the first skip ends it.
    if (duration > 0 && std::clamp(timer_ / duration, 0.0f, 1.0f) >= kSkipShare) {
        timer_ -= kSkipShare * duration;
        // Moves the bar at once; the next update sets it again from the timer.
        if (timeBar_) SetBar(timeBar_->transform().localScale().x - kSkipShare);
        return;
    }
    EndRun();
}

void UISaveMePopup::EndRun() {
    // The chase and the friends are wound up while the run is still in its gameplay state; the
    // change to Offgame follows.
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayFinished();
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (gameplay)
        if (auto* friends = gameplay->getComponent<DurvantFBFriendsSpawner>()) friends->DestroyAll();
    if (gameplay) {
        gameplay->OnChangeCarEvent(engine::Vec3::zero());
        gameplay->ChangeState(GameplayStates::Offgame);
    }
    SendFinalCameraEvent();
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->RemovePopupFromStack(kPopupName);
        ui->PopPopup();
    }
    if (UIRoot* root = UIRoot::Instance()) {
        // The mission flag, the background and the block on passed missions are all set before
        // GoToPage, so they are in place when the reward page opens.
        root->SetMissionPageFromIngameFlag(false);
        root->ShowOffgameBG(true);
    }
    if (DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance()) missions->SetCanActivatePassedMissions(false);
    if (ui) ui->GoToPage("RewardPage");
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("RewardPage", "");
    timer_ = 1;  // the countdown cannot end the run a second time
}

// The rows' skip and back buttons and the back key all end up here. The argument is not used, so
// the back key can pass null.
void UISaveMePopup::Signal_OnGoToOffgame(UIButton*) {
    ClickSound();
    SkipPopup();
}

void UISaveMePopup::OnBackButtonAction() { Signal_OnGoToOffgame(nullptr); }

// Space behaves like a press on skip: it may only shorten the countdown rather than end the run.
void UISaveMePopup::OnSpacePressed() {
    ClickSound();
    SkipPopup();
}
