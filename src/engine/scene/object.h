#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/reflected.h"

namespace Quarn {

/// A node, a component or an asset. The engine owns it; keep a `Ref` to it and end it with `Destroy`.
class Object : public Reflected {
    QUARN_OBJECT(Object, Reflected)

public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A component goes by the name of its node.
    virtual const std::string& Name() const = 0;
    /// Never used twice.
    int InstanceId() const { return _instanceId; }
    /// Whether `Destroy` was called, and the object lives only until the end of the frame.
    bool IsDoomed() const { return _doomed; }

    /// Called after an animation or other outside code wrote described fields directly.
    virtual void OnFieldsChanged() {}

private:
    friend class World;
    int _instanceId;
    bool _doomed = false;
};

/// Destroys the object at the end of the frame, a node with all that is below it. Safe to repeat, and for null.
void Destroy(Object* object);
/// The same after some scaled time.
void Destroy(Object* object, float delay);
/// Only for an object none of whose methods is running.
void DestroyImmediate(Object* object);

/// Data that many may share: a configuration, an event channel, a mesh. There is one instance per id and
/// application, and it may change at run time.
class Asset : public Object {
    QUARN_OBJECT(Asset, Object)

public:
    /// The last part of the id, unless the file gives a `name`.
    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Empty for an asset made at run time.
    const std::string& AssetId() const { return _assetId; }

    /// The object that the id "<this asset's id>#<name>" stands for, if there is one of the wanted class.
    /// With an empty name: what this asset offers when it is not itself of the wanted class.
    virtual Object* FindPart(std::string_view name, const TypeInfo& wanted);
    /// Whether `Resources::UnloadUnusedAssets` must keep it although nothing refers to it: true for one that made
    /// objects which others may hold on their own.
    virtual bool OwnsParts() const { return false; }

protected:
    /// After loading or cloning, when the fields of all assets that loaded with this one are set.
    virtual void OnLoaded() {}
    /// Before it is destroyed, while the other assets still exist.
    virtual void OnUnload() {}

private:
    friend class Resources;
    std::string _name;
    std::string _assetId;
};

}  // namespace Quarn
