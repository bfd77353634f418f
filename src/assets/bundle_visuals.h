#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_loader.h"
#include "assets/item_visuals.h"
#include "engine/canvas/sprite.h"

// Visuals that name their art by asset id, because it changes with the season and may have to be downloaded.
// Until a reload ends they keep giving what they gave before.

namespace Quarn::Corvane {

enum class RewardType : int32_t;

QUARN_ENUM(CurrencyVisualAddressType, Default, Season);

class BundleItemVisualSet : public Record, public IItemVisualSet {
    QUARN_OBJECT(BundleItemVisualSet, Record)

public:
    Sprite* Icon() const override { return _currentIcon; }
    Node* MenuModel() const override { return _currentMenuModel; }
    /// Whether both have loaded.
    bool IsComplete() const { return _isComplete; }

    /// The callback learns whether it went well.
    void ReloadAssets(Delegate<bool> onDoneLoading);
    void CleanupAssets();

protected:
    /// What fills the placeholder of both address formats.
    virtual std::string GetVisualsId() const { return {}; }

private:
    void OnLoaded();
    void OnFailed();

    std::string _iconAddressFormat;
    std::string _menuModelAddressFormat;

    std::shared_ptr<AbstractAssetLoaderGroup> _assetLoader;
    Delegate<bool> _onDoneLoading;
    bool _isComplete = false;
    std::string _currentIconAddress;
    std::string _currentMenuModelAddress;
    Ref<Sprite> _currentIcon;
    Ref<Node> _currentMenuModel;
};

/// Filled with the season's token id, or "default".
class BundleSeasonHuntTokenVisualSet : public BundleItemVisualSet {
    QUARN_OBJECT(BundleSeasonHuntTokenVisualSet, BundleItemVisualSet)

protected:
    std::string GetVisualsId() const override;
};

/// Filled with the id of the season's currency, or "event_coin_purple".
class BundleSeasonalCurrencyVisualSet : public BundleItemVisualSet {
    QUARN_OBJECT(BundleSeasonalCurrencyVisualSet, BundleItemVisualSet)

protected:
    std::string GetVisualsId() const override;
};

class BundleCurrencyPackVisuals : public BaseCurrencyPackVisuals {
    QUARN_OBJECT(BundleCurrencyPackVisuals, BaseCurrencyPackVisuals)

public:
    const IItemVisualSet& ItemVisualSet() const override { return _itemVisualSet; }
    bool IsComplete() const { return _itemVisualSet.IsComplete(); }
    void ReloadAssets(Delegate<bool> onDone) { _itemVisualSet.ReloadAssets(std::move(onDone)); }
    void CleanupAssets() { _itemVisualSet.CleanupAssets(); }

private:
    BundleSeasonalCurrencyVisualSet _itemVisualSet;
};

class BundleCurrencyVisuals : public BaseCurrencyVisuals {
    QUARN_OBJECT(BundleCurrencyVisuals, BaseCurrencyVisuals)

public:
    BundleCurrencyVisuals();

    Sprite* Icon() const override { return _currentIcon; }
    int PackCount() const override { return static_cast<int>(_packs.size()); }
    const BaseCurrencyPackVisuals& GetPack(int index) const override { return _packs.at(index); }
    /// Calls back once the icon has loaded or failed and every pack has loaded.
    void PreloadAssets(Delegate<CurrencyType> onDone) override;
    void CleanupAssets() override;

    static std::string GetVisualAddress(CurrencyVisualAddressType type, std::string_view format);

private:
    void OnIconLoaded(Sprite* icon);
    void OnIconFailed();
    void NotifyIfComplete() const;

    std::string _iconAddressFormat;
    CurrencyVisualAddressType _addressType = CurrencyVisualAddressType::Default;
    std::vector<BundleCurrencyPackVisuals> _packs;

    AbstractAssetLoader<Sprite> _assetLoader;
    Ref<Sprite> _currentIcon;
    Delegate<CurrencyType> _onAssetsRefreshedCallback;
    bool _isDone = false;
};

/// The look of one type of reward.
class BundleRewardVisuals : public Asset {
    QUARN_OBJECT(BundleRewardVisuals, Asset)

public:
    Corvane::RewardType RewardType() const { return _rewardType; }
    virtual BundleItemVisualSet& VisualSet() = 0;

    /// Calls back only when it went well.
    void PreloadAssets(Delegate<Corvane::RewardType> onDone);
    void CleanupAssets() { VisualSet().CleanupAssets(); }

private:
    Corvane::RewardType _rewardType{};
};

class BundleSeasonHuntTokenRewardVisuals : public BundleRewardVisuals {
    QUARN_OBJECT(BundleSeasonHuntTokenRewardVisuals, BundleRewardVisuals)

public:
    BundleItemVisualSet& VisualSet() override { return _itemVisualSet; }

private:
    BundleSeasonHuntTokenVisualSet _itemVisualSet;
};

}  // namespace Quarn::Corvane
