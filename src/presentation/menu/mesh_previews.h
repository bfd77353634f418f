#pragma once

#include <string>

#include "presentation/menu/render_images.h"

namespace Quarn::Corvane {

class MultiplierUpgradeWidget;
struct ProductData;

/// A render image together with the place where its model stands.
class MeshPreview : public Component {
    QUARN_OBJECT(MeshPreview, Component)

public:
    /// With its own model root, which it puts on the graphics parent.
    void SetRenderCamera(Camera* camera);
    void SetRenderElements(Camera* camera, Node* modelRoot);

protected:
    virtual IContentRenderImage& RenderImage() const = 0;

private:
    Ref<Node> _graphicsParent;
    Ref<Node> _modelRoot;
};

class MeshCharacterPreview : public MeshPreview {
    QUARN_OBJECT(MeshCharacterPreview, MeshPreview)

public:
    void SetData(const CharacterOutfitIdentifier& identifier) {
        _renderImage->ShowCharacter(identifier, OutfitVisualMode::Menu, false);
    }

protected:
    IContentRenderImage& RenderImage() const override { return *_renderImage; }

private:
    Ref<CharacterRenderImage> _renderImage;
};

class MeshBoardPreview : public MeshPreview {
    QUARN_OBJECT(MeshBoardPreview, MeshPreview)

public:
    void SetData(const BoardUpgradeIdentifier& identifier) { _renderImage->ShowBoard(identifier); }

protected:
    IContentRenderImage& RenderImage() const override { return *_renderImage; }

private:
    Ref<HoverboardRenderImage> _renderImage;
};

/// The season's token as a model, with the factor by which a product multiplies the tokens of a run.
class MeshTokenBoostPreview : public Component {
    QUARN_OBJECT(MeshTokenBoostPreview, Component)

public:
    void SetData(std::string_view productId);

private:
    Ref<SeasonHuntTokenRenderImage> _tokenRenderImage;
    Ref<MultiplierUpgradeWidget> _multiplierWidget;
};

/// Previews what a product mainly gives. Its template is characters/product_preview.
class MeshPreviewController : public Component {
    QUARN_OBJECT(MeshPreviewController, Component)

public:
    /// Switches on the widget for a character, a board or a token boost, and leaves the others as they are.
    void ShowFromRewardItem(const ProductData& product);

private:
    Ref<MeshCharacterPreview> _characterWidget;
    Ref<MeshBoardPreview> _boardWidget;
    Ref<MeshTokenBoostPreview> _tokenBoostWidget;
    Ref<Camera> _renderCamera;
};

}  // namespace Quarn::Corvane
