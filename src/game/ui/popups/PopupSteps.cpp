/*
 * Gives the small popups their shared steps: pressing buttons by path, placing an icon, showing
 * translated texts and sharing to the social network. The button helpers invoke the release signal
 * directly, so the button's own handlers do the work. Sharing is asynchronous: ShareOrLogIn
 * decides when the caller's post runs, and PostFeed reports back through a callback.
 */
#include "game/ui/popups/PopupSteps.h"

#include "game/online/DurvantFacebookManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace PopupSteps {

bool Press(const engine::GameObject& popup, std::string_view path) {
    auto* button = SharedUI::ChildComponent<UIButton>(popup, path);
    if (!button) return false;
    button->onReleaseEvent.Invoke(button);
    return true;
}

bool PressFirstUsable(const engine::GameObject& popup, std::initializer_list<std::string_view> paths) {
    for (const std::string_view path : paths) {
        auto* button = SharedUI::ChildComponent<UIButton>(popup, path);
        if (!button || button->State() == UIButton::StateType::Disabled) continue;
        button->onReleaseEvent.Invoke(button);
        return true;
    }
    return false;
}

void PlaceBesideButton(engine::GameObject* icon, const engine::GameObject* button) {
    const auto* box = button ? button->getComponent<engine::HitBox2D>() : nullptr;
    if (!icon || !box) return;
    const engine::Vec3 at = icon->transform().position();
    // A button at x 5 with a hit box 2 wide puts the icon at 5 - 0.8 = 4.2.
    icon->transform().setPosition({button->transform().position().x - 0.4f * box->size().x, at.y, at.z});
}

void SetKey(const engine::Ref<UITextField>& field, std::string_view key) {
    SharedUI::SetText(field.get(), SharedUI::Translate(key));
}

void ShowKey(const engine::GameObject& popup, std::string_view path, std::string_view key) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(popup, path), SharedUI::Translate(key));
}

void PostFeed(const std::string& message, std::function<void()> onAnswered) {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!facebook) {
        // Without the manager the answer comes before PostFeed returns, so the caller's follow-up
        // still runs.
        if (onAnswered) onAnswered();
        return;
    }
    facebook->Feed(message, [onAnswered = std::move(onAnswered)](bool posted) {
        if (!posted) engine::logWarning("The feed story was not posted");
        if (onAnswered) onAnswered();
    });
}

void ShareOrLogIn(std::function<void()> post) {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) {
        // Called without a check, so callers must pass a function that is not empty.
        post();
        return;
    }
    UIRoot* root = UIRoot::Instance();
    // Without a UI root there is no way to log in, and post is dropped without being called.
    if (!root) return;
    root->ShowFBLoginSequence([post = std::move(post)](bool success) {
        // The root is looked up again because the login may answer later, when the earlier pointer
        // need not be valid. The loading popup is hidden whether or not the login succeeded.
        if (UIRoot* ui = UIRoot::Instance()) ui->HideLoadingPopup();
        if (success) post();
    });
}

}  // namespace PopupSteps
