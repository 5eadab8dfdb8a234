/*
 * Keeps posted calls in one list until their tick has come, then moves the due ones to a second
 * list, orders them and runs them there.
 */
#include "platform/services/DeferredCalls.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Time.h"

namespace engine::services {

void DeferredCalls::post(std::function<void()> call, std::uint64_t delayMilliseconds) {
    pending_.push_back({tickCount64() + delayMilliseconds, nextSequence_++, std::move(call)});
}

void DeferredCalls::runDue() {
    if (pending_.empty() || runningNow_) return;  // a call that polls again waits for the next frame
    runningNow_ = true;
    const std::uint64_t now = tickCount64();
    running_.clear();
    // Due calls leave pending_ before the first one runs, so a call may post more without
    // disturbing the list being walked.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.dueTick > now) return false;
        running_.push_back(std::move(p));
        return true;
    });
    std::ranges::sort(running_, [](const Pending& a, const Pending& b) {
        return a.dueTick != b.dueTick ? a.dueTick < b.dueTick : a.sequence < b.sequence;
    });
    for (auto& p : running_) p.call();
    running_.clear();
    runningNow_ = false;
}

}  // namespace engine::services
