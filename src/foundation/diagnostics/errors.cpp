/*
 * Implements exceptions that remember where they arose and what caused them. Construction records
 * raw return addresses only; turning them into names waits until `StackTrace` is called. An
 * exception that wraps a `CorvaneException` takes over its frames, so the trace leads to the first
 * failure, not to the place of wrapping. `ToString` follows the chain of inner exceptions.
 */
#include "foundation/diagnostics/errors.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "engine/core/errors.h"

namespace Quarn::Corvane {
namespace {

constexpr int MaxFrames = 48;
constexpr int OwnFrames = 2;  // The capture and the constructor that asked for it.

// Kept out of line so that it occupies a frame of its own, as `OwnFrames` assumes. With 10
// captured frames 8 remain; with only 1, `min` keeps the range valid and the result is empty.
[[gnu::noinline]] std::vector<void*> CaptureFrames() {
    std::array<void*, MaxFrames> frames{};
    const int count = backtrace(frames.data(), MaxFrames);
    return {frames.begin() + std::min(OwnFrames, count), frames.begin() + count};
}

std::string DemangleSymbol(const char* symbol) {
    int status = 0;
    // The demangler allocates with `malloc`, hence `free`. It gives null for a name that is not
    // mangled, such as `main`, which is then returned unchanged.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                           &std::free);
    return name ? name.get() : symbol;
}

/// The function's name where it is exported, else the module and offset that addr2line takes.
std::string DescribeFrame(void* address) {
    Dl_info info{};
    // Zero means that the address belongs to no loaded module, so the bare address is all there is
    // to print.
    if (dladdr(address, &info) == 0) return fmt::format("{}", address);
    if (info.dli_sname) return DemangleSymbol(info.dli_sname);
    return fmt::format("{}+{:#x}", info.dli_fname, static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
}

// Returns a copy, holding just the `CorvaneException` part of a derived exception. The pointer
// must not be null, since rethrowing null is undefined; the constructors reject null and
// `ToString` checks for it.
std::optional<CorvaneException> AsCorvaneException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CorvaneException& exception) {
        return exception;
    } catch (...) {
        return std::nullopt;
    }
}

std::string DescribeInner(const std::exception_ptr& error) {
    const auto wrapped = AsCorvaneException(error);
    return wrapped ? wrapped->ToString() : DescribeException(error);
}

std::string WithInnerMessage(const std::string& message, const std::exception_ptr& inner) {
    if (!inner) throw std::invalid_argument("CorvaneException needs an inner exception.");
    return fmt::format("{}\n Inner exception:{}", message, MessageOf(inner));
}

}  // namespace

CorvaneException::CorvaneException(const std::string& message) : runtime_error(message), _frames(CaptureFrames()) {}

// The base is initialised before `_inner`, so the message is built, and a null rejected, before
// the pointer is moved from.
CorvaneException::CorvaneException(const std::string& message, std::exception_ptr inner)
    : runtime_error(WithInnerMessage(message, inner)), _inner(std::move(inner)) {
    const auto traced = AsCorvaneException(_inner);
    _frames = traced ? traced->_frames : CaptureFrames();
}

CorvaneException::CorvaneException(std::exception_ptr inner)
    : runtime_error(WithInnerMessage(MessageOf(inner), inner)), _inner(std::move(inner)) {
    const auto traced = AsCorvaneException(_inner);
    _frames = traced ? traced->_frames : CaptureFrames();
}

std::string CorvaneException::StackTrace() const {
    std::string trace;
    for (void* frame : _frames) trace += fmt::format("  at {}\n", DescribeFrame(frame));
    return trace;
}

std::string CorvaneException::ToString() const {
    // `typeid(*this)` gives the dynamic type, so a derived exception prints under its own name.
    std::string text = fmt::format("{}: {}", Demangle(typeid(*this)), what());
    if (_inner) text += " ---> " + DescribeInner(_inner);
    return text;
}

ListenerRequiredException ListenerRequiredException::For(std::string_view eventTypeName) {
    return ListenerRequiredException(fmt::format("Must Call {0}.AddListener() before {0}.Invoke().", eventTypeName));
}

SwitchDefaultException::SwitchDefaultException(std::string_view missingValue)
    : logic_error(fmt::format("Add case for '{}'.", missingValue)) {}

void SwitchDefaultException::Throw(std::string_view missingValue) { throw SwitchDefaultException(missingValue); }

std::string MessageOf(const std::exception_ptr& error) {
    // Rethrowing null would be undefined, so no error gives an empty message. A thrown value that
    // is no `std::exception`, such as an `int`, ends in the last handler.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace Quarn::Corvane
