#pragma once

#include <functional>
#include <source_location>
#include <string_view>

namespace QRT::Core::Asserts {

// Called after a failed assertion has been logged, with the logged line. The default breaks into
// the debugger when one is attached and otherwise lets the program run on.
using FailureHandler = std::function<void(std::string_view line)>;

// Replaces the handler (an empty one restores the default) and returns the one it replaced.
FailureHandler SetFailureHandler(FailureHandler handler);

namespace detail {
void Fail(const std::source_location& where, std::string_view message, bool hasMessage);
}

// Debug builds log "assertion failed @ <file> (<line>)" for a false value, then call the failure handler.
// Release builds (NDEBUG) do nothing. Each build kind gets its own symbols, so the two can share a program.
#ifdef NDEBUG
inline namespace release_build {
inline void Assert(bool, const std::source_location& = std::source_location::current()) {}
inline void Assert(bool, std::string_view, const std::source_location& = std::source_location::current()) {}
}  // namespace release_build
#else
inline namespace debug_build {
inline void Assert(bool value, const std::source_location& where = std::source_location::current()) {
    if (!value) detail::Fail(where, {}, false);
}
inline void Assert(bool value, std::string_view message,
                   const std::source_location& where = std::source_location::current()) {
    if (!value) detail::Fail(where, message, true);
}
}  // namespace debug_build
#endif

}  // namespace QRT::Core::Asserts
