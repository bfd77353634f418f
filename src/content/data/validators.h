#pragma once

#include <string>
#include <vector>

#include "serialization/schema/validation_attributes.h"

namespace Quarn::Corvane {

/// A text field takes only the given values.
struct EnumSchemaFromAttribute : JsonPropertyValidationAttribute {
    EnumSchemaFromAttribute(std::string provider, std::vector<std::string> values)
        : EnumSchemaProvider(std::move(provider)), Values(std::move(values)) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    std::string EnumSchemaProvider;  ///< The name of the type that declares the values.
    std::vector<std::string> Values;
};

struct HexColorStringAttribute : JsonPropertyValidationAttribute {
    static constexpr const char* HexPattern = "^#([0-9a-fA-F]{6})$";

    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

/// A real-money price is consumable exactly when its product is.
struct ProductCostValidator : JsonPropertyValidationAttribute {
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

/// Only a bundle holds several items, or items of another type than its own.
struct ProductItemsValidator : JsonPropertyValidationAttribute {
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

/// A reward's id names something of the reward's type.
struct RewardIDValidator : JsonPropertyValidationAttribute {
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

}  // namespace Quarn::Corvane
