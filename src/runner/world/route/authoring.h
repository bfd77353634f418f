#pragma once

#include <string>

#include "engine/scene/node.h"

// Aids for people who make chunks. The game itself sets none of them.

namespace Quarn::Corvane {

/// Holds one asset that overrides what routes are built from. There is one of each class, and it outlives scenes.
class QuickPlayManager : public Component {
    QUARN_OBJECT(QuickPlayManager, Component)

public:
    virtual const TypeInfo& GetAssetType() const = 0;
    /// Takes an asset of its type, or a node that has such a component. Returns whether the choice changed.
    bool TryAssignFromObject(Object* object);
    bool IsAssignaleFromObject(Object* object) const { return AssetIn(object) != nullptr; }

protected:
    void OnCreate() override;

    Ref<Object> _asset;

private:
    Object* AssetIn(Object* object) const;
};

class Chunk;
class SectionConfig;

/// While it holds a chunk, every chunk of every route is that one.
class QuickPlayChunkManager : public QuickPlayManager {
    QUARN_OBJECT(QuickPlayChunkManager, QuickPlayManager)

public:
    static QuickPlayChunkManager& GetOrCreateInstance();
    static void SetAsset(Chunk* chunk);

    Chunk* QuickPlayAsset() const;
    const TypeInfo& GetAssetType() const override;
};

/// While it holds a section, every route starts with that one.
class QuickPlaySectionConfigManager : public QuickPlayManager {
    QUARN_OBJECT(QuickPlaySectionConfigManager, QuickPlayManager)

public:
    static QuickPlaySectionConfigManager& GetOrCreateInstance();
    static void SetAsset(SectionConfig* section);

    SectionConfig* QuickPlayAsset() const;
    const TypeInfo& GetAssetType() const override;
};

/// Lays its children out by name, side by side or as a track, to look at many chunks at once.
class AutoLayoutChildren : public Component {
    QUARN_OBJECT(AutoLayoutChildren, Component)

public:
    static AutoLayoutChildren& GetAutoLayoutRoot();

    void LayoutChildren();

    bool BackToBack = false;

private:
    Vector3 _direction{1.0f, 0.0f, 0.0f};
    float _spacing = 200.0f;
};

/// Says where a tool puts this template when it is added to a chunk.
class ToolboxTemplate : public Component {
    QUARN_OBJECT(ToolboxTemplate, Component)

public:
    QUARN_NESTED_ENUM(PlacementLocationType, Default, Top, Back);

    PlacementLocationType PlacementLocation = PlacementLocationType::Default;
    std::string TransformParentPath;
    std::string ToolboxHierarchyPath;
    bool RequireSelectedChunk = true;
};

}  // namespace Quarn::Corvane
