/*
 * Keeps the numbers that powers add to properties and sums them on request. Entries are marked
 * with the address of the list they came from and leave together by that address, and a sum joins
 * a container's own entries with its parent's.
 */
#include "runner/session/powers/property_values.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PropertyType) { QUARN_FIELD(Type); }

QUARN_DESCRIBE_VALUE(PropertyValue) {
    QUARN_FIELD(PropertyType, Required);
    QUARN_FIELD(Value);
}

void PropertyValues::AddValue(const Owner& owner, const PropertyValue& value) {
    const int id = value.PropertyType->InstanceId();
    for (const ValueEntry& entry : _values) {
        // Owners are told apart by address, not by content, so a list has to stay where it is
        // until its values are removed.
        if (entry.OwnerPropertyCollection != &owner || entry.PropertyInstanceId != id) continue;
        EngineLog::Error("Run", "Value {} already exists", value.PropertyType->Name());
        return;
    }
    _values.push_back({id, &owner, value.Value});
}

void PropertyValues::RemoveAllFromOwner(const Owner& owner) {
    std::erase_if(_values, [&owner](const ValueEntry& entry) { return entry.OwnerPropertyCollection == &owner; });
}

bool PropertyValues::HasProperty(const PropertyType* type) const {
    return type && std::ranges::count(_values, type->InstanceId(), &ValueEntry::PropertyInstanceId) > 0;
}

float PropertyValues::GetPropertySumOrDefault(const PropertyType* type, float defaultValue) const {
    const bool isInParent = Parent && Parent->HasProperty(type);
    // The default replaces a missing sum and is not added to one: entries of 2 and 3 with a
    // default of 1 give 5. A null type also ends here, before it is used below.
    if (!isInParent && !HasProperty(type)) return defaultValue;

    float sum = isInParent ? Parent->GetPropertySum(type) : 0.0f;
    for (const ValueEntry& entry : _values) {
        if (entry.PropertyInstanceId == type->InstanceId()) sum += entry.Value;
    }
    return sum;
}

}  // namespace Quarn::Corvane
