#include "core/ManagersRoot.h"

#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"

void ManagersRoot::awake() {
    // The children are kept with their root.
    engine::keepAcrossLoads(gameObject());
    sceneListener_ = engine::Engine::current().addSceneLoadedListener([this](engine::Scene&) { OnSceneLoaded(); });
}

void ManagersRoot::onDestroy() {
    if (sceneListener_ != 0) engine::Engine::current().removeSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void ManagersRoot::OnSceneLoaded() {
    if (LevelRoot* level = engine::find<LevelRoot>()) transform().setParent(&level->Root());
}

void ManagersRoot::OnLoadNewLevel() {
    transform().setParent(nullptr);
    // Detached from a level root, it would go with the scene of its old parent.
    engine::keepAcrossLoads(gameObject());
}
