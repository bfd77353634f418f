/*
 * Writes log messages to stderr and to registered hooks, and turns exceptions into readable text.
 * A single LogState holds the hooks and the print threshold; Write holds its mutex while it prints
 * and calls hooks, and LogHook takes the same mutex to add and remove itself. Uncaught passes
 * exceptions to Write through DescribeException.
 */
#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Quarn {
namespace {

struct LogState {
    // Recursive because a hook may log, which enters Write again on the same thread.
    std::recursive_mutex mutex;
    std::vector<LogHook*> hooks;
    bool isCallingHooks = false;
    std::atomic<Severity> printedFrom = std::getenv("CORVANE_VERBOSE") ? Severity::Info : Severity::Warning;
};

LogState& State() {
    // Never destroyed, since destructors of other statics may log.
    static auto* state = new LogState();
    return *state;
}

}  // namespace

std::string Demangle(const std::type_info& type) {
    // The demangler allocates with malloc, hence std::free, and returns null on failure, when the
    // raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return fmt::format("{}: {}", Demangle(typeid(error)), error.what());
    } catch (...) {
        return "An exception of unknown type";
    }
}

void EngineLog::Write(Severity severity, std::string_view tag, std::string_view message) {
    static constexpr const char* severityNames[] = {"info", "warning", "error", "exception"};
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (severity >= state.printedFrom) {
        std::fputs(fmt::format("{} [{}] {}\n", severityNames[static_cast<int>(severity)], tag, message).c_str(),
                   stderr);
    }
    // A message logged from inside a hook is printed but not passed to hooks, which could
    // otherwise recurse without end.
    if (std::exchange(state.isCallingHooks, true)) return;
    // Indexed, with the size read each time, since a callback may register a hook and reallocate
    // the vector.
    for (size_t i = 0; i < state.hooks.size(); ++i) {
        Guarded([&] { state.hooks[i]->_callback({severity, tag, message}); });
    }
    state.isCallingHooks = false;
}

void EngineLog::Uncaught(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceled&) {
        return;
    } catch (...) {
        Write(Severity::Exception, "uncaught", DescribeException(exception));
    }
}

void EngineLog::SetPrintedFrom(Severity severity) { State().printedFrom = severity; }

LogHook::LogHook(std::function<void(const LogEntry&)> callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(State().mutex);
    State().hooks.push_back(this);
}

LogHook::~LogHook() {
    // Waits for a Write on another thread to finish, so that it cannot call a hook already
    // destroyed.
    const std::lock_guard lock(State().mutex);
    std::erase(State().hooks, this);
}

}  // namespace Quarn
