#include "platform/engine/ComponentList.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace engine {

void ComponentList::add(Component& component) {
    if (component.*membership_) return;  // still listed from before: it is simply live again
    component.*membership_ = true;
    pending_.push_back(&component);
}

void ComponentList::compact() {
    mergePending();
    std::erase_if(items_, [this](Component* c) {
        if (c->isActiveAndEnabled()) return false;
        c->*membership_ = false;
        return true;
    });
}

void ComponentList::mergePending() {
    if (pending_.empty()) return;
    auto middle = static_cast<std::ptrdiff_t>(items_.size());
    items_.insert(items_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Execution order first; equal orders keep the order in which they joined.
    auto earlier = [](const Component* a, const Component* b) {
        return a->classInfo().executionOrder() < b->classInfo().executionOrder();
    };
    std::stable_sort(items_.begin() + middle, items_.end(), earlier);
    std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(), earlier);
}

}  // namespace engine
