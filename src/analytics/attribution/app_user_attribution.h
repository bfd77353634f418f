#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "app/startup/bootstrap_item.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/text/parsing.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

/// Starts install attribution for the current profile, and keeps the data of the links that led into the game.
class AppUserAttribution : public Tracked {
public:
    /// Needs a current profile. A failed attempt is logged, and repeated whenever the network comes back.
    Task<> Initialize();
    /// Does nothing before attribution has started, which then reads the profile's consent itself.
    void SetUserConsent(bool consent);

    /// Also calls it at once when there is data already.
    void RegisterToAttributionReceived(const Delegate<>& callback);
    bool HasAttribution(const std::string& key) const { return _attributionData && _attributionData->contains(key); }
    /// Without the key these give false and the default value. So does a text that is no number, which is logged.
    bool TryGetAttribution(const std::string& key, std::string& value) const;
    template <class Number>
        requires std::is_arithmetic_v<Number>
    bool TryGetAttribution(const std::string& key, Number& value) const {
        value = {};
        std::string text;
        if (!TryGetAttribution(key, text)) return false;
        const std::optional<Number> number = TryParseNumber<Number>(text);
        if (!number) LogParseFailure(key);
        value = number.value_or(Number{});
        return number.has_value();
    }

    /// After new data was merged in.
    Event<> OnAttributionReceived;

private:
    using Data = std::map<std::string, std::string>;

    void TryToInitialize();
    void TrackStart();
    void OnNetworkChanged(bool available);
    void OnUserAttributionDataReceived(const Data& data);
    void LogParseFailure(const std::string& key) const;

    Log _logger{LogChannels::Engine("UserAttribution", LogLevel::All)};
    std::optional<Data> _attributionData;
};

/// Starts attribution once there is a profile.
class UserAttributionBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(UserAttributionBootstrapItemAsync, BootstrapItemAsync)

protected:
    Task<> RefreshImplementation() override;
};

}  // namespace Quarn::Corvane
