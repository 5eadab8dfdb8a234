/*
 * Lends ready-made animated copies to obstacles that have been hit, so that none is created during
 * play. start fills a cache for each entry of animatedObstacles; placing and freeing then find the
 * entry by the obstacle's type. An entry holds its copies in cache_ and the positions of the idle
 * ones in freeIndices_, and a position leaves that list while its copy is lent.
 */
#include "game/run/DurvantObjectManager.h"

#include <algorithm>
#include <string>

#include "core/Asserts.h"
#include "platform/engine/Engine.h"

namespace {

const char* TypeName(DurvantObject::ObjectType type) {
    switch (type) {
        case DurvantObject::ObjectType::Trash: return "Trash";
        case DurvantObject::ObjectType::ToDo: return "ToDo";
        case DurvantObject::ObjectType::Void: return "Void";
    }
    return "?";
}

}  // namespace

// The copies are made under the manager, so that they go with the environment scene.
void DurvantObjectManager::AnimatedObstacle::InitCache(engine::Transform& holder) {
    cache_.clear();
    freeIndices_.clear();
    if (!prefab) return;
    // A cacheSize of 3 gives free indices 0, 1, 2; GetInstance takes from the back, so copy 2 goes
    // out first.
    for (int i = 0; i < cacheSize; ++i) {
        engine::GameObject& copy = engine::instantiate(*prefab);
        copy.transform().setParent(&holder);
        copy.setActive(false);
        cache_.emplace_back(copy);
        freeIndices_.push_back(i);
    }
}

// The cache does not grow: with every copy lent, the caller gets null.
engine::GameObject* DurvantObjectManager::AnimatedObstacle::GetInstance() {
    if (freeIndices_.empty()) {
        QRT::Core::Asserts::Assert(false, "AnimatedObstacle.GetInstance: every copy is in use");
        return nullptr;
    }
    const int index = freeIndices_.back();
    freeIndices_.pop_back();
    engine::GameObject* copy = cache_[static_cast<std::size_t>(index)].get();
    if (copy) copy->setActive(true);
    return copy;
}

void DurvantObjectManager::AnimatedObstacle::FreeInstance(engine::GameObject& go) {
    // Comes before the lookup, so even an object from outside this cache is switched off.
    go.setActive(false);
    auto found = std::find_if(cache_.begin(), cache_.end(), [&](const auto& copy) { return copy == &go; });
    if (found == cache_.end()) {
        QRT::Core::Asserts::Assert(false, "AnimatedObstacle.FreeInstance: the object is not in this cache");
        return;
    }
    const int index = static_cast<int>(found - cache_.begin());
    // An index listed twice would lend one copy to two obstacles at once.
    if (std::find(freeIndices_.begin(), freeIndices_.end(), index) != freeIndices_.end()) {
        engine::logWarning("AnimatedObstacle.FreeInstance: ", go.name(), " is free already; freeing it again does nothing");
        return;
    }
    freeIndices_.push_back(index);
}

void DurvantObjectManager::start() {
    for (AnimatedObstacle& entry : animatedObstacles) entry.InitCache(transform());
}

// The first entry of a type wins; a later one with the same type is not reached.
DurvantObjectManager::AnimatedObstacle* DurvantObjectManager::Entry(DurvantObject::ObjectType type) {
    auto found = std::find_if(animatedObstacles.begin(), animatedObstacles.end(),
                              [type](const AnimatedObstacle& entry) { return entry.type == type; });
    return found == animatedObstacles.end() ? nullptr : &*found;
}

// Without an entry or an idle copy, obj is left unchanged.
void DurvantObjectManager::PlaceAnimatedObstacle(DurvantObject& obj) {
    AnimatedObstacle* entry = Entry(obj.type);
    if (!entry) return;
    engine::GameObject* copy = entry->GetInstance();
    if (!copy) return;
    // Kept on the obstacle so that OnPopFromTrack knows which copy to return.
    obj.animatedInstance = copy;
    copy->transform().setPosition(obj.transform().position());
    copy->transform().setRotation(obj.transform().rotation());
    obj.animationStarted = true;
}

void DurvantObjectManager::FreeAnimatedObstacle(DurvantObject::ObjectType type, engine::GameObject& instance) {
    AnimatedObstacle* entry = Entry(type);
    if (!entry) {
        QRT::Core::Asserts::Assert(false, std::string("No animated obstacle of type ") + TypeName(type));
        return;
    }
    entry->FreeInstance(instance);
}

