#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_user_data.h"
#include "engine/core/clock.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

enum class AdStatus { Ready, Loading, Playing, Success, Failure };
using InterstitialStatus = AdStatus;
using RewardedAdStatus = AdStatus;

// A listener is also `Tracked`; it is called on the main thread, a frame or more after the network reported.

class IInterstitialListener {
public:
    virtual ~IInterstitialListener() = default;
    virtual void OnInterstitialClosed(InterstitialStatus status) = 0;
    virtual void OnInterstitialWatchFailure() = 0;
};

class IRewardedAdListener {
public:
    virtual ~IRewardedAdListener() = default;
    /// `Success` with the reward, or `Failure` without one when it was closed early.
    virtual void OnRewardedAdClosed(RewardedAdStatus status, const std::optional<Placement>& placement) = 0;
    virtual void OnRewardedAdWatchFailure() = 0;
};

/// One showing of one ad. It ends exactly once, whatever the network reports.
class AbstractAd : public Tracked, public std::enable_shared_from_this<AbstractAd> {
public:
    virtual ~AbstractAd() = default;

    const std::string& PlacementName() const { return _placementName; }
    AdStatus Status() const { return _status; }
    /// From the play to the ad's being shown.
    int64_t LoadingTimeMS() const { return _watch.ElapsedMilliseconds(); }

protected:
    AbstractAd(Log logger, std::string placementName)
        : _logger(std::move(logger)), _placementName(std::move(placementName)) {}

    virtual void PresentAd() = 0;
    /// Stops listening to the network.
    virtual void Dispose() {}
    void OnShown();
    /// False when it has ended before.
    bool End(std::function<void()> tellListener);

    Log _logger;
    AdStatus _status = AdStatus::Ready;

private:
    friend class AdManager;
    void Play(std::function<void()> onClose);

    std::string _placementName;
    Stopwatch _watch;
    std::function<void()> _onClose;
};

class AbstractInterstitial : public AbstractAd {
public:
    AbstractInterstitial(Log logger, std::string placementName, IInterstitialListener* listener)
        : AbstractAd(std::move(logger), std::move(placementName)), _listener(listener) {}

    bool IsActive() const { return _status == AdStatus::Playing; }
    void RemoveListener() { _listener = nullptr; }

protected:
    void OnInterstitialClosed();
    void OnInterstitialFailure();

private:
    Ref<IInterstitialListener> _listener;
};

class AbstractRewardedAd : public AbstractAd {
public:
    AbstractRewardedAd(Log logger, std::string placementName, IRewardedAdListener* listener)
        : AbstractAd(std::move(logger), std::move(placementName)), _listener(listener) {}

    bool IsActive() const { return _status == AdStatus::Playing || _status == AdStatus::Success; }
    bool IsAdPlaying() const { return _status == AdStatus::Playing; }
    void RemoveListener() { _listener = nullptr; }

protected:
    void OnRewardedAdSuccess(Placement placement);
    void OnRewardedAdClosed();
    void OnRewardedAdFailure();

private:
    Ref<IRewardedAdListener> _listener;
    std::optional<Placement> _placement;
};

}  // namespace Quarn::Corvane
