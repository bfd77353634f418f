#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

/// The game's own exception: a context message, the failure it wraps, and a stack trace even when never thrown.
class CorvaneException : public std::runtime_error {
public:
    explicit CorvaneException(const std::string& message);
    /// `inner` must be set; inside a catch block pass `std::current_exception()`.
    CorvaneException(const std::string& message, std::exception_ptr inner);
    /// Uses the inner exception's own message as the context.
    explicit CorvaneException(std::exception_ptr inner);

    const std::exception_ptr& InnerException() const { return _inner; }
    /// One frame a line: the inner exception's trace when it keeps one, else the place of construction.
    std::string StackTrace() const;
    /// Type, message and the chain of inner exceptions.
    std::string ToString() const;

private:
    std::exception_ptr _inner;
    std::vector<void*> _frames;  ///< Return addresses, innermost first; named only when asked for.
};

/// An event that insists on a listener was invoked without one.
class ListenerRequiredException : public std::logic_error {
public:
    using std::logic_error::logic_error;
    static ListenerRequiredException For(std::string_view eventTypeName);
};

/// A choice over an enumeration met a value that it has no case for.
class SwitchDefaultException : public std::logic_error {
public:
    explicit SwitchDefaultException(std::string_view missingValue);
    [[noreturn]] static void Throw(std::string_view missingValue);
};

class EnvironmentException : public std::runtime_error {
public:
    explicit EnvironmentException(const std::string& message = "EnvironmentException") : runtime_error(message) {}
};

class InvalidOverrideException : public std::logic_error {
public:
    explicit InvalidOverrideException(const std::string& message = "InvalidOverrideException") : logic_error(message) {}
};

/// Data that was read is not what it must be.
class InvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The message of a captured exception; empty for none.
std::string MessageOf(const std::exception_ptr& error);

}  // namespace Quarn::Corvane
