/*
 * Defines what an ad source offers the game: services that get ads ready, ad objects that play
 * them, and events that report impressions and loading times. An implementation receives the user
 * data first and may later be told of a changed consent.
 */
#pragma once

#include <memory>
#include <string>

#include "ads/ad_configuration.h"
#include "ads/ad_objects.h"
#include "ads/ad_requests.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

struct ImpressionData;

/// Where ads come from. Only the `AdManager` talks to it.
class BaseAdManagerProvider : public Tracked {
public:
    using AdUnit = ClientCappingConditionalList::AdUnit;

    explicit BaseAdManagerProvider(Log logger) : _logger(std::move(logger)) {}
    virtual ~BaseAdManagerProvider() = default;

    virtual void Initialize(const AdUserData& user) = 0;
    virtual void SetUserConsent(bool consentGiven) = 0;
    // Does nothing unless a provider overrides it.
    virtual void ValidateIntegration() {}

    // The caller owns the service and has to keep updating it, as requests advance only in
    // `Update`.
    virtual std::unique_ptr<BaseAdService> CreateService(AdUnit unit) = 0;
    /// In seconds.
    virtual int RequestTimeout(AdUnit unit) const = 0;
    virtual bool IsCapped(AdUnit unit, const std::string& placementName) const = 0;
    virtual std::shared_ptr<AbstractRewardedAd> CreateRewardedAd(std::string placementName,
                                                                 IRewardedAdListener* listener) = 0;
    virtual std::shared_ptr<AbstractInterstitial> CreateInterstitial(std::string placementName,
                                                                     IInterstitialListener* listener) = 0;

    Event<const ImpressionData&> OnImpressionSuccess;
    /// With the milliseconds that it took.
    Event<int64_t> OnRewardedAdLoaded;

protected:
    Log _logger;
};

}  // namespace Quarn::Corvane
