#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/EngineSerial.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;
std::uint64_t currentSerial = 0, enginesMade = 0;
constexpr int kLoadFrames = 2;  // frames a scene operation waits before it is carried out

}  // namespace

template <class Call>
void ComponentList::forEach(Call&& call) {
    mergePending();
    // Joiners wait in pending_ until the next walk, so items_ holds still here.
    // A component gets no per-frame callback before its start.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Component* c = items_[i];
        if (c->enabledCalled_ && c->started_) call(*c);
    }
}

Engine::Engine() {
    if (currentEngine) logError("a second engine was created; the newest one is current");
    currentEngine = this;
    currentSerial = ++enginesMade;
    keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    keptScene_->kept_ = true;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    for (auto* scene : loadedScenes()) destroyRoots(*scene);
    flushDestroyed();
    if (currentEngine == this) {
        currentEngine = nullptr;
        currentSerial = 0;
    }
}

std::uint64_t currentEngineSerial() { return currentSerial; }

Engine& Engine::current() { return *currentEngine; }

bool Engine::exists() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- objects

Scene& Engine::sceneForNewObjects() {
    if (buildingScene_) return *buildingScene_;
    if (!activeScene_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        activeScene_ = scenes_.back().get();
    }
    return *activeScene_;
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& object = *objects_.back();
    object.objectIndex_ = objects_.size() - 1;
    addToTagIndex(object);
    if (parent) {
        object.scene_ = parent->gameObject().scene_;
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        addRoot(object, sceneForNewObjects());
    }
    return object;
}

void Engine::addRoot(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    scene.roots_.push_back(&object);
}

void Engine::removeRoot(GameObject& object) {
    if (!object.scene_) return;
    auto& roots = object.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it != roots.end()) roots.erase(it);
}

void Engine::setSceneOfSubtree(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_) setSceneOfSubtree(child->gameObject(), scene);
}

void Engine::parentChanged(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    if (!parent) {
        Scene* scene = object.scene_ ? object.scene_ : &sceneForNewObjects();
        addRoot(object, *scene);
    } else {
        removeRoot(object);
        setSceneOfSubtree(object, parent->gameObject().scene_);
    }
    activationChanged(object);
}

void Engine::keepAcrossLoads(GameObject& object) {
    if (object.transform_.parent_) {
        logDebug("keepAcrossLoads: ", object.name(), " is not a root object; its root decides");
        return;
    }
    if (object.scene_ == keptScene_.get()) return;
    removeRoot(object);
    addRoot(object, *keptScene_);
    setSceneOfSubtree(object, keptScene_.get());
}

GameObject& Engine::cloneTree(const GameObject& original, Transform* parent, ReferenceRemap& remap,
                              std::vector<Component*>& copies) {
    GameObject& copy = createObject(original.name_, parent);
    copy.setTag(original.tag_);
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = original.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    copy.transform_.changed();
    remap.add(original, copy);
    for (const auto& component : original.components_) {
        if (!component || component->destroyed_) continue;
        std::unique_ptr<Component> clone = component->info_->clone(*component);
        if (!clone) continue;
        Component& c = *clone;
        copy.attach(std::move(clone), *component->info_);
        remap.add(*component, c);
        copies.push_back(&c);
    }
    for (Transform* child : original.transform_.children_)
        if (!child->gameObject().destroyed_) cloneTree(child->gameObject(), &copy.transform_, remap, copies);
    return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Transform* parent) {
    beginBatch();
    ReferenceRemap remap;
    std::vector<Component*> copies;
    GameObject& copy = cloneTree(original, parent, remap, copies);
    copy.name_ += "(Clone)";
    for (Component* c : copies) {
        c->info_->remapReferences(*c, remap);
        c->remapReferences(remap);
    }
    endBatch();
    return copy;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyed_ || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingDestroy_.push_back(Ref<Object>(&object));
}

void Engine::destroy(Component& component) {
    if (!component.destroyed_) pendingDestroy_.push_back(Ref<Object>(&component));
}

void Engine::destroyImmediate(GameObject& object) { destroyNow(object); }

void Engine::destroyImmediate(Component& component) { destroyNow(component); }

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    destroySubtree(object);
    if (object.transform_.parent_)
        object.transform_.detachFromParent();
    else
        removeRoot(object);
    object.scene_ = nullptr;
}

void Engine::destroySubtree(GameObject& object) {
    // Children destroyed earlier in this frame may still be listed: they are skipped.
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children_)
            if (!child->gameObject().destroyed_) subtree.push_back(&child->gameObject());

    for (GameObject* o : subtree) o->destroyed_ = true;
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (Component* c = o->components_[i].get(); c && c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (Component* c = o->components_[i].get()) destroyNow(*c);

    for (GameObject* o : subtree) {
        if (o != &object) o->scene_ = nullptr;
        removeFromTagIndex(*o);
        o->releaseHandle();
        removeObject(*o);
    }
}

