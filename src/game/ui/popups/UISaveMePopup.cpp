#include "game/ui/popups/UISaveMePopup.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/DurvantUtils.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "data/ProfileServices.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kPopupName = "SaveMePopup";
constexpr const char* kTimeBarPath = "content/Time/Bar/bar_orange_bg";

std::size_t Index(SaveMeButtonType type) { return static_cast<std::size_t>(type); }

// The offer's picture below "content", by type.
constexpr std::array<const char*, 3> kPictures{"hand", "turbo", "crono"};

const char* ResumeMessage(SaveMeButtonType type) {
    switch (type) {
        case SaveMeButtonType::HelpingHand: return "OnSaveMeHelpingHandPressed";
        case SaveMeButtonType::ThirdBolt: return "OnSaveMeBoltPressed";
        default: return "OnSaveMeTimePressed";
    }
}

// "+10''": appended piece by piece, which also keeps a Release build free of a false string warning.
std::string SecondsText(int seconds) {
    std::string text = "+";
    text.append(std::to_string(seconds)).append("''");
    return text;
}

float MasterStep() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->DeltaTime() : 0.0f;
}

std::string Translated(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

}  // namespace

int UISaveMePopup::CurrentSaveMeCost() const {
    if (costs.empty()) return 0;
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(counter, 0)), costs.size() - 1);
    return static_cast<int>(costs[at]);
}

void UISaveMePopup::awake() {
    UIPopup::awake();
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    BindButton("content/BuyButton", "Signal_OnBuySaveMe");
    BindButton("content/SkipButton", "Signal_OnGoToOffgame");
    if (engine::Transform* bar = transform().find(kTimeBarPath)) timeBar_ = &bar->gameObject();
}

void UISaveMePopup::BindButton(std::string_view path, std::string_view method) {
    engine::Transform* found = transform().find(path);
    auto* button = found ? found->gameObject().getComponent<UIButton>() : nullptr;
    if (button) button->onReleaseEvent.AddTarget(&gameObject(), method);
}

void UISaveMePopup::SetText(std::string_view path, const std::string& text) {
    engine::Transform* found = transform().find(path);
    auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    field->ApplyParameters();
}

// ---- Showing an offer

void UISaveMePopup::Signal_OnShow(UIPopup*) {
    ReadConfiguration();
    if (UIRoot* root = UIRoot::Instance()) root->ShowHudPage(false);
    timer_ = duration;
    SetBar(1);
    ShowOffer();
}

void UISaveMePopup::ReadConfiguration() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    duration = loader->GetSaveMeDuration();
    costs = loader->GetSaveMeCost();
    for (SaveMeButtonType type : {SaveMeButtonType::HelpingHand, SaveMeButtonType::ThirdBolt, SaveMeButtonType::Time})
        secondsValues[Index(type)] = static_cast<int>(loader->GetSaveMeData(type)[2]);
}

// Near a checkpoint the helping hand, with two bolts the third one, else more time.
SaveMeButtonType UISaveMePopup::ChooseOffer() const {
    const UIRoot* root = UIRoot::Instance();
    const UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (shared && gameplay &&
        static_cast<float>(shared->CheckpointDistance()) * DurvantUtils::ToDurvantMeters < gameplay->helpingHandDistance)
        return SaveMeButtonType::HelpingHand;
    if (gameplay && gameplay->TurboCounter() == 2) return SaveMeButtonType::ThirdBolt;
    return SaveMeButtonType::Time;
}

