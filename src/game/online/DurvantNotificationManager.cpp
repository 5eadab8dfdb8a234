#include "game/online/DurvantNotificationManager.h"

#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace {

void SetHomeButton(UIButton::StateType state) {
    if (UIRoot* root = UIRoot::Instance())
        if (UIButton* home = root->HomeButton()) home->SetState(state);
}

}  // namespace

void DurvantNotificationManager::OpenGiftReceivedPopup(const std::string& senderId, const std::string& senderName,
                                                       const engine::render::Sprite& picture, bool sendBack) {
    SetHomeButton(UIButton::StateType::Disabled);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OpenPopup("FBGiftReceivedPopup");
    const UIManager* ui = UIManager::Instance();
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    if (auto* gift = front ? front->getComponent<UIFBGiftPopup>() : nullptr)
        gift->Initialize(senderId, senderName, picture, sendBack);
}

void DurvantNotificationManager::PopupClosed() {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
    SetHomeButton(UIButton::StateType::Normal);
}
