#pragma once

#include <functional>

#include "assets/image_loaders.h"

namespace Quarn::Corvane {

/// Shows the picture of the current season's token, "hunt_token_ID_preview".
class SeasonHuntTokenImageLoader : public ImageLoader {
    QUARN_OBJECT(SeasonHuntTokenImageLoader, ImageLoader)

public:
    /// Does nothing between seasons.
    void LoadToken();
};

/// Puts the model of the current season's token, "hunt_token_ID", below its node.
class SeasonHuntTokenLoader : public AbstractAssetLoaderBehavior<Node> {
    QUARN_OBJECT(SeasonHuntTokenLoader, AssetLoaderBehaviorBase)

public:
    /// Does nothing between seasons.
    void LoadToken();
    /// Null until it has loaded.
    Node* CurrentSeasonToken() const { return _currentSeasonToken; }

    Event<> OnTokenLoaded;

protected:
    void OnInnerEnabled() override;
    void OnRequestSuccess(Node* asset) override;

private:
    bool _loadOnEnable = true;
    bool _setLayer = false;
    Ref<Node> _currentSeasonToken;
};

}  // namespace Quarn::Corvane
