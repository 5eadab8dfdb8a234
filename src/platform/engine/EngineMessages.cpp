// Messages by name, the tag index and the search across loaded scenes.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

// ---------------------------------------------------------------- messages

bool Engine::deliver(GameObject& target, MessageId message, const MessageArg& arg) {
    bool delivered = false;
    // A handler may add components to this object, so the loop uses an index and reads the size
    // each time.
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        // Checked before each component: once a handler deactivates or destroys the object, the
        // remaining components get nothing.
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
    // An inactive or destroyed target counts as no receiver, so with Delivery::Required it logs
    // the error too.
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
    // Must come before tag_ changes, since the removal looks up the list by the old tag.
    removeFromTagIndex(object);
    object.tag_ = std::move(tag);
    addToTagIndex(object);
}

void Engine::addToTagIndex(GameObject& object) {
    auto& tagged = objectsByTag_[object.tag_];
    // The object remembers its position, which lets removeFromTagIndex work without a search.
    object.tagIndex_ = tagged.size();
    tagged.push_back(&object);
}

// Needs the object to be listed under its current tag_ at tagIndex_. Removing A from [A, B, C]
// moves C to position 0 and gives [C, B]; removing the last entry assigns it to itself and pops
// it. An emptied list stays in the map, which the searches read as no match.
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
    // With several matches, the one returned depends on earlier removals, as these reorder the
    // list.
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
    // For "Menu/Panel/Title" this is "Menu", which must be the name of a root; "Panel/Title" is
    // then looked up below it. Without a slash the whole name is compared with objects at any
    // depth.
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy_ || object->destroyed_) continue;
        if (slash == std::string_view::npos) {
            if (object->name_ == nameOrPath) return object.get();
            continue;
        }
        if (object->transform_.parent_ || object->name_ != first) continue;
        // When the rest of the path is not found or is inactive, the search goes on to other roots
        // of the same name.
        if (Transform* found = object->transform_.find(nameOrPath.substr(slash + 1));
            found && found->gameObject().activeInHierarchy_)
            return &found->gameObject();
    }
    return nullptr;
}

}  // namespace engine
