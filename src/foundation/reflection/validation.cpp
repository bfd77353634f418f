#include "foundation/reflection/validation.h"

#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {
namespace {

bool IsAbsent(const ValueType& type, const void* value) {
    if (type.kind == ValueKind::Ref) return type.getRef(value) == nullptr;
    return (type.kind == ValueKind::Shared || type.kind == ValueKind::Optional) && type.get(value) == nullptr;
}

}  // namespace

void AssetVerificationHelper::VerifyAssetFields(const TypeInfo& type) {
    for (const FieldInfo& field : type.StaticFields()) {
        if (IsAbsent(*field.type, field.staticAddress)) {
            AppLegacyLoggers::Instance().Utilities.ErrorFormat("Field {0} was found to be null", field.name);
        }
    }
}

}  // namespace Quarn::Corvane
