/*
 * Opens a page or popup of the UI root by its object name, tells whether it is the one showing,
 * and returns to the start page. OpenScreen tries the name as a page, then as a popup; a popup
 * listed in Openers goes through its own function, which supplies sample content, and the others
 * go straight to the transition manager. Its true result means only that the name was known and
 * the opening was asked for, so a caller steps the engine and then asks ScreenShown.
 */
#include "ScreenOpener.h"

#include <functional>
#include <map>
#include <utility>

#include "data/PlayerPersistentData.h"
#include "data/ProfileServices.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantBooster.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UIFeedbackPopup.h"
#include "game/ui/popups/UIInAppFeedbackPopup.h"
#include "game/ui/popups/UIMsgPopup.h"
#include "game/ui/popups/UISkipMissionPopup.h"
#include "game/ui/popups/UIVideoFeedbackPopup.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

// The description of the turbo, as a booster shop row's info button opens it.
void OpenBoostDescription() {
    // Has to come before the fields are looked up, because the texts go into whichever popup is in
    // front at that moment: the turbo's displayed name as the title, its description below.
    DurvantUITransitionManager::Instance()->OpenPopup("BoostDescriptionPopup");
    const DurvantBooster::Booster* turbo = DurvantBooster::Instance().GetBoosterById(DurvantBooster::BoosterType::Turbo);
    engine::Transform* content = UIManager::Instance()->FrontPopup()->transform().find("content");
    for (const auto& [name, text] : {std::pair{"popupTitle", turbo->displayedName}, std::pair{"popupTextField", turbo->description}})
        if (auto* field = content->find(name)->gameObject().getComponent<UITextField>()) {
            field->text = text;
            field->ApplyParameters();
        }
}

// Finds the popup by name, whether or not it is in front, and looks for the component on the
// popup's own object, not on its children. Null when either is missing; the openers then leave out
// the filling.
template <typename Component>
Component* PopupComponent(const std::string& name) {
    const UIPopup* popup = UIManager::Instance()->GetPopup(name);
    return popup ? popup->gameObject().getComponent<Component>() : nullptr;
}

// The garage's offer of a car the player does not own.
void OpenBuyConfirm() {
    DurvantUITransitionManager::Instance()->OpenPopup("BuyConfirmPopup");
    UIPopup* popup = UIManager::Instance()->GetPopup("BuyConfirmPopup");
    // Takes the first car in the list's order that is not owned and stops there. For a player who
    // owns them all, no Initialize is sent.
    for (const auto& [id, car] : PlayerPersistentData::Instance().CarList())
        if (popup && !car.owned) {
            engine::send(popup->gameObject(), "Initialize", id);
            return;
        }
}

// The reward page's first offer to skip a mission.
void OpenSkipMission() {
    DurvantUITransitionManager::Instance()->OpenPopup("SkipMissionPopup");
    if (auto* popup = PopupComponent<UISkipMissionPopup>("SkipMissionPopup")) popup->SetupPopup({1, -1});
}

// The currency shop's word on fuel bought.
void OpenBoughtFuel() {
    std::string text = "3 ";
    text += SharedUI::Translate("fuel");
    // Asked of the shop's component directly, without opening the shop here. The popup expected in
    // front afterwards is SingleButtonPopup, the name this opener is listed under.
    if (auto* shop = PopupComponent<UICurrencyPopup>("CurrencyPopup")) shop->ShowFeedbackPopup(text);
}

// A level reached, as the profile announces it.
void OpenLevelUp() {
    // Without installed services nothing opens, although OpenScreen still returns true;
    // ScreenShown is what tells the difference.
    if (ProfileServices* services = ProfileServices::Installed()) {
        std::string level = SharedUI::Translate("level");
        level += " 2";
        services->ShowRankFeedbackPopup(level, SharedUI::Translate("you_win"), "1", true);
    }
}

