#pragma once

#include <string>

#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// An asset that equals any other of the same name. Pointers and `Ref`s compare by address, so use `SameKey`.
class ConfigAssetWithName : public Asset {
    QUARN_OBJECT(ConfigAssetWithName, Asset)

public:
    const std::string& CachedName() const { return Name(); }
    bool operator==(const ConfigAssetWithName& other) const { return Name() == other.Name(); }
};

/// An asset that stands for a kind of thing, such as an entity type.
class KeyConfigAsset : public ConfigAssetWithName {
    QUARN_OBJECT(KeyConfigAsset, ConfigAssetWithName)
};

/// True when both are null or both have the same name.
inline bool SameKey(const ConfigAssetWithName* a, const ConfigAssetWithName* b) {
    return a == b || (a && b && *a == *b);
}

}  // namespace Quarn::Corvane
