/*
 * Gives the older UI its layout size and takes buttons out of use, with the latest manager to wake
 * as the shared instance.
 */
#include "ui/framework/legacy/UIManager_OLD.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "ui/framework/legacy/Button.h"

float UIManager_OLD::screenWidth() {
    return useCustomScreenRect ? customScreenRect.width : static_cast<float>(engine::render::screenWidth());
}

float UIManager_OLD::screenHeight() {
    return useCustomScreenRect ? customScreenRect.height : static_cast<float>(engine::render::screenHeight());
}

void UIManager_OLD::DestroyButton(const std::shared_ptr<QRT::UI::Button>& button) {
    if (!button) return;
    // The slots share ownership, so one left filled would keep the destroyed button alive.
    for (auto& slot : buttonUnderFinger)
        if (slot == button) slot.reset();
    button->Destroy();
    std::erase(buttons, button);
}

void UIManager_OLD::awake() { instance_ = this; }

void UIManager_OLD::onDestroy() {
    // Another manager may have taken over since, and its registration must survive.
    if (instance_ == this) instance_ = nullptr;
}
