/*
 * Keeps a single instance across scene loads and answers each achievement type lookup with a
 * failed check and -1.
 */
#include "game/online/DurvantSocial.h"

#include "core/Asserts.h"
#include "platform/engine/Engine.h"

void DurvantSocial::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantSocial woke");
    instance_ = this;
    engine::keepAcrossLoads(gameObject());
}

void DurvantSocial::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

int DurvantSocial::GetAchievementType(const std::string& achievementId) const {
    std::string message = "Could not find achievement type for id: ";
    message += achievementId;
    QRT::Core::Asserts::Assert(false, message);
    // Reached where a failed check does not stop the program.
    return -1;
}
