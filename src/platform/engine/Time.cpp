/*
 * Reads milliseconds from a replaceable source, or from the steady clock while none is set.
 */
#include "platform/engine/Time.h"

#include <chrono>

namespace engine {
namespace {

std::function<std::uint64_t()>& tickSource() {
    static std::function<std::uint64_t()> source;
    return source;
}

}  // namespace

std::uint64_t tickCount64() {
    if (tickSource()) return tickSource()();
    // The steady clock is not moved by changes of the wall clock, so intervals stay true.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void setTickSource(std::function<std::uint64_t()> source) { tickSource() = std::move(source); }

}  // namespace engine
