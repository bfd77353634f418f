#pragma once

#include "engine/reflection/type_info.h"
#include "engine/scene/bound_event.h"

namespace Quarn::Corvane {

template <class T>
class Validator {
public:
    virtual ~Validator() = default;

    virtual bool IsValid(const T& value) const = 0;
    /// The value, corrected where it is not valid.
    virtual T Validate(T value) const = 0;

    bool IsEnabled = true;
};

/// An asset that tells when it has been validated.
class IAsset {
public:
    virtual ~IAsset() = default;
    virtual BoundEvent<IAsset*>& OnValidated() = 0;
};

namespace AssetVerificationHelper {

/// Logs an error for each described static reference of the class that is empty.
void VerifyAssetFields(const TypeInfo& type);

}  // namespace AssetVerificationHelper

}  // namespace Quarn::Corvane
