#pragma once

#include <functional>

namespace Quarn::Corvane {

/// Holds a value, and compares and hashes by it.
template <class T>
struct ClassWrapper {
    T Value;

    bool operator==(const ClassWrapper& other) const { return Value == other.Value; }
};

}  // namespace Quarn::Corvane

template <class T>
struct std::hash<Quarn::Corvane::ClassWrapper<T>> {
    size_t operator()(const Quarn::Corvane::ClassWrapper<T>& wrapper) const { return std::hash<T>()(wrapper.Value); }
};
