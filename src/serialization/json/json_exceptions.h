#pragma once

#include <stdexcept>
#include <string>

namespace Quarn::Corvane {

/// Misused batches, nesting that is too deep, and values that JSON cannot hold.
class JsonSerializationException : public std::runtime_error {
public:
    explicit JsonSerializationException(const std::string& message = "Failed to serialize to JSON.")
        : std::runtime_error(message) {}
};

/// A value of the document cannot become the type that it is read as.
class JsonFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object is not of the class that it was said to be of.
class JsonReflectionException : public std::runtime_error {
public:
    explicit JsonReflectionException(const std::string& message = "An error occurred in JSON reflection.")
        : std::runtime_error(message) {}
};

/// A key names no object, or two.
class JsonReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A string is longer than its field allows.
class SizeLimitException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Quarn::Corvane
