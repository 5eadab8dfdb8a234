/*
 * Fills the location buttons when the popup is shown and passes a pressed location to the
 * publisher's manager. The filling hangs on the onShow event, which awake connects to OnShow,
 * while enabling only asks for an interstitial ad. Paths and titles are derived from a zero-based
 * index, whereas the click handlers count levels from 1.
 */
#include "game/ui/popups/UIHighscoresPopup.h"

#include <array>
#include <string>

#include "game/ads/AdmobControl.h"
#include "game/publisher/TavrixAPIManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// The location buttons' title keys, by level 1 to 4.
constexpr std::array<const char*, 4> kLocationTitles = {"europeanCarsTitle", "orientalCarsTitle",
                                                        "americanCarsTitle", "muscleCarsTitle"};

// The text field on the object at the path or under it.
void ShowText(const engine::GameObject& popup, const std::string& path, const char* key) {
    // A path that leads nowhere is skipped, so a layout may lack some of these objects.
    engine::GameObject* object = SharedUI::Child(popup, path);
    if (object) SharedUI::SetText(object->getComponentInChildren<UITextField>(true), SharedUI::Translate(key));
}

// "content/location1" for index 0.
std::string LocationButton(std::size_t index) {
    std::string path = "content/location";
    path += std::to_string(index + 1);
    return path;
}

}  // namespace

void UIHighscoresPopup::awake() {
    UIPopup::awake();
    // The target is registered by name, so the string must match the message name declared in
    // describe.
    onShow.AddTarget(&gameObject(), "OnShow");
}

void UIHighscoresPopup::onEnable() {
    UIPopup::onEnable();
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UIHighscoresPopup::OnShow(UIPopup*) {
    ShowText(gameObject(), "content/OkButton", "web_back");
    ShowText(gameObject(), "content/title", "web_highscores_title");
    ShowText(gameObject(), "content/description", "web_highscores_description");
    for (std::size_t i = 0; i < kLocationTitles.size(); ++i)
        ShowText(gameObject(), LocationButton(i) + "/tfTextField", kLocationTitles[i]);
    // The garage page is looked up once and kept; while it has not been found, every showing tries
    // again.
    if (!garagePage) {
        const UIManager* ui = UIManager::Instance();
        UIPage* page = ui ? ui->GetPage("GaragePage") : nullptr;
        garagePage = page ? page->gameObject().getComponent<UIGaragePage>() : nullptr;
    }
    for (std::size_t i = 0; i < comingSoonObjects.size(); ++i) {
        // Without a garage page nothing counts as coming soon: the marks are hidden and the
        // buttons work. Index 0 stands for the mark of "content/location1", so the scene list must
        // keep the order of the buttons.
        const bool coming = garagePage && garagePage->IsComingSoonActive(static_cast<int>(i));
        SharedUI::SetActive(comingSoonObjects[i].get(), coming);
        // The button's state switches its hit area with it.
        if (auto* button = SharedUI::ChildComponent<UIButton>(gameObject(), LocationButton(i)))
            button->SetState(coming ? UIButton::StateType::Disabled : UIButton::StateType::Normal);
    }
}

void UIHighscoresPopup::Signal_OnOkButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}

// The level must be 1 to 4, as the four click handlers pass it, because the title is read at level
// - 1: level 3 reads index 2, "americanCarsTitle". The click sounds even when no manager is found,
// and then nothing else happens.
void UIHighscoresPopup::ShowLocation(unsigned level) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    engine::GameObject* object = engine::findObject("TavrixAPI");
    auto* manager = object ? object->getComponent<TavrixAPIManager>() : nullptr;
    if (manager) manager->ShowHighscores({level, SharedUI::Translate(kLocationTitles[level - 1])});
}
