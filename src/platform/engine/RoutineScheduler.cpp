/*
 * Runs coroutines on behalf of components. A started routine runs at once to its first wait, and
 * each resume(phase) pass then continues those whose wait is over. Stopping has stages: the slot
 * is marked and leaves the owner index, its frame is destroyed once busy_ is back to zero, and
 * sweep() then recycles the slot. Slots and index nodes are kept for reuse.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_)
        if (slot->root) slot->root.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle root = routine.release();
    // An empty Routine starts nothing and reports id 0.
    if (!root) return 0;
    std::unique_ptr<RoutineSlot> slot = takeSlot();
    slot->id = nextId_++;
    slot->owner = &owner;
    slot->ownerRef = Ref<Component>(&owner);
    slot->name.assign(name);
    slot->root = root;
    slot->current = root;
    slot->stopped = false;
    // Must be set before the first run: a routine awaiting a child reads its slot from the
    // promise.
    root.promise().slot = slot.get();
    // The slot itself is on the heap, so this reference survives growth of slots_ while the
    // routine runs.
    RoutineSlot& running = *slot;
    slots_.push_back(std::move(slot));
    noteOwner(owner, running);
    run(running);
    // A routine that finished or was stopped during its first run leaves nothing to refer to, so
    // the caller gets 0.
    RoutineId id = running.stopped ? 0 : running.id;
    destroyStoppedFrames();
    return id;
}

std::unique_ptr<RoutineSlot> RoutineScheduler::takeSlot() {
    if (spareSlots_.empty()) return std::make_unique<RoutineSlot>();
    std::unique_ptr<RoutineSlot> slot = std::move(spareSlots_.back());
    spareSlots_.pop_back();
    return slot;
}

void RoutineScheduler::noteOwner(const Component& owner, RoutineSlot& slot) {
    if (spareEntries_.empty()) {
        byOwner_.emplace(&owner, &slot);
        return;
    }
    OwnerIndex::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    // A key can be changed here because the node is outside the container.
    entry.key() = &owner;
    entry.mapped() = &slot;
    byOwner_.insert(std::move(entry));
}

RoutineScheduler::OwnerIndex::iterator RoutineScheduler::forgetOwner(OwnerIndex::iterator entry) {
    // Taken before the extraction, which invalidates only the iterator to the removed entry.
    auto next = std::next(entry);
    spareEntries_.push_back(byOwner_.extract(entry));
    return next;
}

void RoutineScheduler::run(RoutineSlot& slot) {
    // While busy_ is above zero no stopped frame is destroyed, so a routine can stop itself
    // without losing the frame it is executing in.
    ++busy_;
    slot.current.resume();
    // Finished children hand control back to the routine that awaited them.
    while (!slot.stopped && slot.current.done()) {
        Routine::Handle parent = slot.current.promise().parent;
        if (!parent) {
            markStopped(slot);  // the outermost routine ended
            break;
        }
        slot.current = parent;
        parent.resume();
    }
    --busy_;
}

void RoutineScheduler::markStopped(RoutineSlot& slot) {
    // Keeps a slot from entering stoppedWithFrames_ twice.
    if (slot.stopped) return;
    slot.stopped = true;
    auto [it, last] = byOwner_.equal_range(slot.owner);
    for (; it != last; ++it)
        if (it->second == &slot) {
            // The iterator is dead after this call, so the loop must end here.
            forgetOwner(it);
            break;
        }
    stoppedWithFrames_.push_back(&slot);
}

void RoutineScheduler::destroyStoppedFrames() {
    if (busy_ > 0) return;
    // Destroying a frame can run destructors that stop other routines: they join this pass.
    ++busy_;
    for (std::size_t i = 0; i < stoppedWithFrames_.size(); ++i)
        if (Routine::Handle root = std::exchange(stoppedWithFrames_[i]->root, {})) root.destroy();
    stoppedWithFrames_.clear();
    --busy_;
}

// Compacts slots_ in place and keeps the order. For A, stopped B, C: A stays, B goes to the
// spares, and C moves into B's place.
void RoutineScheduler::sweep() {
    auto kept = slots_.begin();
    for (auto& slot : slots_) {
        if (slot->stopped && !slot->root) {
            // A spare slot should not keep the handle of its former owner.
            slot->ownerRef = {};
            spareSlots_.push_back(std::move(slot));
        } else if (&*kept == &slot) {
            ++kept;
        } else {
            *kept++ = std::move(slot);
        }
    }
    slots_.erase(kept, slots_.end());
}

bool RoutineScheduler::ready(const Routine::promise_type& p, Phase phase) const {
    // The end-of-frame pass resumes no other kind of wait, and the other passes skip EndOfFrame
    // through the default case below.
    if (phase == Phase::EndOfFrame) return p.wait == RoutineWait::EndOfFrame && time_.frameCount >= p.frame;
    switch (p.wait) {
        case RoutineWait::NextFrame: return time_.frameCount >= p.frame;
        case RoutineWait::ScaledTime: return time_.time >= p.until;
        case RoutineWait::RealTime: return time_.realtimeSinceStartup >= p.until;
        case RoutineWait::Condition: return p.condition && p.condition();
        default: return false;
    }
}

void RoutineScheduler::resume(Phase phase) {
    phase_ = phase;
    resuming_ = true;
    ++busy_;
    // Routines started during this pass are appended and already ran to their first wait.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        RoutineSlot& slot = *slots_[i];
        if (slot.stopped) continue;
        // The owner was destroyed without its routines being stopped, so they end here instead of
        // resuming.
        if (!slot.ownerRef) {
            markStopped(slot);
            continue;
        }
        if (ready(slot.current.promise(), phase)) run(slot);
    }
    resuming_ = false;
    --busy_;
    destroyStoppedFrames();
    // A nested pass must not compact slots_, since the outer one is still indexing into it.
    if (busy_ == 0) sweep();
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& slot : slots_)
        if (slot->id == id) markStopped(*slot);
    destroyStoppedFrames();
}

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
    auto [it, last] = byOwner_.equal_range(&owner);
    while (it != last) {
        RoutineSlot& slot = *it->second;
        if (slot.name != name) {
            ++it;
            continue;
        }
        // Does the work of markStopped() by hand, because that call would remove the entry under
        // this loop's iterator.
        slot.stopped = true;
        stoppedWithFrames_.push_back(&slot);
        it = forgetOwner(it);
    }
    destroyStoppedFrames();
}

void RoutineScheduler::stopAll(const Component& owner) {
    auto [first, last] = byOwner_.equal_range(&owner);
    if (first == last) return;
    // last stays valid throughout, as each step removes only the current entry.
    for (auto it = first; it != last;) {
        it->second->stopped = true;
        stoppedWithFrames_.push_back(it->second);
        it = forgetOwner(it);
    }
    destroyStoppedFrames();
}

bool RoutineScheduler::running(RoutineId id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const auto& s) { return s->id == id && !s->stopped; });
}

// Stopped routines leave the index at once, so they are not counted even while their slots remain.
std::size_t RoutineScheduler::count() const { return byOwner_.size(); }

}  // namespace engine
