#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes are code: a builder registered by name creates the scene's objects.
void registerScene(std::string name, SceneBuilder builder);
bool sceneRegistered(std::string_view name);
const SceneBuilder* findSceneBuilder(std::string_view name);

enum class LoadMode { Single, Additive };

// A loaded scene and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isKeptAcrossLoads() const { return kept_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool kept_ = false;
    bool rootsToCompact_ = false;  // destroyed roots wait in the list until the frame's destroys end
};

// A scene load or unload in progress; progress runs from 0 to 1 over a few frames.
class SceneOperation {
public:
    SceneOperation(std::string sceneName, LoadMode mode, bool unload)
        : sceneName_(std::move(sceneName)), mode_(mode), unload_(unload) {}
    const std::string& sceneName() const { return sceneName_; }
    LoadMode mode() const { return mode_; }
    bool isUnload() const { return unload_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class Engine;
    std::string sceneName_;
    LoadMode mode_;
    bool unload_;
    float progress_ = 0;
    bool done_ = false;
    int framesWaited_ = 0;
};

}  // namespace engine
