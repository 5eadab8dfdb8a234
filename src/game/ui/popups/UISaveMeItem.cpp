/*
 * Runs one offer row: it shows a price and a reward, takes the payment or the video's reward, and
 * resumes the run. The popup fills the row through SetItemValues, and the values stored there are
 * the ones DoSaveMe later charges and sends to the gameplay. The buy button reaches DoSaveMe
 * directly, while the video path goes through SaveMe, which waits for the end of the frame and
 * waives the price. A purchase the player can't afford leads to the currency popup instead. The
 * static first-time flag is shared by all rows and picks between the video and buy buttons.
 */
#include "game/ui/popups/UISaveMeItem.h"

#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr const char* kPopupName = "SaveMePopup";
constexpr float kIconPlace = 0.45f;  // of the price button's width, right of its middle

// Time, and any value without a case of its own, resumes the run with the time message.
const char* ResumeMessage(SaveMeButtonType type) {
    switch (type) {
        case SaveMeButtonType::HelpingHand: return "OnSaveMeHelpingHandPressed";
        case SaveMeButtonType::ThirdBolt: return "OnSaveMeBoltPressed";
        default: return "OnSaveMeTimePressed";
    }
}

// "+10''", appended piece by piece, which also keeps a Release build free of a false string warning.
std::string SecondsText(int seconds) {
    std::string text = "+";
    text.append(std::to_string(seconds)).append("''");
    return text;
}

void ClickSound() { SharedUI::PlayClick(SharedUI::InterfaceSounds()); }

}  // namespace

engine::GameObject* UISaveMeItem::Child(std::string_view path) const { return SharedUI::Child(gameObject(), path); }

// A missing child or text field is skipped silently, so a misspelt path shows up only as a text
// that never changes. ApplyParameters follows each change of the text.
void UISaveMeItem::SetText(std::string_view path, const std::string& text) const {
    engine::GameObject* object = Child(path);
    auto* field = object ? object->getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    field->ApplyParameters();
}

void UISaveMeItem::Show(std::string_view path, bool shown) const {
    if (engine::GameObject* object = Child(path)) object->setActive(shown);
}

// The target is given by name, so the method has to be registered under that same name in
// describe().
void UISaveMeItem::BindButton(std::string_view path, std::string_view method) {
    engine::GameObject* object = Child(path);
    auto* button = object ? object->getComponent<UIButton>() : nullptr;
    if (button) button->onReleaseEvent.AddTarget(&gameObject(), method);
}

void UISaveMeItem::awake() {
    SetText("SkipButtonWeb/tfSkipWeb", SharedUI::Translate("web_skip_saveme"));
    Show("SkipButtonWeb", false);
    Show("SkipButton", true);
    BindButton("BuyButton", "Signal_OnBuySaveMe");
    BindButton("VideoButton", "Signal_OnWatchVideoForSaveMe");
    // Prices differ in length, so both price fields report their resize and the icons are moved
    // along with the button.
    for (const char* path : {"BuyButton/TextField", "VideoButton/TextField"})
        if (auto* price = SharedUI::ChildComponent<UITextField>(gameObject(), path))
            price->onResize.AddTarget(&gameObject(), "OnResizeDone");
}

// The price's parent is taken to be its button, and the width comes from that button's hit box.
// For a box 2 units wide the icons land at x = 0.9; their y and z stay as they were.
void UISaveMeItem::OnResizeDone(UITextField* price) {
    engine::Transform* button = price ? price->transform().parent() : nullptr;
    const auto* box = button ? button->gameObject().getComponent<engine::HitBox2D>() : nullptr;
    if (!box) return;
    for (const char* icon : {"coinsIcon", "diamondIcon"})
        if (engine::Transform* at = button->find(icon)) {
            engine::Vec3 position = at->localPosition();
            position.x = kIconPlace * box->size().x;
            at->setLocalPosition(position);
        }
}

// The free video while one may be offered, else the buy button.
void UISaveMeItem::onEnable() {
    SetText("tfKeepRunning", SharedUI::Translate("keep_running"));
    // The choice is made once per activation: a change of the flag while the row is visible swaps
    // the buttons only when the row is enabled again.
    const bool video = VideoOffered();
    if (video) SetText("VideoButton/FreeVideoText", SharedUI::Translate("free_video"));
    Show("VideoButton", video);
    Show("BuyButton", !video);
}

bool UISaveMeItem::VideoOffered() const {
    const DurvantCoinsService* service = DurvantCoinsService::Instance();
    return IsFirstTimeInSession && service;
}

// Both buttons get the price and the icon, although onEnable shows just one of them, so this may
// be called before or after that choice is made.
void UISaveMeItem::SetItemValues(int _price, SaveMeButtonType type, int _seconds, CurrencyType currency) {
    price = _price;
    buttonType = type;
    seconds = _seconds;
    currentCurrency = currency;
    SetText("tfSecs", SecondsText(seconds));
    const std::string priceText = SharedUI::FormatTextNumber(price);
    const bool coins = currency == CurrencyType::FirstCurrency;
    for (const char* button : {"BuyButton", "VideoButton"}) {
        const std::string at = button;
        SetText(at + "/TextField", priceText);
        Show(at + "/coinsIcon", coins);
        Show(at + "/diamondIcon", !coins);
    }
}

void UISaveMeItem::SetOpponentValues(bool active) {
    if (!active) Show("OpponentPopup", false);
}

