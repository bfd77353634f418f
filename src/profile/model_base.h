#pragma once

#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// One part of the player's profile, stored in a file of its own. Its described fields are what is stored.
/// Main thread only.
class ModelBase : public Record {
    QUARN_RECORD(ModelBase, Record)

    /// The model's key in the server's copy of the profile.
    virtual std::string_view Identifier() const = 0;
    virtual std::string_view FileName() const = 0;

    /// Ends every change: the model is saved, together with all others that change in this frame.
    void NotifyChanges();
    /// The model is saved at the next save point.
    void MarkAsDirty() { Dirty = true; }

    Event<ModelBase*> OnChanged;
    DateTime LastSaved;
    int Patch = 0;       ///< How many of its class's patchers have run on it.
    bool Dirty = false;  ///< It has changes that no save has taken yet.
};

}  // namespace Quarn::Corvane
