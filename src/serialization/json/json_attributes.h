#pragma once

#include <string>

#include "engine/reflection/describe.h"

// Every described field that is not `NotStored` is mapped to JSON, in the order of description:
//
//     QUARN_DESCRIBE(Trophy) {
//         QUARN_FIELD(Id, SerializedAs("id"), JsonKey());
//         QUARN_FIELD(Metal, SerializedAs("metal"), EnumAsString(), IgnoreIfDefault());
//     }

namespace Quarn::Corvane {

struct JsonFieldInfo;

/// The field's key in JSON, in place of its name.
struct SerializedAs : Attribute {
    explicit SerializedAs(std::string name) : SerializedAsName(std::move(name)) {}

    std::string SerializedAsName;
};

/// Changes how one field is mapped.
struct JsonFieldInfoModifierAttribute : Attribute {
    virtual void ModifyFieldInfo(JsonFieldInfo& field) const = 0;
};

/// The field is the key by which others refer to this record.
struct JsonKey : JsonFieldInfoModifierAttribute {
    void ModifyFieldInfo(JsonFieldInfo& field) const override;
};

/// The field, a `std::shared_ptr` to a keyed record or a list or map of them, is stored as the records' keys.
struct JsonSerializeKeyOnly : JsonFieldInfoModifierAttribute {
    void ModifyFieldInfo(JsonFieldInfo& field) const override;
};

/// Enums are written by name, also as the elements and keys of a container. Reading always takes both forms.
struct EnumAsString : JsonFieldInfoModifierAttribute {
    void ModifyFieldInfo(JsonFieldInfo& field) const override;
};

/// Zero, false, the empty string and null are not written.
struct IgnoreIfDefault : JsonFieldInfoModifierAttribute {
    void ModifyFieldInfo(JsonFieldInfo& field) const override;
};

/// JsonFileSerializer keeps the field's value in a file of its own. Elsewhere the field is left out.
struct SerializeFile : JsonFieldInfoModifierAttribute {
    explicit SerializeFile(std::string filename) : SerializedFilename(std::move(filename)) {}
    void ModifyFieldInfo(JsonFieldInfo& field) const override;

    std::string SerializedFilename;
};

/// A longer string is cut and logged, or fails the writing.
struct SerializedSizeLimit : JsonFieldInfoModifierAttribute {
    SerializedSizeLimit(int size, bool failOnLimit) : Size(size), FailOnLimit(failOnLimit) {}
    void ModifyFieldInfo(JsonFieldInfo& field) const override;

    int Size;  ///< In UTF-16 units.
    bool FailOnLimit;
};

}  // namespace Quarn::Corvane
