#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::services {

// Callbacks held back until a later poll, so that a service never answers from inside the call
// that asked. Due calls run in the order they fell due; a call posted while others run waits
// for the next poll.
class DeferredCalls {
public:
    void post(std::function<void()> call, std::uint64_t delayMilliseconds = 0);
    void runDue();  // on the main thread, once per frame
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    struct Pending {
        std::uint64_t dueTick;
        std::uint64_t sequence;  // keeps calls due together in the order they were posted
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> running_;
    std::uint64_t nextSequence_ = 0;
    bool runningNow_ = false;
};

}  // namespace engine::services
