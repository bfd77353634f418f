/*
 * Previews the main item of a product by passing it to a character, board or token boost widget.
 * For characters and boards the controller hands over its camera first and the content second; the
 * camera call also moves the widget's model root to its place and passes both on to the render
 * image.
 */
#include "presentation/menu/mesh_previews.h"

#include "content/data/product_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "ui/framework/effects/render_image.h"
#include "ui/shop/purchase_popups/multiplier_upgrade.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MeshPreview) {
    QUARN_FIELD(_graphicsParent);
    QUARN_FIELD(_modelRoot);
}

void MeshPreview::SetRenderCamera(Camera* camera) {
    _modelRoot->SetParent(_graphicsParent);
    // Position and scale are reset after the move, so the root stands exactly on its new parent.
    // The local rotation it has by then is kept.
    _modelRoot->SetLocalPose(Math::Zero, _modelRoot->LocalRotation(), Math::One);
    SetRenderElements(camera, _modelRoot);
}

void MeshPreview::SetRenderElements(Camera* camera, Node* modelRoot) {
    // Replaces the widget's own root, so a later SetRenderCamera moves this one to the graphics
    // parent.
    _modelRoot = modelRoot;
    RenderImage().SetRenderElements(camera, modelRoot);
}

QUARN_DESCRIBE(MeshCharacterPreview) { QUARN_FIELD(_renderImage, Required); }

QUARN_DESCRIBE(MeshBoardPreview) { QUARN_FIELD(_renderImage, Required); }

QUARN_DESCRIBE(MeshTokenBoostPreview) {
    QUARN_FIELD(_tokenRenderImage, Required);
    QUARN_FIELD(_multiplierWidget, Required);
}

void MeshTokenBoostPreview::SetData(std::string_view productId) {
    _multiplierWidget->ForceShowProduct(productId, ModifierSubType::SeasonToken);
    _tokenRenderImage->LoadToken();
}

QUARN_DESCRIBE(MeshPreviewController) {
    QUARN_FIELD(_characterWidget, Required);
    QUARN_FIELD(_boardWidget, Required);
    QUARN_FIELD(_tokenBoostWidget, Required);
    QUARN_FIELD(_renderCamera, Required);
}

void MeshPreviewController::ShowFromRewardItem(const ProductData& product) {
    const auto item = product.GetMainItem();
    if (!item) return;
    if (item->Type == RewardType::Character) {
        _characterWidget->GetNode()->SetActive(true);
        // Has to come before SetData: the render image moves its model to the root it was given,
        // and without one the model would stay in its widget.
        _characterWidget->SetRenderCamera(_renderCamera);
        _characterWidget->SetData(item->GetCharacterOutfitId());
    } else if (item->Type == RewardType::Hoverboard) {
        _boardWidget->GetNode()->SetActive(true);
        _boardWidget->SetRenderCamera(_renderCamera);
        // Upgrades other than the two token multipliers match no branch, so the preview stays
        // unchanged for them.
        _boardWidget->SetData(item->GetBoardUpgradeId());
    } else if (item->Type == RewardType::Upgrade &&
               (item->ID == "token_multiplier_low" || item->ID == "token_multiplier_high")) {
        _tokenBoostWidget->GetNode()->SetActive(true);
        _tokenBoostWidget->SetData(product.Id);
    }
}

}  // namespace Quarn::Corvane
