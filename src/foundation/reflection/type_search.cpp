#include "foundation/reflection/type_search.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

TypeList ReflectionWrapper::GetDerivedTypes(const TypeInfo& parent) {
    TypeList types;
    for (const TypeInfo* type : TypeInfo::All()) {
        if (type->IsA(parent)) types.push_back(type);
    }
    return types;
}

TypeList SubTypeReflector::GetSubTypes(const TypeInfo& type) {
    TypeList types = ReflectionUtils::GetAllDerivedTypes(type, false);
    // The engine's own classes are not the game's to offer.
    const auto isEngines = [](const TypeInfo* subtype) {
        return subtype->FullName().starts_with("Quarn.") && !subtype->FullName().starts_with("Quarn.Corvane.");
    };
    std::erase_if(types, [&](const TypeInfo* subtype) { return !subtype->CanCreate() || isEngines(subtype); });
    return types;
}

TypeList ReflectionUtils::GetAllDerivedTypes(const TypeInfo& base, bool includeBaseType, std::string_view prefix) {
    TypeList types = ReflectionWrapper::GetDerivedTypes(base);
    std::erase_if(types, [&](const TypeInfo* type) { return type == &base || !type->FullName().starts_with(prefix); });
    if (includeBaseType) types.push_back(&base);
    return types;
}

QUARN_DESCRIBE_VALUE(SerializableSystemType) {
    QUARN_FIELD(_typeName);
    QUARN_FIELD(_typeFullName);
}

const TypeInfo* SerializableSystemType::SystemType() const {
    return _typeFullName.empty() ? nullptr : TypeInfo::Find(_typeFullName);
}

}  // namespace Quarn::Corvane