// Writes the text field at `path` under the front popup, or the first one under that object.
void WriteFrontText(std::string_view path, const std::string& text) {
    // A missing popup, path or text field leaves everything as it was, without a message. The path
    // may name a parent: "content/OkButton" is the button, and the text goes to the first field
    // found there.
    const UIPopup* front = UIManager::Instance()->FrontPopup();
    engine::Transform* child = front ? front->transform().find(path) : nullptr;
    if (auto* field = child ? child->gameObject().getComponentInChildren<UITextField>(true) : nullptr) field->text = text;
}

// The first run's first step and its notice that the run moved to Europe, filled as the tutorial
// fills them.
void OpenTutorialStep() {
    // Pushed on the UIManager itself instead of going through the transition manager. The push
    // must come first, since WriteFrontText knows only the front popup and not this one's name.
    UIManager::Instance()->PushPopup("TutorialPopup", true);
    WriteFrontText("content/popupTitle", SharedUI::Translate("popup_tutorial_subtitle1"));
    WriteFrontText("content/popupTextField", SharedUI::Translate("popup_tutorial_beginningright"));
}

// Same order as in OpenTutorialStep: written before the push, the texts would go to whatever popup
// was in front until then.
void OpenFirstRaceNotice() {
    UIManager::Instance()->PushPopup("InitialTutorialPopup", false);
    WriteFrontText("content/popupTitle", SharedUI::Translate("popup_tutorial_warning_title"));
    WriteFrontText("content/popupTextField", SharedUI::Translate("popup_tutorial_warning"));
    WriteFrontText("content/OkButton", SharedUI::Translate("ok"));
}

// The garage's advice on the level that unlocks New York.
void OpenReachRank() {
    DurvantUITransitionManager::Instance()->OpenPopup("ReachRankPopup");
    // The level is fixed sample text and not read from the profile; the city's name is appended
    // untranslated to the translated phrase.
    WriteFrontText("content/tfLevelText", "5");
    WriteFrontText("content/tfText2", SharedUI::Translate("reach_lvl_tounlock") + " New York");
}

// Popups nothing in the game opens, filled as an opener would: a message, a purchase's result,
// the free coins offer and a notice to share.
void OpenMessage() {
    DurvantUITransitionManager::Instance()->OpenPopup("MsgPopup");
    if (auto* popup = PopupComponent<UIMsgPopup>("MsgPopup")) popup->SetPopupText(SharedUI::Translate("tips_tip10"));
}

void OpenPurchaseResult() {
    DurvantUITransitionManager::Instance()->OpenPopup("InAppFeedbackPopup");
    if (auto* popup = PopupComponent<UIInAppFeedbackPopup>("InAppFeedbackPopup")) {
        popup->SetText(SharedUI::Translate("item_purchased"));
        popup->ShowPurchaseIcon();
        popup->ShowOkButton();
    }
}

void OpenFreeCoinsOffer() {
    DurvantUITransitionManager::Instance()->OpenPopup("VideoFeedbackPopup");
    if (auto* popup = PopupComponent<UIVideoFeedbackPopup>("VideoFeedbackPopup"))
        popup->SetupPopup(2, SharedUI::Translate("btFreeCoins"), SharedUI::Translate("watch_video"));
}

void OpenShareNotice() {
    DurvantUITransitionManager::Instance()->OpenPopup("FeedbackPopup");
    if (auto* popup = PopupComponent<UIFeedbackPopup>("FeedbackPopup")) {
        popup->SetPopupText(SharedUI::Translate("popup_amazing"), SharedUI::Translate("popup_unlocked_car"));
        popup->SetButtonIcons(true, true);
    }
}

