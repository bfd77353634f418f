#pragma once

namespace Quarn::Corvane {

/// A `Record` that wants to know when it has been read from JSON.
class ISerializationCallbackReceiver {
public:
    virtual ~ISerializationCallbackReceiver() = default;

    /// Called when the outermost batch ends, after references by key are resolved; inner objects first.
    virtual void OnAfterDeserialize() = 0;
};

}  // namespace Quarn::Corvane
