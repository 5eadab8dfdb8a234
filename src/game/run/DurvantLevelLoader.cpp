/*
 * Brings in the environment scene of the chosen location and takes the previous one out.
 * LoadNewLevel settles the suffix and clears the old objects, then leaves the rest to the
 * LoadLevel routine, which waits for the scenes over several frames and finds the new root by
 * name. loading_ spans those waits and turns away a second request. environmentSceneGo_ keeps the
 * root between loads, and UnloadEnvironment starts from it to reach the track.
 */
#include "game/run/DurvantLevelLoader.h"

#include "core/level/LevelRoot.h"
#include "game/run/AdditionalPoolElements.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/NeverendingTrackModified.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

std::string SceneName(const std::string& suffix) { return "scene_" + suffix; }

}  // namespace

void DurvantLevelLoader::start() {
    environmentManager_ = getComponent<DurvantEnvironment>();
    if (!environmentManager_) engine::logWarning("DurvantLevelLoader: no DurvantEnvironment beside it; Europe is loaded");
}

void DurvantLevelLoader::SendLevelLoaded() {
    UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    if (page) engine::send(page->gameObject(), "LevelLoaded");
    else engine::logWarning("DurvantLevelLoader: no active page to tell \"LevelLoaded\"");
}

void DurvantLevelLoader::LoadNewLevel(bool preload) {
    if (loading_) {
        engine::logWarning("DurvantLevelLoader: \"LoadNewLevel\" while a level is loading; ignored");
        return;
    }
    if (!environmentManager_) environmentManager_ = getComponent<DurvantEnvironment>();
    // Copied before the member is overwritten: it decides whether the location changed and names
    // the scene to unload.
    const std::string oldSuffix = envPostfixLoaded_;
    const auto environment = environmentManager_ ? environmentManager_->currentEnvironment : Environments::Europe;
    const std::string_view suffix = environmentSceneSuffix(environment);
    // An environment without a suffix keeps the previous one, so without preload it counts as
    // unchanged.
    if (!suffix.empty()) envPostfixLoaded_ = std::string(suffix);

    if (envPostfixLoaded_ == oldSuffix && !preload) {
        SendLevelLoaded();
        return;
    }
    UnloadEnvironment();
    const bool hadScene = oldSuffix != "none" && engine::Engine::current().findScene(SceneName(oldSuffix));
    // Going from suffix "a" to "b" passes "scene_a" if that scene is loaded. With the suffix
    // unchanged, as a preload may have it, the name is empty and nothing is unloaded.
    startRoutine(LoadLevel(preload, hadScene && oldSuffix != envPostfixLoaded_ ? SceneName(oldSuffix) : std::string()));
}

void DurvantLevelLoader::UnloadEnvironment() {
    if (!environmentSceneGo_) return;
    // The pool and the track blocks are emptied before the root is destroyed, since the track is
    // reached through it.
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->DestroyPoolElements();
    if (engine::Transform* track = environmentSceneGo_->transform().find("Track"))
        if (auto* endless = track->gameObject().getComponent<NeverendingTrackModified>()) endless->DestroyAllFromScene();
    engine::destroy(*environmentSceneGo_);
    environmentSceneGo_.reset();
}

// oldScene is taken by value because the routine outlives the caller's temporary string; a
// reference would dangle after the first wait.
engine::Routine DurvantLevelLoader::LoadLevel(bool preload, std::string oldScene) {
    loading_ = true;
    engine::Engine& world = engine::Engine::current();
    if (!preload) {
        // The emptied scene of the old location goes too, so that only one environment is loaded.
        if (!oldScene.empty()) co_await engine::done(world.unloadScene(oldScene));
        co_await engine::done(world.loadScene(SceneName(envPostfixLoaded_), engine::LoadMode::Additive));
    }
    co_await engine::endOfFrame();
    // Cleared before the checks below, so a missing root or pool list does not block later
    // requests. Those error returns send neither "LevelLoaded" nor "InitializeGameplay".
    loading_ = false;

    const std::string rootName = "Root_" + envPostfixLoaded_;
    environmentSceneGo_ = engine::findObject(rootName);
    if (!environmentSceneGo_) {
        engine::logError("DurvantLevelLoader: the environment scene has no object \"", rootName, "\"");
        co_return;
    }
    engine::Transform* items = environmentSceneGo_->transform().find("AdditionalItems");
    const auto* additional = items ? items->gameObject().getComponent<AdditionalPoolElements>() : nullptr;
    if (!additional) {
        engine::logError("DurvantLevelLoader: \"", rootName, "\" has no \"AdditionalItems\" with its pool list");
        co_return;
    }
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->AddNewItems(additional->additionalPoolList);
    else engine::logError("DurvantLevelLoader: no objects pool to fill");

    if (preload) engine::send(gameObject(), "InitializeGameplay");
    else SendLevelLoaded();
}

void DurvantLevelLoader::ResetEnvironment() {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnGameover");
    // The environment comes from a scene of its own, so its root gets a separate broadcast.
    if (environmentSceneGo_) engine::broadcast(*environmentSceneGo_, "OnGameover");
    if (engine::GameObject* car = engine::findWithTag("Player")) car->setActive(false);
}
