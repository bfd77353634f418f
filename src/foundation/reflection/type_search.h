#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/type_info.h"

// Searches over the engine's type registry, each in order of full name. Fields, methods, attributes, bases and
// construction of a single class are `TypeInfo`'s own.
namespace Quarn::Corvane {

using TypeList = std::vector<const TypeInfo*>;

namespace ReflectionWrapper {

/// The class itself counts.
TypeList GetDerivedTypes(const TypeInfo& parent);

/// Inherited attributes count.
template <std::derived_from<Attribute> A>
TypeList GetTypesWithAttribute() {
    TypeList types;
    for (const TypeInfo* type : TypeInfo::All()) {
        if (type->Attributes().Has<A>()) types.push_back(type);
    }
    return types;
}

}  // namespace ReflectionWrapper

namespace SubTypeReflector {

/// The game's strict subclasses that can be created; the engine's own are left out.
TypeList GetSubTypes(const TypeInfo& type);

}  // namespace SubTypeReflector

namespace ReflectionUtils {

/// The strict subclasses whose full name starts with the prefix, then the base itself when asked.
TypeList GetAllDerivedTypes(const TypeInfo& base, bool includeBaseType = true, std::string_view prefix = {});

/// The creatable classes that implement any of the interfaces. The registry does not know interfaces, so this makes
/// and drops one object of each class under the prefix.
template <class... Interfaces>
TypeList GetAllInterfaceImplementations(std::string_view prefix = {}) {
    TypeList types;
    for (const TypeInfo* type : TypeInfo::All()) {
        if (!type->FullName().starts_with(prefix)) continue;
        const std::unique_ptr<Reflected> sample = type->Create();
        if ((dynamic_cast<Interfaces*>(sample.get()) || ...)) types.push_back(type);
    }
    return types;
}

}  // namespace ReflectionUtils

/// A stored reference to a class, which keeps the names when the class no longer exists.
struct SerializableSystemType {
    QUARN_VALUE(SerializableSystemType)

    SerializableSystemType() = default;
    explicit SerializableSystemType(const TypeInfo& type) : _typeName(type.Name()), _typeFullName(type.FullName()) {}
    SerializableSystemType(std::string shortName, std::string fullName)
        : _typeName(std::move(shortName)), _typeFullName(std::move(fullName)) {}

    /// Null when no class has the full name.
    const TypeInfo* SystemType() const;
    /// Null clears the names.
    void SetSystemType(const TypeInfo* type) {
        *this = type ? SerializableSystemType(*type) : SerializableSystemType();
    }
    const std::string& ShortTypeName() const { return _typeName; }
    const std::string& FullTypeName() const { return _typeFullName; }
    std::string ToString() const { return _typeFullName.empty() ? "null" : _typeFullName; }

    /// Any two that do not resolve are equal.
    bool operator==(const SerializableSystemType& other) const { return SystemType() == other.SystemType(); }

private:
    std::string _typeName;
    std::string _typeFullName;
};

}  // namespace Quarn::Corvane

/// Agrees with equality: by the class, and alike for all that do not resolve.
template <>
struct std::hash<Quarn::Corvane::SerializableSystemType> {
    size_t operator()(const Quarn::Corvane::SerializableSystemType& type) const {
        return std::hash<const Quarn::TypeInfo*>()(type.SystemType());
    }
};
