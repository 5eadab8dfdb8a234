/*
 * Creates and clones game objects, wakes and starts their components, and drives them through a
 * frame. A component goes from attachment through wake() to refresh(), which reports enabling or
 * disabling, joins it to the per-frame lists and queues its start. Batches hold waking back until
 * a cloned tree is complete, and activation changes lead into the same wake and refresh path.
 * step() fixes the order of scene operations, starts, fixed steps, updates, routines, rendering
 * and destruction. Callbacks may change the world meanwhile, so the walks rely on indexes or on
 * lists of Refs gathered beforehand.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/EngineSerial.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;
// A serial of 0 means no current engine. Serials are not reused, so they tell two engines apart
// even when the second gets the first one's address.
std::uint64_t currentSerial = 0, enginesMade = 0;

}  // namespace

template <class Call>
void ComponentList::forEach(Call&& call) {
    mergePending();
    // Joiners wait in pending_ until the next walk, so items_ holds still here.
    // A component gets no per-frame callback before its start.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Component* c = items_[i];
        // A disabled component keeps its entry until compaction, so the flags are tested at the
        // call; one switched off by an earlier callback in this walk is skipped too.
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
    // The objects go while this engine is still current, so code that runs during their
    // destruction can still reach it.
    for (auto* scene : loadedScenes()) destroyRoots(*scene);
    flushDestroyed();
    if (currentEngine == this) {
        currentEngine = nullptr;
        currentSerial = 0;
    }
}

std::uint64_t currentEngineSerial() { return currentSerial; }

// There must be a current engine: the pointer is not tested, so ask exists() first when in doubt.
Engine& Engine::current() { return *currentEngine; }

bool Engine::exists() { return currentEngine != nullptr; }

// ---------------------------------------------------------------- objects

Scene& Engine::sceneForNewObjects() {
    // A scene under construction takes new roots ahead of the active one; with neither, a fresh
    // "Untitled" scene becomes active.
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
    // The index is the object's own position in objects_, so whatever reorders that vector must
    // update it.
    object.objectIndex_ = objects_.size() - 1;
    addToTagIndex(object);
    // A child takes its scene and active state from the parent and is not listed in the scene's
    // roots; only parentless objects are.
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

// Expects transform_.parent_ to hold the new parent already. A detached object becomes a root of
// the scene it was in.
void Engine::parentChanged(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    if (!parent) {
        Scene* scene = object.scene_ ? object.scene_ : &sceneForNewObjects();
        addRoot(object, *scene);
    } else {
        // Must come before the scene changes, because removeRoot() searches the roots of the
        // object's present scene. It does nothing if the object was not a root.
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

// Copies parents before children, recording each original and its copy in remap. References are
// left alone here, since they may point to parts of the tree not copied yet.
GameObject& Engine::cloneTree(const GameObject& original, Transform* parent, ReferenceRemap& remap,
                              std::vector<Component*>& copies) {
    GameObject& copy = createObject(original.name_, parent);
    copy.setTag(original.tag_);
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // createObject() took over only the parent's state; the copied activeSelf_ counts as well, so
    // a switched-off original gives an inactive copy even under an active parent.
    copy.activeInHierarchy_ = original.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    copy.transform_.localChanged();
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

// The batch keeps awake() from running until references within the tree point to the copies;
// otherwise a copy could wake while still referring to the original's parts.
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


// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    const_cast<ClassInfoBase*>(c.info_)->addInstance(c);
    if (batchDepth_ > 0)
        batch_.push_back(&c);
    else
        wake(c);
}

// Runs awake() at most once. A component on an inactive object stays unawoken until
// activationChanged() brings it back here. The flag is set before the call so that a nested
// activation change cannot wake it twice, and refresh() comes after, so a component that disables
// itself in awake() gets no onEnable().
void Engine::wake(Component& c) {
    if (c.destroyed_ || c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    c.awoken_ = true;
    c.awake();
    refresh(c);
}

// enabledCalled_ holds the last state reported, so onEnable() and onDisable() alternate however
// often this runs. It changes before the callback, letting a nested refresh() compare with the new
// state. Disabling leaves the list entries in place.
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
    // If a parent is switched off above a child whose own activeSelf_ is already false, the child
    // was inactive before and still is, so its whole branch is skipped.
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
    // Raised only after collecting, so that a callback which switches another object fills the
    // next list and not this one.
    ++activationDepth_;
    // The loop takes its begin and end before any callback. A nested call may grow
    // activationScratch_, which moves the inner vectors but not their elements, so do not use the
    // name affected once callbacks have run.
    for (auto& ref : affected) {
        Component* c = ref.get();
        if (!c) continue;
        // Routines stop when the object goes inactive; disabling just the component does not stop
        // them here.
        if (!c->gameObject_->activeInHierarchy_) routines_.stopAll(*c);
        if (batchDepth_ > 0 && !c->awoken_) continue;  // the batch wakes it
        if (!c->awoken_)
            wake(*c);
        else
            refresh(*c);
    }
    --activationDepth_;
}

// Only the outermost batch wakes anything: an instantiate() inside another batch takes the depth
// from 2 to 1 and returns.
void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    // Emptied before waking, because an awake() may open a batch of its own and fill batch_ again.
    batch.swap(batch_);
    // Stable, so equal orders wake as attached: orders 0, -5, 0 wake the second component, then
    // the first, then the third.
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->info_->executionOrder() < b->info_->executionOrder();
    });
    // An awake() may destroy a component later in the list; its Ref then yields null and is
    // skipped.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& ref : refs)
        if (Component* c = ref.get()) wake(*c);
}

void Engine::runPendingStarts() {
    // The size is read anew each round, since start() may enable more components, which then start
    // in this same pass. The started_ test covers one queued twice by being disabled and enabled
    // again before its start; one disabled now is queued again when next enabled.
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
    // The limit applies before the scale: with a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // advances scaled time by 0.2 and unscaled time by 0.5.
    double scaled = std::min(realDeltaSeconds, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    processSceneOperations();
    // Walked by index, because a callback may add a system through ownedSystem() and make the
    // vector reallocate.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameStart();
    runPendingStarts();

    fixedAccumulator_ += scaled;
    const double fixedStep = t.fixedDeltaTime;
    // With a step of 0.02, a scaled frame of 0.05 runs two steps and carries 0.01 over, making
    // stepShare 0.5. The tolerance keeps rounding from delaying a step that is due, and a step of
    // zero or less runs none.
    while (fixedStep > 0 && fixedAccumulator_ + 1e-9 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        t.inFixedStep = true;
        // Fixed callbacks read the step length as deltaTime; the frame's own value is put back
        // before anything else runs.
        t.deltaTime = t.fixedDeltaTime;
        fixedList_.forEach([](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(t.fixedDeltaTime);
        t.fixedTime += fixedStep;
        t.inFixedStep = false;
        t.deltaTime = static_cast<float>(scaled);
        runPendingStarts();
    }
    // The tolerance can leave the accumulator slightly below zero, hence the lower bound.
    const float stepShare = fixedStep > 0 ? static_cast<float>(std::clamp(fixedAccumulator_ / fixedStep, 0.0, 1.0)) : 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFixedSteps(stepShare);

    runPendingStarts();
    // A component first enabled during these updates waits in pendingStart_, which this step does
    // not walk again, so lateUpdate() passes over it until it has started.
    updateList_.forEach([](Component& c) { c.update(); });
    routines_.resume(RoutineScheduler::Phase::AfterUpdate);
    lateList_.forEach([](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    routines_.resume(RoutineScheduler::Phase::EndOfFrame);
    // Destruction waits until rendering and the end-of-frame routines are done.
    flushDestroyed();
    input_.endFrame();
}

// The second of two overlapping requests gets an empty control, so callers must be ready for one.
TimeControl Engine::takeTimeControl() {
    if (timeControlHeld_) {
        logError("the time control is already held: time scale and fixed step stay with their holder");
        return {};
    }
    timeControlHeld_ = true;
    return TimeControl(*this);
}

// The list does not own its systems: one added here must be removed before it is destroyed.
// Systems are called in the order added.
void Engine::addSystem(FrameSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(FrameSystem& system) { std::erase(systems_, &system); }

// ---------------------------------------------------------------- application events

template <class Call>
void Engine::notifyAwakeComponents(Call&& call) {
    // Receivers are gathered first: a callback may create or destroy objects.
    std::vector<Ref<Component>> receivers;
    // Disabled components on active objects are included, since awoken_ is tested and enabled_ is
    // not.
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
    // Set first, so hasFocus() already gives the new answer inside the callbacks.
    focused_ = focused;
    notifyAwakeComponents([focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::applicationQuit() {
    notifyAwakeComponents([](Component& c) { c.onApplicationQuit(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->applicationQuit();
    // Set last: components are told first, then systems, and this call raises the flag only once
    // both are done.
    quitRequested_ = true;
}

}  // namespace engine
