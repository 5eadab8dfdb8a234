#include "game/ui/pages/UIRewardPage.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenSystem.h"

void UIRewardPage::StopAllAnimations() {
    stopAllRoutines();
    engine::tween::tweens().stop(gameObject());
}

void UIRewardPage::onEnable() {
    firstStep = true;
    UIPage::onEnable();
}