void Engine::removeObject(GameObject& object) {
    // Swapping the last object into the gap keeps this constant time; the order means nothing.
    const std::size_t index = object.objectIndex_;
    deadObjects_.push_back(std::move(objects_[index]));
    if (index + 1 < objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->objectIndex_ = index;
    }
    objects_.pop_back();
}

void Engine::destroyRoots(Scene& scene) {
    auto& roots = scene.roots_;
    // Callbacks may destroy or add roots meanwhile; every root before i is destroyed.
    for (std::size_t i = 0; i < roots.size();) {
        if (roots[i]->destroyed_)
            ++i;
        else
            destroySubtree(*roots[i]);
    }
    for (GameObject* root : roots) root->scene_ = nullptr;
    roots.clear();
    scene.rootsToCompact_ = false;
}

void Engine::compactDestroyedChildren() {
    // Each list is walked once however many of its entries went this frame, keeping the order.
    for (auto& ref : parentsToCompact_)
        if (GameObject* parent = ref.get()) {
            std::erase_if(parent->transform_.children_, [](Transform* child) {
                GameObject& object = child->gameObject();
                if (!object.destroyed_) return false;
                object.scene_ = nullptr;
                return true;
            });
            parent->childrenToCompact_ = false;
        }
    parentsToCompact_.clear();
    auto compactRoots = [](Scene& scene) {
        if (!scene.rootsToCompact_) return;
        std::erase_if(scene.roots_, [](GameObject* root) {
            if (!root->destroyed_) return false;
            root->scene_ = nullptr;
            return true;
        });
        scene.rootsToCompact_ = false;
    };
    compactRoots(*keptScene_);
    for (auto& scene : scenes_) compactRoots(*scene);
}

void Engine::destroyNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    c.destroyed_ = true;
    routines_.stopAll(c);
    if (c.awoken_) c.onDestroy();
    const_cast<ClassInfoBase*>(c.info_)->removeInstance(c);
    c.releaseHandle();
    if (!c.gameObject_->destroyed_) objectsWithDeadSlots_.push_back(c.gameObject_);
}

void Engine::flushDestroyed() {
    // Objects destroyed here leave their parents' lists together, once all are destroyed.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].get();
        if (auto* object = dynamic_cast<GameObject*>(o)) {
            if (Transform* parent = object->transform_.parent_) {
                GameObject& parentObject = parent->gameObject();
                if (!parentObject.childrenToCompact_) parentsToCompact_.emplace_back(&parentObject);
                parentObject.childrenToCompact_ = true;
            } else if (object->scene_) {
                object->scene_->rootsToCompact_ = true;
            }
            destroySubtree(*object);
        } else if (auto* component = dynamic_cast<Component*>(o)) {
            destroyNow(*component);
        }
    }
    pendingDestroy_.clear();
    compactDestroyedChildren();
    updateList_.compact();
    fixedList_.compact();
    lateList_.compact();
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(batch_, [](Component* c) { return c->destroyed_; });
    for (GameObject* object : objectsWithDeadSlots_) {
        auto& slots = object->components_;
        for (auto& slot : slots)
            if (slot && slot->destroyed_) deadComponents_.push_back(std::move(slot));
        std::erase(slots, nullptr);
    }
    objectsWithDeadSlots_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    const_cast<ClassInfoBase*>(c.info_)->addInstance(c);
    if (batchDepth_ > 0)
        batch_.push_back(&c);
    else
        wake(c);
}

void Engine::wake(Component& c) {
    if (c.destroyed_ || c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    c.awoken_ = true;
    c.awake();
    refresh(c);
}

void Engine::refresh(Component& c) {
    const GameObject& object = *c.gameObject_;
    bool live = !c.destroyed_ && c.awoken_ && c.enabled_ && object.activeInHierarchy_ && !object.destroyed_;
    if (live && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        if (c.info_->hasUpdate()) updateList_.add(c);
        if (c.info_->hasFixedUpdate()) fixedList_.add(c);
        if (c.info_->hasLateUpdate()) lateList_.add(c);
        if (!c.started_) pendingStart_.push_back(&c);
        c.onEnable();
    } else if (!live && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Engine::collectSubtree(GameObject& object, std::vector<Ref<Component>>& out) {
    bool parentActive = !object.transform_.parent_ || object.transform_.parent_->gameObject().activeInHierarchy_;
    bool active = parentActive && object.activeSelf_;
    if (active == object.activeInHierarchy_) return;  // nothing below changes either
    object.activeInHierarchy_ = active;
    for (auto& c : object.components_)
        if (c && !c->destroyed_) out.emplace_back(c.get());
    for (Transform* child : object.transform_.children_) collectSubtree(child->gameObject(), out);
}

void Engine::activationChanged(GameObject& object) {
    // Pools switch objects on and off all the time: one reused list per nesting level.
    if (activationScratch_.size() <= activationDepth_) activationScratch_.emplace_back();
    std::vector<Ref<Component>>& affected = activationScratch_[activationDepth_];
    affected.clear();
    collectSubtree(object, affected);
    ++activationDepth_;
    for (auto& ref : affected) {
        Component* c = ref.get();
        if (!c) continue;
        if (!c->gameObject_->activeInHierarchy_) routines_.stopAll(*c);
        if (batchDepth_ > 0 && !c->awoken_) continue;  // the batch wakes it
        if (!c->awoken_)
            wake(*c);
        else
            refresh(*c);
    }
    --activationDepth_;
}

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(batch_);
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->info_->executionOrder() < b->info_->executionOrder();
    });
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& ref : refs)
        if (Component* c = ref.get()) wake(*c);
}

