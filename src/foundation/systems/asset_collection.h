#pragma once

#include <string_view>
#include <vector>

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

/// Authored assets, templates or template components of one class, handed out by name. Content names a subclass:
///
///     class WidgetCollection : public AssetCollection<Widget> {
///         QUARN_OBJECT(WidgetCollection, AssetCollection<Widget>)
///     };
template <class T>
class AssetCollection : public Asset {
    QUARN_TEMPLATE(AssetCollection, Asset)

public:
    static void Describe(TypeBuilder<AssetCollection>& type) {
        QUARN_FIELD(_loadedAssets);
        QUARN_FIELD(DefaultAsset);
    }

    /// The first asset of that name, else `DefaultAsset`.
    T* GetAsset(std::string_view name) const {
        T* asset = nullptr;
        TryGetAsset(name, asset);
        return asset;
    }

    /// When nothing matches, `asset` becomes `DefaultAsset`.
    virtual bool TryGetAsset(std::string_view name, T*& asset) const {
        for (T* candidate : _loadedAssets) {
            if (candidate && candidate->Name() == name) {
                asset = candidate;
                return true;
            }
        }
        asset = DefaultAsset;
        return false;
    }

    /// Empty entries count too.
    int Count() const { return static_cast<int>(_loadedAssets.size()); }
    const std::vector<Ref<T>>& LoadedAssets() const { return _loadedAssets; }
    const TypeInfo& GetAssetType() const { return T::StaticType(); }

    Ref<T> DefaultAsset;

private:
    std::vector<Ref<T>> _loadedAssets;
};

}  // namespace Quarn::Corvane
