/*
 * Declares the promo code service with its request and answer.
 */
#pragma once

#include "content/data/reward_data.h"
#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct PromoCodeRedeemRequest {
    QUARN_VALUE(PromoCodeRedeemRequest)

    std::string Code;
    int Platform = 1;
};

// The optional lets a missing list of rewards be told from an empty one.
struct PromoCodeRedeemResponse : RestResponse {
    QUARN_RECORD(PromoCodeRedeemResponse, RestResponse)

    std::optional<std::vector<std::shared_ptr<RewardItemData>>> Attachments;
};

class PromoCodeService : public AppServiceBase {
public:
    PromoCodeService() : AppServiceBase("promo_codes") {}

    Task<std::shared_ptr<PromoCodeRedeemResponse>> RedeemPromoCode(std::string code);
};

}  // namespace Quarn::Corvane