void Engine::runPendingStarts() {
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

// ---------------------------------------------------------------- frame

void Engine::step(double realDeltaSeconds) {
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    t.realtimeSinceStartup += realDeltaSeconds;
    t.unscaledTime += realDeltaSeconds;
    double scaled = std::min(realDeltaSeconds, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    processSceneOperations();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameStart();
    runPendingStarts();

    fixedAccumulator_ += scaled;
    const double fixedStep = t.fixedDeltaTime;
    while (fixedStep > 0 && fixedAccumulator_ + 1e-9 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        fixedList_.forEach([](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(t.fixedDeltaTime);
        t.fixedTime += fixedStep;
        t.inFixedStep = false;
        t.deltaTime = static_cast<float>(scaled);
        runPendingStarts();
    }
    const float stepShare = fixedStep > 0 ? static_cast<float>(std::clamp(fixedAccumulator_ / fixedStep, 0.0, 1.0)) : 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFixedSteps(stepShare);

    runPendingStarts();
    updateList_.forEach([](Component& c) { c.update(); });
    routines_.resume(RoutineScheduler::Phase::AfterUpdate);
    lateList_.forEach([](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    routines_.resume(RoutineScheduler::Phase::EndOfFrame);
    flushDestroyed();
    input_.endFrame();
}

TimeControl Engine::takeTimeControl() {
    if (timeControlHeld_) {
        logError("the time control is already held: time scale and fixed step stay with their holder");
        return {};
    }
    timeControlHeld_ = true;
    return TimeControl(*this);
}

void Engine::addSystem(FrameSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(FrameSystem& system) { std::erase(systems_, &system); }

// ---------------------------------------------------------------- scenes

Scene* Engine::findScene(std::string_view name) const {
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
        op->done_ = true;
        return op;
    }
    sceneOperations_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> Engine::unloadScene(std::string_view name) {
    auto op = std::make_shared<SceneOperation>(std::string(name), LoadMode::Additive, true);
    sceneOperations_.push_back(op);
    return op;
}

bool Engine::loadSceneNow(std::string_view name, LoadMode mode) {
    if (!sceneRegistered(name)) {
        logError("scene \"", name, "\" cannot be loaded: no such scene is registered");
        return false;
    }
    SceneOperation op(std::string(name), mode, false);
    performLoad(op);
    return true;
}

void Engine::processSceneOperations() {
    // One operation at a time, in the order they were asked for.
    if (sceneOperations_.empty()) return;
    SceneOperation& op = *sceneOperations_.front();
    if (++op.framesWaited_ < kLoadFrames) {
        op.progress_ = 0.9f * static_cast<float>(op.framesWaited_) / kLoadFrames;
        return;
    }
    auto keep = sceneOperations_.front();
    sceneOperations_.erase(sceneOperations_.begin());
    if (op.unload_) {
        if (Scene* scene = findScene(op.sceneName_); scene && !scene->kept_)
            performUnload(*scene);
        else
            logWarning("scene \"", op.sceneName_, "\" cannot be unloaded: it is not loaded");
        op.progress_ = 1;
        op.done_ = true;
        return;
    }
    performLoad(op);
}

void Engine::performUnload(Scene& scene) {
    destroyRoots(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (activeScene_ == &scene) activeScene_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

void Engine::performLoad(SceneOperation& op) {
    const SceneBuilder* builder = findSceneBuilder(op.sceneName_);
    if (op.mode_ == LoadMode::Single) {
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
    buildingScene_ = nullptr;
    endBatch();

    op.progress_ = 1;
    op.done_ = true;
    auto listeners = sceneLoadedListeners_;
    for (auto& [token, listener] : listeners) listener(scene);
}

int Engine::addSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoadedListeners_.emplace_back(nextListenerToken_, std::move(listener));
    return nextListenerToken_++;
}

void Engine::removeSceneLoadedListener(int token) {
    std::erase_if(sceneLoadedListeners_, [token](const auto& entry) { return entry.first == token; });
}

// ---------------------------------------------------------------- application events

template <class Call>
void Engine::notifyAwakeComponents(Call&& call) {
    // Receivers are gathered first: a callback may create or destroy objects.
    std::vector<Ref<Component>> receivers;
    for (const auto& object : objects_)
        if (object->activeInHierarchy_)
            for (const auto& c : object->components_)
                if (c && c->awoken_ && !c->destroyed_) receivers.emplace_back(c.get());
    for (auto& ref : receivers)
        if (Component* c = ref.get()) call(*c);
}

void Engine::applicationPause(bool paused) {
    notifyAwakeComponents([paused](Component& c) { c.onApplicationPause(paused); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationPause(paused);
}

void Engine::applicationFocus(bool focused) {
    focused_ = focused;
    notifyAwakeComponents([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::applicationQuit() {
    notifyAwakeComponents([](Component& c) { c.onApplicationQuit(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationQuit();
    quitRequested_ = true;
}

// ---------------------------------------------------------------- messages

bool Engine::deliver(GameObject& target, MessageId message, const MessageArg& arg) {
    bool delivered = false;
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        if (target.destroyed_ || !target.activeInHierarchy_) break;
        Component* c = target.components_[i].get();
        if (!c || c->destroyed_ || !c->enabled_) continue;
        if (const auto* handler = c->info_->findHandler(message)) {
            (*handler)(*c, arg);
            delivered = true;
        }
    }
    return delivered;
}

bool Engine::send(GameObject& target, MessageId message, const MessageArg& arg, Delivery delivery) {
    checkMessageName(message);
    bool delivered = !target.destroyed_ && target.activeInHierarchy_ && deliver(target, message, arg);
    if (!delivered && delivery == Delivery::Required)
        logError("message \"", message.name(), "\" has no receiver on ", target.name());
    return delivered;
}

bool Engine::broadcastTo(GameObject& object, MessageId message, const MessageArg& arg) {
    if (object.destroyed_ || !object.activeInHierarchy_) return false;
    bool delivered = deliver(object, message, arg);
    // Handlers may re-parent or destroy children, so walk the children as they were.
    // Destroyed objects stay in memory until the frame ends, so the pointers stay valid.
    std::size_t begin = broadcastStack_.size();
    for (Transform* child : object.transform_.children_) broadcastStack_.push_back(&child->gameObject());
    std::size_t end = broadcastStack_.size();
    for (std::size_t i = begin; i < end; ++i)
        delivered = broadcastTo(*broadcastStack_[i], message, arg) || delivered;
    broadcastStack_.resize(begin);
    return delivered;
}

bool Engine::broadcast(GameObject& root, MessageId message, const MessageArg& arg, Delivery delivery) {
    checkMessageName(message);
    bool delivered = broadcastTo(root, message, arg);
    if (!delivered && delivery == Delivery::Required)
        logError("message \"", message.name(), "\" has no receiver under ", root.name());
    return delivered;
}

// ---------------------------------------------------------------- tags

// Live objects only: an object leaves the index when it is destroyed.
void Engine::retag(GameObject& object, std::string tag) {
    if (object.destroyed_) {
        object.tag_ = std::move(tag);
        return;
    }
    removeFromTagIndex(object);
    object.tag_ = std::move(tag);
    addToTagIndex(object);
}

void Engine::addToTagIndex(GameObject& object) {
    auto& tagged = objectsByTag_[object.tag_];
    object.tagIndex_ = tagged.size();
    tagged.push_back(&object);
}

void Engine::removeFromTagIndex(GameObject& object) {
    auto& tagged = objectsByTag_.find(object.tag_)->second;
    GameObject*& slot = tagged[object.tagIndex_];
    slot = tagged.back();
    slot->tagIndex_ = object.tagIndex_;
    tagged.pop_back();
}

// ---------------------------------------------------------------- search

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto tagged = objectsByTag_.find(tag);
    if (tagged == objectsByTag_.end()) return nullptr;
    for (GameObject* object : tagged->second)
        if (object->activeInHierarchy_) return object;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> result;
    auto tagged = objectsByTag_.find(tag);
    if (tagged == objectsByTag_.end()) return result;
    for (GameObject* object : tagged->second)
        if (object->activeInHierarchy_) result.push_back(object);
    return result;
}

GameObject* Engine::findObject(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy_ || object->destroyed_) continue;
        if (slash == std::string_view::npos) {
            if (object->name_ == nameOrPath) return object.get();
            continue;
        }
        if (object->transform_.parent_ || object->name_ != first) continue;
        if (Transform* found = object->transform_.find(nameOrPath.substr(slash + 1));
            found && found->gameObject().activeInHierarchy_)
            return &found->gameObject();
    }
    return nullptr;
}

}  // namespace engine
