/*
 * Presses a popup's button from code by invoking its release signal, and closes the front popup.
 * PressIfUsable and Press share Invoke and differ only in whether a Disabled button counts.
 */
#include "game/ui/popups/PopupButtons.h"

#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Component.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

namespace PopupButtons {

namespace {

bool Invoke(const engine::Component& popup, std::string_view path, bool evenDisabled) {
    UIButton* button = SharedUI::ChildComponent<UIButton>(popup.gameObject(), path);
    if (!button || (!evenDisabled && button->State() == UIButton::StateType::Disabled)) return false;
    button->onReleaseEvent.Invoke(button);
    return true;
}

}  // namespace

bool PressIfUsable(const engine::Component& popup, std::string_view path) { return Invoke(popup, path, false); }

bool Press(const engine::Component& popup, std::string_view path) { return Invoke(popup, path, true); }

void Close(std::function<void()> callback) {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) {
        // The transition manager takes over the callback here, so the return keeps it from being
        // run a second time below.
        transitions->ClosePopup(std::move(callback));
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    // The default argument is an empty function, and calling one throws.
    if (callback) callback();
}

}  // namespace PopupButtons
