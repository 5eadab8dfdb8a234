#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class DurvantEnvironment;
namespace engine {
class GameObject;
}

// Loads the environment scene of the next run beside the main scene and replaces it when the
// location changes. It sits beside the run controller on the object tagged "GameplayManagers".
//
// "LoadNewLevel" (bool preload): with the location unchanged and no preload, the page hears
// "LevelLoaded" at once. Otherwise the loaded environment's pool objects, track blocks, root and
// scene go, "scene_" + suffix is loaded additively, its extra pool kinds are handed to the pools,
// and the active page hears "LevelLoaded" (with preload, start-up has loaded the scene itself and
// the run controller on this object is sent "InitializeGameplay" instead).
class DurvantLevelLoader : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("LoadNewLevel", &DurvantLevelLoader::LoadNewLevel);
        c.message("ResetEnvironment", &DurvantLevelLoader::ResetEnvironment);
    }

    const std::string& EnvPostfixLoaded() const { return envPostfixLoaded_; }
    engine::GameObject* EnvironmentSceneGo() const { return environmentSceneGo_.get(); }
    bool Loading() const { return loading_; }

    void start() override;

private:
    void LoadNewLevel(bool preload);
    // Ends the run in the loaded environment and parks the player's car.
    void ResetEnvironment();
    engine::Routine LoadLevel(bool preload, std::string oldScene);
    void SendLevelLoaded();
    void UnloadEnvironment();

    std::string envPostfixLoaded_ = "none";
    engine::Ref<engine::GameObject> environmentSceneGo_;
    engine::Ref<DurvantEnvironment> environmentManager_;
    bool loading_ = false;
};
