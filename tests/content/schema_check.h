#pragma once

#include <string>
#include <vector>

#include "serialization/schema/json_schema.h"

namespace Quarn::Corvane {

/// The schema of a described class, with the constraints of its attributes. It allows no unknown keys.
JsonSchemaPtr GenerateSchema(const TypeInfo& type);

/// What checking a document against a schema found. Paths read "shop/groups/0/id".
struct SchemaFindings {
    struct Text {
        std::string path;
        std::string value;
        std::string recordClass;  ///< Without its namespace.
    };

    std::vector<std::string> violations;
    std::vector<Text> keys;
    std::vector<Text> references;
    /// Every text in the document; these have no class.
    std::vector<Text> texts;
};

SchemaFindings CheckAgainstSchema(const JsonSchema& schema, const JsonValue& document);

}  // namespace Quarn::Corvane
