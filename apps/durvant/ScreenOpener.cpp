#include "ScreenOpener.h"

#include <utility>

#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantBooster.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

// The description of the turbo, as a booster shop row's info button opens it.
void OpenBoostDescription() {
    DurvantUITransitionManager::Instance()->OpenPopup("BoostDescriptionPopup");
    const DurvantBooster::Booster* turbo = DurvantBooster::Instance().GetBoosterById(DurvantBooster::BoosterType::Turbo);
    engine::Transform* content = UIManager::Instance()->FrontPopup()->transform().find("content");
    for (const auto& [name, text] : {std::pair{"popupTitle", turbo->displayedName}, std::pair{"popupTextField", turbo->description}})
        if (auto* field = content->find(name)->gameObject().getComponent<UITextField>()) {
            field->text = text;
            field->ApplyParameters();
        }
}

}  // namespace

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
    if (ui->GetPage(name)) {
        ui->GoToPage(name);
        return true;
    }
    if (!ui->GetPopup(name)) return false;
    if (name == "CurrencyPopup") UIRoot::Instance()->OpenCurrencyPopup(UICurrencyPopup::ShopPopupTypes::Money);
    else if (name == "FBGiftReceivedPopup") DurvantNotificationManager::Instance()->OpenGiftReceivedPopup("1", "A friend", {}, true);
    else if (name == "BoostDescriptionPopup") OpenBoostDescription();
    else if (name == "HelpPopup") UIRoot::Instance()->OpenHelpPopup();
    else if (name == "AreYouSurePopup") UIRoot::Instance()->ShowAreYouSurePopup(UIRoot::AreYouSureType::Exit, nullptr);
    else DurvantUITransitionManager::Instance()->OpenPopup(name);
    return true;
}

bool ScreenShown(const std::string& name) {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    if (ui->GetPage(name)) return ui->ActivePageName() == name;
    const UIPopup* front = ui->FrontPopup();
    return front && front->gameObject().name() == name;
}

void BackToTheStartPage() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    while (ui->PopPopup()) {
    }
    if (ui->ActivePageName() != "StartPage") ui->GoToPage("StartPage");
}
