#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace Quarn::Corvane {

class BaseAdManagerProvider;
class Log;

/// A rule of the game's own for withholding ads.
class ClientCappingConditional : public Asset {
    QUARN_OBJECT(ClientCappingConditional, Asset)

public:
    virtual bool IsPlacementCapped() = 0;
};

struct PlacementConditionalEntry {
    QUARN_VALUE(PlacementConditionalEntry)

    std::string PlacementName;
    Ref<ClientCappingConditional> Conditional;
};

/// Which rules apply to which placement and to which kind of ad.
class ClientCappingConditionalList : public Asset {
    QUARN_OBJECT(ClientCappingConditionalList, Asset)

public:
    enum class AdUnit { RewardedAd, Interstitial };

    /// That of the first entry for the placement, or null.
    ClientCappingConditional* ConditionalForPlacement(std::string_view placement) const;
    bool ContainsEntryForPlacement(std::string_view placement) const { return ConditionalForPlacement(placement); }
    bool ContainsEntryForAdUnit(AdUnit unit, std::string_view conditionalTypeName) const;
    bool IsPlacementCapped(AdUnit adUnit, std::string_view placementName) const;

private:
    using Conditionals = std::vector<Ref<ClientCappingConditional>>;
    const Conditionals& ConditionalsOf(AdUnit unit) const;

    std::vector<PlacementConditionalEntry> _placementConditionals;
    Conditionals _rewardedAdConditionals;
    Conditionals _interstitialConditionals;
};

/// The base of each provider's settings. The class of the active one decides which provider serves.
class AdConfiguration : public Asset {
    QUARN_OBJECT(AdConfiguration, Asset)

public:
    static constexpr const char* AdConfigurationResourcesPath = "GeneratedBuildResources/AdConfiguration";

    /// Null when the game ships none.
    static AdConfiguration* ActiveConfiguration();
    virtual std::unique_ptr<BaseAdManagerProvider> CreateProvider(const Log& logger) = 0;

    /// May be null.
    Corvane::ClientCappingConditionalList* ClientCappingConditionalList() const {
        return _clientCappingConditionalList;
    }
    int MaxAdRequestRetries() const { return _maxAdRequestRetries; }

private:
    Ref<Corvane::ClientCappingConditionalList> _clientCappingConditionalList;
    int _maxAdRequestRetries = 10;
};

}  // namespace Quarn::Corvane
