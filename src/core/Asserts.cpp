/*
 * Reports failed assertions: Fail builds one line from the call site and message, logs it, then
 * hands it to the one installed handler. SetFailureHandler swaps that handler; the default raises
 * SIGTRAP only while Linux reports a tracer.
 */
#include "core/Asserts.h"

#include <csignal>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"

namespace QRT::Core::Asserts {
namespace {

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The prefix is 10 characters long, so substr(10) leaves the process id; 0 means no tracer.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    return false;
}

void BreakIfDebugging(std::string_view) {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

FailureHandler& CurrentHandler() {
    // Built on first use, so assertions during static initialisation already find a handler.
    static FailureHandler handler = BreakIfDebugging;
    return handler;
}

std::string_view BaseName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    // A path without a separator is returned whole.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

FailureHandler SetFailureHandler(FailureHandler handler) {
    FailureHandler previous = std::move(CurrentHandler());
    CurrentHandler() = handler ? std::move(handler) : FailureHandler(BreakIfDebugging);
    return previous;
}

namespace detail {

void Fail(const std::source_location& where, std::string_view message, bool hasMessage) {
    std::string_view file = where.file_name() ? BaseName(where.file_name()) : std::string_view();
    bool known = !file.empty();
    std::string line = "assertion failed @ ";
    line += known ? file : "empty";
    line += " (";
    line += known ? std::to_string(where.line()) : "-1";
    line += ")";
    if (hasMessage) {
        line += "\nmessage: ";
        line += message;
    }
    engine::logError(line);
    CurrentHandler()(line);
}

}  // namespace detail
}  // namespace QRT::Core::Asserts