void UISaveMeItem::SetOpponentValues(bool active, const engine::render::Sprite& picture, const std::string& name,
                                     const std::string& score, const std::string& meters) {
    Show("OpponentPopup", active);
    // A hidden opponent row keeps its former texts; they are all written again the next time it is
    // shown with an opponent.
    if (!active) return;
    if (auto* icon = SharedUI::ChildComponent<engine::render::SpriteRenderer>(gameObject(), "OpponentPopup/Picture"))
        icon->sprite = picture;
    SetText("OpponentPopup/tfName", name);
    std::string scoreText = score;
    scoreText += " ";
    scoreText += SharedUI::Translate("meters_short");
    SetText("OpponentPopup/tfScore", scoreText);
    std::string metersText = meters;
    metersText += " ";
    metersText += SharedUI::Translate("more_meters");
    SetText("OpponentPopup/tfMetersMore", metersText);
    const DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance();
    // The friend test comes before the test for the player's own score, and without a score chase
    // the line falls back to the non-friend challenge.
    const char* challenge = !chase                                 ? "beat_non_friend_score"
                            : chase->IsNextOpponentFacebookFriend() ? "beat_score"
                            : chase->IsNextOpponentMe()             ? "beat_your_score"
                                                                    : "beat_non_friend_score";
    SetText("OpponentPopup/tfBeat", SharedUI::Translate(challenge));
}

// Compares the front popup's object with the parent, so a row that is still active behind another
// popup, such as the shop, does not count as shown.
bool UISaveMeItem::IsOfferShown() const {
    if (!gameObject().activeInHierarchy() || !parent) return false;
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    return front && &front->gameObject() == parent.get();
}

void UISaveMeItem::Signal_OnBuySaveMe(UIButton*) {
    ClickSound();
    DoSaveMe(false);
}

// Nothing is resumed here: the request carries this object along, and the reward has its own
// entry, SaveMe().
void UISaveMeItem::Signal_OnWatchVideoForSaveMe(UIButton*) {
    ClickSound();
    if (AdmobControl* ads = AdmobControl::s_Instance())
        ads->ShowRewardVideo(AdmobControl::TypeRewardVideo::SaveMe, &gameObject());
}

void UISaveMeItem::SaveMe() { startRoutine(SaveMeAtEndOfFrame(), "SaveMe"); }

engine::Routine UISaveMeItem::SaveMeAtEndOfFrame() {
    co_await engine::endOfFrame();
    // The video is counted before the run resumes, but a missing counter does not hold the reward
    // back.
    if (DurvantDaysCounterForAdvertising* counter = DurvantDaysCounterForAdvertising::Instance())
        counter->OnVideoAdShown(DurvantCoinsService::VideoType::SaveMe);
    DoSaveMe(true);
}

bool UISaveMeItem::DoSaveMe(bool avoidPaying) {
    // Cleared ahead of the price check, so an attempt that ends in the currency popup also uses up
    // the free video offer, and the row shows the buy button at its next activation.
    IsFirstTimeInSession = false;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // This check comes before any change to the run or the popups, so a refusal leaves the save-me
    // offer in place.
    if (!avoidPaying && !profile.CanAfford(currentCurrency, static_cast<float>(price))) {
        OpenCurrencyPopup();
        return false;
    }
    UISaveMePopup::SendFinalCameraEvent();
    UIRoot* root = UIRoot::Instance();
    if (!avoidPaying) {
        // Pay, save, then refresh the bar: the bar has to be updated after the purchase to show
        // the new amount.
        profile.BuyItem(currentCurrency, static_cast<float>(price), false, {}, {}, ItemBought::Other, {});
        profile.Save(false);
        if (root) root->UpdateCurrenciesItem();  // the bar at the top shows what is left
    }
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    // Set before the HUD page and the resume message, so it already holds when either of them is
    // handled.
    if (gameplay) gameplay->restartFromSaveMe = true;
    if (root) root->ShowHudPage(true);
    if (gameplay) {
        engine::send(gameplay->gameObject(), ResumeMessage(buttonType), seconds);
        auto* popup = parent ? parent->getComponent<UISaveMePopup>() : nullptr;
        // The first save-me of a run must not raise the counter, so the flag is tested before it
        // is cleared. The first resume leaves the counter at 0, the second offer costs costs[0]
        // and raises it to 1, and the third costs costs[1]. Clearing the flag first would skip
        // costs[0].
        if (popup && !gameplay->FirstTimeSaveMeShown()) ++popup->counter;
        gameplay->SetFirstTimeSaveMeShown(false);
    }
    if (UIManager* ui = UIManager::Instance()) {
        // The front popup is popped first; a save-me entry still found under its name is then
        // removed too, and in that case the HUD page is shown once more.
        ui->PopPopup();
        if (ui->RemovePopupFromStack(kPopupName) && root) root->ShowHudPage(true);
    }
    return true;
}

// The save-me stays below, hidden; it shows again with a full countdown when the shop closes.
void UISaveMeItem::OpenCurrencyPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->PushPopup("CurrencyPopup", true);
    const bool diamonds = currentCurrency == CurrencyType::SecondCurrency;
    // The shop has to be pushed before it is told which tab to open: diamonds for the second
    // currency, money for the other one.
    if (UIPopup* shop = ui->GetPopup("CurrencyPopup"))
        engine::send(shop->gameObject(), "Initialize",
                     diamonds ? UICurrencyPopup::ShopPopupTypes::Diamonds : UICurrencyPopup::ShopPopupTypes::Money);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OnPageChanged("CurrencyPopup", kPopupName);
}
