#include "game/online/DurvantFacebookManager.h"

#include "core/Asserts.h"
#include "platform/engine/Engine.h"
#include "platform/services/SocialNetwork.h"

void DurvantFacebookManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantFacebookManager woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
}

void DurvantFacebookManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool DurvantFacebookManager::IsLoggedIn() const { return engine::services::socialNetwork().isLoggedIn(); }
