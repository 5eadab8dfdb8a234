/*
 * Sends a message to a list of targets in the order they were added, and lets receivers change
 * that list during the send. The invoke depth tells whether a send is running: additions then go
 * to the end and removals are only marked by position. The marked targets are erased at the start
 * of the next invoke, add or remove made outside a send.
 */
#include "core/Signal.h"

#include <algorithm>
#include <functional>

namespace QRT::Core {
namespace {

// Counts nested invokes by scope, so the depth also drops again when a receiver throws.
class InvokeGuard {
public:
    explicit InvokeGuard(int& depth) : depth_(depth) { ++depth_; }
    ~InvokeGuard() { --depth_; }
    InvokeGuard(const InvokeGuard&) = delete;
    InvokeGuard& operator=(const InvokeGuard&) = delete;

private:
    int& depth_;
};

// The object as the engine compares it: a destroyed one reads as none.
engine::GameObject* Live(engine::GameObject* gameObject) { return engine::Ref<engine::GameObject>(gameObject).get(); }

}  // namespace

// Pending removals are copied because the copied list still holds the marked targets. The depth is
// not, as it counts sends running on the other signal.
Signal::Signal(const Signal& other)
    : targets_(other.targets_), argType_(other.argType_), indicesToRemove_(other.indicesToRemove_) {}

Signal& Signal::operator=(const Signal& other) {
    if (this == &other) return *this;
    targets_ = other.targets_;
    argType_ = other.argType_;
    indicesToRemove_ = other.indicesToRemove_;
    invokeDepth_ = 0;
    return *this;
}

void Signal::Invoke(const engine::MessageArg& value) {
    // A nested invoke must not erase: that would shift the positions the outer loop is walking.
    if (!invoking()) ApplyPendingRemovals();
    InvokeGuard guard(invokeDepth_);
    // While invoking, the list only grows; targets added meanwhile wait for the next invoke.
    const std::size_t count = targets_.size();
    // Walks by index, since a receiver that adds a target may reallocate the list. A target
    // removed during the send keeps its place and still gets this message.
    for (std::size_t i = 0; i < count; ++i)
        if (engine::GameObject* target = targets_[i].gameObject())
            engine::Engine::current().send(*target, targets_[i].message(), value);
}

void Signal::AddTarget(engine::GameObject* gameObject, std::string_view method) {
    if (!invoking()) ApplyPendingRemovals();
    targets_.emplace_back(gameObject, method);
}

void Signal::RemoveTarget(engine::GameObject* gameObject, std::string_view method) {
    // A destroyed object is compared as null, so it matches the targets whose gameObject() is
    // null.
    engine::GameObject* object = Live(gameObject);
    RemoveWhere([&](const SignalTarget& t) { return t.gameObject() == object && t.method() == method; });
}

void Signal::RemoveTarget(engine::GameObject* gameObject) {
    engine::GameObject* object = Live(gameObject);
    RemoveWhere([&](const SignalTarget& t) { return t.gameObject() == object; });
}

void Signal::RemoveAllTargets() {
    RemoveWhere([](const SignalTarget&) { return true; });
}

template <class Matches>
void Signal::RemoveWhere(Matches&& matches) {
    if (!invoking()) ApplyPendingRemovals();
    // Goes backwards so that an erase shifts only targets already checked.
    for (std::size_t i = targets_.size(); i-- > 0;) {
        if (!matches(targets_[i])) continue;
        if (invoking())
            indicesToRemove_.push_back(i);
        else
            targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Signal::ApplyPendingRemovals() {
    if (indicesToRemove_.empty()) return;
    // Each marked position goes once, highest first so that the others stay where they were marked.
    std::sort(indicesToRemove_.begin(), indicesToRemove_.end(), std::greater<>());
    // Marks can repeat when a target is removed twice during one send: 1, 3, 1 sorts to 3, 1, 1,
    // and then 3 and 1 are erased once each.
    auto last = std::unique(indicesToRemove_.begin(), indicesToRemove_.end());
    for (auto it = indicesToRemove_.begin(); it != last; ++it)
        if (*it < targets_.size()) targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(*it));
    indicesToRemove_.clear();
}

void Signal::RemapTargets(const engine::ReferenceRemap& remap) {
    for (SignalTarget& target : targets_) target.remap(remap);
}

}  // namespace QRT::Core
