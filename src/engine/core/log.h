#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string_view>

namespace Quarn {

enum class Severity { Info, Warning, Error, Exception };

struct LogEntry {
    Severity severity;
    std::string_view tag;
    std::string_view message;
};

/// The sink of all log messages. Safe to use from any thread.
class EngineLog {
public:
    static void Write(Severity severity, std::string_view tag, std::string_view message);

    template <class... Args>
    static void Info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(Severity::Info, tag, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(Severity::Warning, tag, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
        Write(Severity::Error, tag, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    /// Logs an exception that nobody handled, unless it is `OperationCanceled`.
    static void Uncaught(const std::exception_ptr& exception);

    /// Entries below this are not printed to standard error; hooks still get them. Starts at `Warning`, or at
    /// `Info` when the environment variable CORVANE_VERBOSE is set.
    static void SetPrintedFrom(Severity severity);
};

/// Receives every log entry while it lives, on the thread that logs. What the callback itself logs is not fed back.
class LogHook {
public:
    explicit LogHook(std::function<void(const LogEntry&)> callback);
    ~LogHook();
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;

private:
    friend class EngineLog;
    std::function<void(const LogEntry&)> _callback;
};

/// Runs a callback, and logs its exception instead of letting it pass.
template <class Function>
void Guarded(Function&& callback) {
    try {
        callback();
    } catch (...) {
        EngineLog::Uncaught(std::current_exception());
    }
}

}  // namespace Quarn
