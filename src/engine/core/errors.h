#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Quarn {

/// Code went through a `Ref` that is empty or whose target was destroyed.
class EmptyRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A task was cancelled, or its owner died. Never logged.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

/// A file in the game's data is missing or wrong. The message starts with file and line where there is one.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The C++ name of a type, such as "Quarn::Node".
std::string Demangle(const std::type_info& type);

/// "TypeName: message".
std::string DescribeException(const std::exception_ptr& exception);

}  // namespace Quarn
