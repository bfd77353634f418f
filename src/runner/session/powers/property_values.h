#pragma once

#include "engine/reflection/enum.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// Names a number that powers can add to.
class PropertyType : public Asset {
    QUARN_OBJECT(PropertyType, Asset)

public:
    QUARN_NESTED_ENUM(ValueType, Float);

    ValueType Type = ValueType::Float;
};

struct PropertyValue {
    QUARN_VALUE(PropertyValue)

    Ref<Corvane::PropertyType> PropertyType;
    float Value = 0.0f;
};

/// Values by property. Each is owned by the list that it was added from, and leaves with the others of that list.
class PropertyValues : public Tracked {
public:
    using Owner = std::vector<PropertyValue>;

    /// An owner has one value for each property; a second is logged and dropped.
    void AddValue(const Owner& owner, const PropertyValue& value);
    void RemoveAllFromOwner(const Owner& owner);

    /// Does not ask the parent.
    bool HasProperty(const PropertyType* type) const;
    /// With the parent's values.
    float GetPropertySum(const PropertyType* type) const { return GetPropertySumOrDefault(type, 0.0f); }
    float GetPropertySumOrDefault(const PropertyType* type, float defaultValue) const;

    Ref<PropertyValues> Parent;

private:
    struct ValueEntry {
        int PropertyInstanceId;
        const Owner* OwnerPropertyCollection;
        float Value;
    };

    std::vector<ValueEntry> _values;
};

}  // namespace Quarn::Corvane