void UISaveMePopup::ShowOffer() {
    offer_ = ChooseOffer();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay || gameplay->FirstTimeSaveMeShown()) {
        counter = 0;
        price_ = coinsValues[Index(offer_)];
        currency_ = CurrencyType::FirstCurrency;
    } else {
        price_ = CurrentSaveMeCost();
        currency_ = CurrencyType::SecondCurrency;
    }
    const UIRoot* root = UIRoot::Instance();
    for (std::size_t i = 0; i < kPictures.size(); ++i)
        if (engine::Transform* picture = transform().find(std::string("content/") + kPictures[i]))
            picture->gameObject().setActive(i == Index(offer_));
    SetText("content/OfferTitle", Translated("keep_running"));
    SetText("content/SkipButton/TextField", Translated("web_skip_saveme"));
    SetText("content/tfSecs", offer_ == SaveMeButtonType::Time ? SecondsText(secondsValues[Index(offer_)]) : "");
    SetText("content/BuyButton/TextField", root ? root->FormatTextNumber(price_) : std::to_string(price_));
    const bool coins = currency_ == CurrencyType::FirstCurrency;
    if (engine::Transform* icon = transform().find("content/BuyButton/coinsIcon")) icon->gameObject().setActive(coins);
    if (engine::Transform* icon = transform().find("content/BuyButton/diamondIcon")) icon->gameObject().setActive(!coins);
}

void UISaveMePopup::SetBar(float share) {
    if (!timeBar_) return;
    engine::Transform& bar = timeBar_->transform();
    const engine::Vec3 scale = bar.localScale();
    bar.setLocalScale({std::clamp(share, 0.0f, 1.0f), scale.y, scale.z});
}

// ---- The countdown and the skip

void UISaveMePopup::update() {
    if (timer_ < 0 || duration <= 0) return;
    timer_ -= MasterStep();
    SetBar(timer_ / duration);
    if (timer_ < 0) SkipPopup();
}

void UISaveMePopup::SkipPopup() {
    if (duration > 0 && std::clamp(timer_ / duration, 0.0f, 1.0f) >= kSkipShare) {
        timer_ -= kSkipShare * duration;
        SetBar(timer_ / duration);
        return;
    }
    EndRun();
}

void UISaveMePopup::EndRun() {
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayFinished();
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) {
        gameplay->OnChangeCarEvent(engine::Vec3::zero());
        gameplay->ChangeState(GameplayStates::Offgame);
    }
    FinalCamera();
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->RemovePopupFromStack(kPopupName);
        ui->PopPopup();
    }
    if (UIRoot* root = UIRoot::Instance()) {
        root->SetMissionPageFromIngameFlag(false);
        root->ShowOffgameBG(true);
    }
    if (ui) ui->GoToPage("RewardPage");
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("RewardPage", "");
    timer_ = -1;  // the countdown cannot end the run a second time
}

// ---- Buying

bool UISaveMePopup::DoSaveMe(bool avoidPaying) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!avoidPaying && !profile.CanAfford(currency_, static_cast<float>(price_))) return false;
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    FinalCamera();
    UIRoot* root = UIRoot::Instance();
    if (!avoidPaying) {
        profile.BuyItem(currency_, static_cast<float>(price_), false, {}, {}, ItemBought::Other, {});
        if (root) root->UpdateCurrenciesItem();  // the bar at the top shows what is left
    }
    if (gameplay) gameplay->restartFromSaveMe = true;
    if (root) root->ShowHudPage(true);
    if (gameplay) {
        engine::send(gameplay->gameObject(), ResumeMessage(offer_), secondsValues[Index(offer_)]);
        if (!gameplay->FirstTimeSaveMeShown()) ++counter;
        gameplay->SetFirstTimeSaveMeShown(false);
    }
    timer_ = -1;
    if (UIManager* ui = UIManager::Instance()) {
        ui->PopPopup();
        if (ui->RemovePopupFromStack(kPopupName) && root) root->ShowHudPage(true);
    }
    return true;
}

void UISaveMePopup::Signal_OnBuySaveMe(UIButton*) {
    ClickSound();
    DoSaveMe(false);
}

void UISaveMePopup::Signal_OnGoToOffgame(UIButton*) {
    ClickSound();
    SkipPopup();
}

void UISaveMePopup::OnBackButtonAction() { Signal_OnGoToOffgame(nullptr); }

void UISaveMePopup::ClickSound() {
    if (engine::GameObject* sounds = engine::findWithTag("Sounds"))
        engine::send(*sounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Click);
}

void UISaveMePopup::FinalCamera() {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (engine::GameObject* camera = gameplay ? gameplay->CameraObject() : nullptr)
        engine::send(*camera, "OnFinalCameraEvent");
}
