#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
struct Time;

using RoutineId = std::uint64_t;

// One running routine: its outermost frame and the innermost frame now waiting.
struct RoutineSlot {
    RoutineId id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    Routine::Handle root;
    Routine::Handle current;
    bool stopped = false;
};

// Runs every component's routines in the two resume points of a frame.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdate, EndOfFrame };

    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns 0 when it ended at once.
    RoutineId start(Component& owner, Routine routine, std::string_view name);
    void stop(RoutineId id);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    void resume(Phase phase);

    bool running(RoutineId id) const;
    std::size_t count() const;
    bool inEndOfFramePhase() const { return phase_ == Phase::EndOfFrame && resuming_; }
    const Time& time() const { return time_; }

private:
    bool ready(const Routine::promise_type& promise, Phase phase) const;
    void run(RoutineSlot& slot);
    void markStopped(RoutineSlot& slot);
    // A stopped routine's frames go at once, or when the routine running now has yielded.
    void destroyStoppedFrames();
    void sweep();  // sets aside the slots whose frames are gone, for reuse
    std::unique_ptr<RoutineSlot> takeSlot();
    void noteOwner(const Component& owner, RoutineSlot& slot);
    using OwnerIndex = std::unordered_multimap<const Component*, RoutineSlot*>;
    OwnerIndex::iterator forgetOwner(OwnerIndex::iterator entry);

    const Time& time_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;  // in start order
    OwnerIndex byOwner_;                               // the running ones
    // Finished slots and index entries, kept so that starting a routine allocates nothing.
    std::vector<std::unique_ptr<RoutineSlot>> spareSlots_;
    std::vector<OwnerIndex::node_type> spareEntries_;
    std::vector<RoutineSlot*> stoppedWithFrames_;
    RoutineId nextId_ = 1;
    Phase phase_ = Phase::AfterUpdate;
    bool resuming_ = false;
    int busy_ = 0;
};

}  // namespace engine
