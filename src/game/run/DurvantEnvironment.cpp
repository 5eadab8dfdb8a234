/*
 * Finds the managers' object on start and looks up the road material by the number of the current
 * environment, giving none for None or a number past the list.
 */
#include "game/run/DurvantEnvironment.h"

#include "platform/engine/Engine.h"

void DurvantEnvironment::start() {
    gameplayManagers_ = engine::findWithTag("GameplayManagers");
    if (!gameplayManagers_) engine::logWarning("DurvantEnvironment: no object tagged \"GameplayManagers\"");
}

std::shared_ptr<engine::render::Material> DurvantEnvironment::CurrentAsphalt() const {
    auto index = static_cast<std::size_t>(currentEnvironment);
    if (currentEnvironment == Environments::None || index >= asphaltMaterials.size()) return nullptr;
    return asphaltMaterials[index];
}
