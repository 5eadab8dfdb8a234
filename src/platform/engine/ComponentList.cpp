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

// Execution order first; equal orders keep the order in which they joined. A few joiners (a
// pooled object switched on again) are inserted one by one, which needs no scratch buffer, so a
// steady run allocates nothing; a big batch (a scene coming in) is sorted and merged at once.
void ComponentList::mergePending() {
    if (pending_.empty()) return;
    auto earlier = [](const Component* a, const Component* b) {
        return a->classInfo().executionOrder() < b->classInfo().executionOrder();
    };
    if (pending_.size() <= kInsertOneByOne) {
        for (Component* c : pending_) items_.insert(std::upper_bound(items_.begin(), items_.end(), c, earlier), c);
    } else {
        auto middle = static_cast<std::ptrdiff_t>(items_.size());
        items_.insert(items_.end(), pending_.begin(), pending_.end());
        std::stable_sort(items_.begin() + middle, items_.end(), earlier);
        std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(), earlier);
    }
    pending_.clear();
}

}  // namespace engine