// The popups their callers fill, each opened the way one of its callers opens it; the others are
// opened by name.
const std::map<std::string, std::function<void()>, std::less<>>& Openers() {
    // Built once, on the first call. The lambdas capture nothing and look up their managers when
    // they run, so the map holds no pointer to a UI object. A key is the popup that should end up
    // in front, which need not be the object called: NoMoreSpinsPopup is asked of the wheel
    // popup's component, and RankBarPopup of the level bar.
    static const std::map<std::string, std::function<void()>, std::less<>> openers{
        {"CurrencyPopup", [] { UIRoot::Instance()->OpenCurrencyPopup(UICurrencyPopup::ShopPopupTypes::Money); }},
        {"FBGiftReceivedPopup",
         [] { DurvantNotificationManager::Instance()->OpenGiftReceivedPopup("1", "A friend", {}, true); }},
        {"BoostDescriptionPopup", OpenBoostDescription},
        {"HelpPopup", [] { UIRoot::Instance()->OpenHelpPopup(); }},
        {"AreYouSurePopup", [] { UIRoot::Instance()->ShowAreYouSurePopup(UIRoot::AreYouSureType::Exit, nullptr); }},
        {"SinglePopup", [] { UIRoot::Instance()->ShowWarningPopupReally(UIRoot::ShopPopupTypes::Fuel); }},
        {"SingleButtonPopup", OpenBoughtFuel},
        {"SingleButtonFeedbackPopup",
         [] {
             DurvantUITransitionManager::Instance()->OpenBuyPopup(SharedUI::Translate("popup_amazing"),
                                                                  SharedUI::Translate("popup_unlocked_car"));
         }},
        {"BuyConfirmPopup", OpenBuyConfirm},
        {"NoMoreSpinsPopup",
         [] {
             if (auto* wheel = PopupComponent<UIWheelPopup>("WheelPopup")) wheel->ShowNoMoreSpinPopup(true);
         }},
        {"SkipMissionPopup", OpenSkipMission},
        {"RankFeedbackPopup", OpenLevelUp},
        {"TutorialPopup", OpenTutorialStep},
        {"InitialTutorialPopup", OpenFirstRaceNotice},
        {"ReachRankPopup", OpenReachRank},
        {"MsgPopup", OpenMessage},
        {"InAppFeedbackPopup", OpenPurchaseResult},
        {"VideoFeedbackPopup", OpenFreeCoinsOffer},
        {"FeedbackPopup", OpenShareNotice},
        {"RankBarPopup",
         [] {
             // Acts as a tap on the level bar, leaving the opening to the bar's own handler; with
             // no bar found, nothing happens.
             if (UILevelBar* bar = engine::find<UILevelBar>()) bar->Signal_OnLevelBarClicked(nullptr);
         }},
    };
    return openers;
}

}  // namespace

// Lists only direct children of the UI root that carry a page or popup component, in the order of
// the hierarchy. Deeper objects are not searched, and without a UI root the list is empty.
std::vector<std::string> ScreenNames() {
    std::vector<std::string> names;
    const engine::GameObject* ui = engine::findObject("UIManager/UI");
    if (!ui) return names;
    for (const engine::Transform* child : ui->transform().children()) {
        const engine::GameObject& object = child->gameObject();
        if (object.getComponent<UIPage>() || object.getComponent<UIPopup>()) names.push_back(object.name());
    }
    return names;
}

bool OpenScreen(const std::string& name) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    // Pages come first, so a name that is both would open as a page. Popups already open are not
    // closed here; BackToTheStartPage does that.
    if (ui->GetPage(name)) {
        ui->GoToPage(name);
        return true;
    }
    if (!ui->GetPopup(name)) return false;
    // For example, "HelpPopup" has an entry and runs UIRoot's OpenHelpPopup, while "WheelPopup"
    // has none and is opened by its name alone.
    if (const auto opener = Openers().find(name); opener != Openers().end()) opener->second();
    else DurvantUITransitionManager::Instance()->OpenPopup(name);
    return true;
}

bool ScreenShown(const std::string& name) {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    // A page counts as shown while it is the active one, even with a popup over it. A popup counts
    // only when it is in front, so one lying under another does not.
    if (ui->GetPage(name)) return ui->ActivePageName() == name;
    const UIPopup* front = ui->FrontPopup();
    return front && front->gameObject().name() == name;
}

void BackToTheStartPage() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Pops until PopPopup reports nothing more to close, so that no popup is left over the start
    // page.
    while (ui->PopPopup()) {
    }
    // Skipped when the start page is already active, so no needless page change is started.
    if (ui->ActivePageName() != "StartPage") ui->GoToPage("StartPage");
}
