#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_)
        if (slot->root) slot->root.destroy();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle root = routine.release();
    if (!root) return 0;
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextId_++;
    slot->owner = &owner;
    slot->ownerRef = Ref<Component>(&owner);
    slot->name = name;
    slot->root = root;
    slot->current = root;
    root.promise().slot = slot.get();
    RoutineSlot& running = *slot;
    slots_.push_back(std::move(slot));
    run(running);
    RoutineId id = running.stopped ? 0 : running.id;
    collectWhenIdle();
    return id;
}

void RoutineScheduler::run(RoutineSlot& slot) {
    ++busy_;
    slot.current.resume();
    // Finished children hand control back to the routine that awaited them.
    while (!slot.stopped && slot.current.done()) {
        Routine::Handle parent = slot.current.promise().parent;
        if (!parent) {
            slot.stopped = true;  // the outermost routine ended
            break;
        }
        slot.current = parent;
        parent.resume();
    }
    --busy_;
}

void RoutineScheduler::collectWhenIdle() {
    if (busy_ == 0) collect();
}

bool RoutineScheduler::ready(const Routine::promise_type& p, Phase phase) const {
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
        if (!slot.ownerRef) {
            slot.stopped = true;
            continue;
        }
        if (ready(slot.current.promise(), phase)) run(slot);
    }
    resuming_ = false;
    --busy_;
    collectWhenIdle();
}

void RoutineScheduler::collect() {
    // Destroying a frame can run destructors that stop other routines, so take the dead out first.
    std::vector<Routine::Handle> dead;
    std::erase_if(slots_, [&](const std::unique_ptr<RoutineSlot>& slot) {
        if (!slot->stopped) return false;
        dead.push_back(slot->root);
        return true;
    });
    for (auto handle : dead) handle.destroy();
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& slot : slots_)
        if (slot->id == id) slot->stopped = true;
    collectWhenIdle();
}

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
    for (auto& slot : slots_)
        if (slot->owner == &owner && slot->name == name) slot->stopped = true;
    collectWhenIdle();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& slot : slots_)
        if (slot->owner == &owner) slot->stopped = true;
    collectWhenIdle();
}

bool RoutineScheduler::running(RoutineId id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const auto& s) { return s->id == id && !s->stopped; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->stopped; }));
}

}  // namespace engine
