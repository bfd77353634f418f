#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quarn::Corvane {

/// What an ad network says about one ad that it showed.
struct ImpressionData {
    int64_t AdDisplayTimeMS = 0;  ///< From the request to play until the impression.
    std::string AuctionId;
    std::string AdUnit;  ///< The kind of ad, as the network names it.
    std::string AdNetwork;
    std::string InstanceName;
    std::string InstanceId;
    std::string Country;
    std::string Placement;
    std::optional<double> Revenue;
    std::string Precision;
    std::string Ab;  ///< The mediation's test group.
    std::string SegmentName;
    std::optional<double> LifetimeRevenue;
    std::string EncryptedCPM;
    std::optional<int> ConversionValue;
    std::string AllData;  ///< The network's whole record.
};

}  // namespace Quarn::Corvane
