// Loading and unloading scenes, at once or after a few frames.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int kLoadFrames = 2;  // frames a scene operation waits before it is carried out

}  // namespace

// ---------------------------------------------------------------- scenes

Scene* Engine::findScene(std::string_view name) const {
    // When loaded scenes share a name, the one loaded first wins, and the kept scene is tried
    // last.
    for (const auto& scene : scenes_)
        if (scene->name() == name) return scene.get();
    return name == keptScene_->name() ? keptScene_.get() : nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> result{keptScene_.get()};
    for (const auto& scene : scenes_) result.push_back(scene.get());
    return result;
}

std::shared_ptr<SceneOperation> Engine::loadScene(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>(std::string(name), mode, false);
    if (!sceneRegistered(name)) {
        logError("scene \"", name, "\" cannot be loaded: no such scene is registered");
        // The caller gets an operation that is already done, so waiting on it ends although
        // nothing was loaded.
        op->done_ = true;
        return op;
    }
    sceneOperations_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> Engine::unloadScene(std::string_view name) {
    auto op = std::make_shared<SceneOperation>(std::string(name), LoadMode::Additive, true);
    // The name is not checked here but when the operation is carried out, so a scene that an
    // earlier operation loads can be named.
    sceneOperations_.push_back(op);
    return op;
}

bool Engine::loadSceneNow(std::string_view name, LoadMode mode) {
    if (!sceneRegistered(name)) {
        logError("scene \"", name, "\" cannot be loaded: no such scene is registered");
        return false;
    }
    // This operation never enters the queue, so the load overtakes those still waiting there.
    SceneOperation op(std::string(name), mode, false);
    performLoad(op);
    return true;
}

void Engine::processSceneOperations() {
    // One operation at a time, in the order they were asked for.
    if (sceneOperations_.empty()) return;
    SceneOperation& op = *sceneOperations_.front();
    // The first call sets progress to 0.9 * 1 / 2 = 0.45 and the second carries the operation out.
    // Only the front one counts frames, so two asked for together finish on the second and fourth
    // calls.
    if (++op.framesWaited_ < kLoadFrames) {
        op.progress_ = 0.9f * static_cast<float>(op.framesWaited_) / kLoadFrames;
        return;
    }
    // Holds the operation alive after the erase, as op refers to it and the caller may have
    // dropped its own pointer.
    auto keep = sceneOperations_.front();
    sceneOperations_.erase(sceneOperations_.begin());
    if (op.unload_) {
        if (Scene* scene = findScene(op.sceneName_); scene && !scene->kept_)
            performUnload(*scene);
        else
            logWarning("scene \"", op.sceneName_, "\" cannot be unloaded: it is not loaded");
        op.progress_ = 1;
        // Set even when nothing was unloaded: done means finished, not successful.
        op.done_ = true;
        return;
    }
    performLoad(op);
}

void Engine::performUnload(Scene& scene) {
    destroyRoots(scene);
    // Looked up only after destroyRoots, whose callbacks may change scenes_ and invalidate an
    // iterator.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (activeScene_ == &scene) activeScene_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

void Engine::performLoad(SceneOperation& op) {
    const SceneBuilder* builder = findSceneBuilder(op.sceneName_);
    if (op.mode_ == LoadMode::Single) {
        // performUnload erases from scenes_, so the loop runs over a copy of the pointers. The
        // kept scene is not in scenes_ and survives a Single load.
        std::vector<Scene*> old;
        for (const auto& scene : scenes_) old.push_back(scene.get());
        for (Scene* scene : old) performUnload(*scene);
    }
    scenes_.push_back(std::make_unique<Scene>(op.sceneName_));
    Scene& scene = *scenes_.back();
    if (op.mode_ == LoadMode::Single || !activeScene_) activeScene_ = &scene;

    beginBatch();
    buildingScene_ = &scene;
    if (builder) (*builder)(scene);
    // Reset before endBatch, so what runs there no longer sees a scene being built.
    buildingScene_ = nullptr;
    endBatch();

    op.progress_ = 1;
    op.done_ = true;
    // Listeners may add or remove listeners, so a copy is called; one removed meanwhile still
    // hears of this scene.
    auto listeners = sceneLoadedListeners_;
    for (auto& [token, listener] : listeners) listener(scene);
}

int Engine::addSceneLoadedListener(std::function<void(Scene&)> listener) {
    // The entry is stored under the same token that is returned; the counter moves on only
    // afterwards.
    sceneLoadedListeners_.emplace_back(nextListenerToken_, std::move(listener));
    return nextListenerToken_++;
}

void Engine::removeSceneLoadedListener(int token) {
    std::erase_if(sceneLoadedListeners_, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace engine
