/*
 * Reads the two message counters and opens the board, each through a static native call.
 */
#include "core/native/QXUtilsBindings.h"

#include <variant>

namespace QRT::Tavrix::QXUtilsBindings {
namespace {

constexpr const char* kClass = "com.tavrix.QXUtilsBindings";

// `out` is written even when the call fails: a result that holds no integer sets it to 0.
NativeCallResult ReadCount(const char* method, int& out) {
    NativeCallResult result = CallStatic(kClass, method);
    const int* value = std::get_if<int>(&result.value);
    out = value ? *value : 0;
    return result;
}

}  // namespace

NativeCallResult GetMessagesCount(int& unread, int& count) {
    NativeCallResult result = ReadCount("getUnreadMessages", unread);
    // On this early return `count` keeps the value the caller gave it.
    if (!result.ok()) return result;
    return ReadCount("getTotalMessages", count);
}

NativeCallResult ShowBoard() { return CallStatic(kClass, "showBoard"); }

}  // namespace QRT::Tavrix::QXUtilsBindings
