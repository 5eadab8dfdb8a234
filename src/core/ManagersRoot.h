#pragma once

#include "platform/engine/Component.h"

// The parent of the long-lived managers. It keeps itself and its children across scene loads and,
// after every load that brings a level root, hangs itself under it, so that the run-wide
// broadcasts under the level root reach every manager.
class ManagersRoot : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnLoadNewLevel", &ManagersRoot::OnLoadNewLevel); }

    void awake() override;
    void onDestroy() override;

private:
    void OnSceneLoaded();
    void OnLoadNewLevel();  // back to the top of the scene graph

    int sceneListener_ = 0;
};
