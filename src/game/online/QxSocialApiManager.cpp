#include "game/online/QxSocialApiManager.h"

#include "core/Asserts.h"
#include "platform/engine/Engine.h"

void QxSocialApiManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second QxSocialApiManager woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
}

void QxSocialApiManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
