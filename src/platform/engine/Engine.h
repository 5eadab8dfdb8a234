#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentList.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/MessageId.h"
#include "platform/engine/ReferenceRemap.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TimeControl.h"

namespace engine {

enum class Delivery { Optional, Required };

// The world: owns every game object, runs the frame, loads scenes, delivers messages and
// answers searches. One engine is current at a time (the game's, or a test's).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // Objects
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    void destroy(GameObject& object);  // at the end of the frame
    void destroy(Component& component);
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);
    void keepAcrossLoads(GameObject& object);

    // Scenes
    std::shared_ptr<SceneOperation> loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> unloadScene(std::string_view name);
    bool loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene* findScene(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;  // the kept set included, first
    int addSceneLoadedListener(std::function<void(Scene&)> listener);
    void removeSceneLoadedListener(int token);

    // Frame
    void step(double realDeltaSeconds);
    const Time& time() const { return time_; }
    // The setters of the time scale and fixed step, to one holder at a time; empty (and an
    // error logged) while another holder has them.
    TimeControl takeTimeControl();
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    // While on, what the fixed steps move is shown between the poses of the last two steps, by
    // how far the frame has gone into the next step, so that frames drawn at any rate show smooth
    // motion (a step behind). Off by default: transforms stand where the last step left them.
    void setRenderInterpolation(bool on) { renderInterpolation_ = on; }
    bool renderInterpolation() const { return renderInterpolation_; }
    void addSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);
    // The frame system of type T that this engine owns: made and added on first use, and
    // destroyed after every object, so components may keep using it until they are gone.
    template <class T>
    T& ownedSystem();

    // Application events, as the platform reports them
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    bool hasFocus() const { return focused_; }  // as last reported; true until told otherwise
    void applicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Messages by name: only enabled components of active objects receive them.
    bool send(GameObject& target, MessageId message, const MessageArg& arg = {}, Delivery delivery = Delivery::Optional);
    bool broadcast(GameObject& root, MessageId message, const MessageArg& arg = {},
                   Delivery delivery = Delivery::Optional);

    // Search across loaded scenes
    template <class T>
    T* find(bool includeInactive = false);
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false);
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findObject(std::string_view nameOrPath) const;  // active objects only

    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class TimeControl;

    // Lifecycle
    void componentAttached(Component& component);
    void wake(Component& component);
    void refresh(Component& component);
    void activationChanged(GameObject& object);
    void collectSubtree(GameObject& object, std::vector<Ref<Component>>& out);
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    void runPendingStarts();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    // Destroys the object and its subtree, leaving the object in its parent's children or
    // its scene's roots: the caller takes it out (at once, or with others at the frame's end).
    void destroySubtree(GameObject& object);
    void destroyRoots(Scene& scene);
    void compactDestroyedChildren();
    void removeObject(GameObject& object);
    void flushDestroyed();
    void parentChanged(GameObject& object);
    static void setSceneOfSubtree(GameObject& object, Scene* scene);

    // Scenes
    Scene& sceneForNewObjects();
    void processSceneOperations();
    void performLoad(SceneOperation& op);
    void performUnload(Scene& scene);
    void removeRoot(GameObject& object);
    void addRoot(GameObject& object, Scene& scene);

    // Tags
    void retag(GameObject& object, std::string tag);
    void addToTagIndex(GameObject& object);
    void removeFromTagIndex(GameObject& object);

    GameObject& cloneTree(const GameObject& original, Transform* parent, ReferenceRemap& remap,
                          std::vector<Component*>& copies);
    bool deliver(GameObject& target, MessageId message, const MessageArg& arg);
    bool broadcastTo(GameObject& object, MessageId message, const MessageArg& arg);

    template <class T>
    bool classMatches(const ClassInfoBase& info);
    template <class Call>
    void notifyAwakeComponents(Call&& call);

    std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;  // first, so it outlives the objects
    Time time_;
    Input input_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<GameObject>> parentsToCompact_;
    std::vector<GameObject*> objectsWithDeadSlots_;
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> objectsByTag_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keptScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> sceneOperations_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
    int nextListenerToken_ = 1;
    std::vector<FrameSystem*> systems_;

    ComponentList updateList_{&Component::inUpdateList_};
    ComponentList fixedList_{&Component::inFixedList_};
    ComponentList lateList_{&Component::inLateList_};
    std::vector<Component*> pendingStart_;
    std::vector<Component*> batch_;
    std::vector<GameObject*> broadcastStack_;
    std::vector<std::vector<Ref<Component>>> activationScratch_;
    std::size_t activationDepth_ = 0;
    int batchDepth_ = 0;
    std::uint64_t nextSequence_ = 1;
    double fixedAccumulator_ = 0;
    bool renderInterpolation_ = false;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool timeControlHeld_ = false;
};

