#include "platform/engine/ComponentList.h"

#include <algorithm>
#include <iterator>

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

namespace {

bool earlier(const Component* a, const Component* b) {
    return a->classInfo().executionOrder() < b->classInfo().executionOrder();
}

}  // namespace

// Execution order first; equal orders keep the order in which they joined. A few joiners (a
// pooled object switched on again) are inserted one by one; a big batch (a scene coming in, a row
// of pick-ups) is sorted and merged at once through a buffer kept for the next batch.
void ComponentList::mergePending() {
    if (pending_.empty()) return;
    if (pending_.size() <= kInsertOneByOne)
        for (Component* c : pending_) items_.insert(std::upper_bound(items_.begin(), items_.end(), c, earlier), c);
    else
        mergeBatch();
    pending_.clear();
}

// A stable merge sort of the joiners, runs doubling, then one merge with the list.
void ComponentList::mergeBatch() {
    const std::size_t n = pending_.size();
    scratch_.resize(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(lo);
            const auto middle = pending_.begin() + static_cast<std::ptrdiff_t>(std::min(lo + width, n));
            const auto last = pending_.begin() + static_cast<std::ptrdiff_t>(std::min(lo + 2 * width, n));
            std::merge(first, middle, middle, last, scratch_.begin() + static_cast<std::ptrdiff_t>(lo), earlier);
        }
        pending_.swap(scratch_);
    }
    scratch_.clear();
    scratch_.reserve(items_.size() + n);
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(), std::back_inserter(scratch_), earlier);
    items_.swap(scratch_);
}

}  // namespace engine