template <class T>
bool Engine::classMatches(const ClassInfoBase& info) {
    // Whether a class derives from T is fixed, so it is decided once per class from a live instance.
    static std::vector<signed char> verdicts;
    if (verdicts.size() <= info.id()) verdicts.resize(info.id() + 1, -1);
    signed char& verdict = verdicts[info.id()];
    if (verdict < 0) {
        if (info.instances().empty()) return false;
        verdict = dynamic_cast<T*>(info.instances().front()) ? 1 : 0;
    }
    return verdict == 1;
}

template <class T>
T& Engine::ownedSystem() {
    static_assert(std::is_base_of_v<FrameSystem, T>);
    for (const auto& system : ownedSystems_)
        if (auto* typed = dynamic_cast<T*>(system.get())) return *typed;
    auto system = std::make_unique<T>();
    T& result = *system;
    ownedSystems_.push_back(std::move(system));
    addSystem(result);
    return result;
}

template <class T>
T* Engine::find(bool includeInactive) {
    for (ClassInfoBase* info : ClassInfoBase::all()) {
        if (info->instances().empty() || !classMatches<T>(*info)) continue;
        for (Component* c : info->instances())
            if (includeInactive || c->gameObject().activeInHierarchy()) return static_cast<T*>(dynamic_cast<T*>(c));
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findAll(bool includeInactive) {
    std::vector<T*> result;
    for (ClassInfoBase* info : ClassInfoBase::all()) {
        if (info->instances().empty() || !classMatches<T>(*info)) continue;
        for (Component* c : info->instances())
            if (includeInactive || c->gameObject().activeInHierarchy()) result.push_back(dynamic_cast<T*>(c));
    }
    return result;
}

// Conveniences on the current engine.
inline const Time& time() { return Engine::current().time(); }
inline Input& input() { return Engine::current().input(); }
inline GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr) {
    return Engine::current().createObject(std::move(name), parent);
}
inline GameObject& instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
}
inline void destroy(GameObject& object) { Engine::current().destroy(object); }
inline void destroy(Component& component) { Engine::current().destroy(component); }
inline void keepAcrossLoads(GameObject& object) { Engine::current().keepAcrossLoads(object); }
template <class T>
T* find(bool includeInactive = false) {
    return Engine::current().find<T>(includeInactive);
}
template <class T>
std::vector<T*> findAll(bool includeInactive = false) {
    return Engine::current().findAll<T>(includeInactive);
}
inline GameObject* findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
inline GameObject* findObject(std::string_view name) { return Engine::current().findObject(name); }
inline bool send(GameObject& target, std::string_view message, const MessageArg& arg = {},
                 Delivery delivery = Delivery::Optional) {
    return Engine::current().send(target, MessageId(message), arg, delivery);
}
inline bool broadcast(GameObject& root, std::string_view message, const MessageArg& arg = {},
                      Delivery delivery = Delivery::Optional) {
    return Engine::current().broadcast(root, MessageId(message), arg, delivery);
}

}  // namespace engine
