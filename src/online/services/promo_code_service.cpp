/*
 * Sends a promo code to the server and describes the JSON of the request and of the rewards that
 * come back.
 */
#include "online/services/promo_code_service.h"

#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(PromoCodeRedeemRequest) {
    QUARN_FIELD(Code, SerializedAs("code"));
    QUARN_FIELD(Platform, SerializedAs("platform"));
}

QUARN_DESCRIBE(PromoCodeRedeemResponse) { QUARN_FIELD(Attachments, SerializedAs("attachments")); }

PromoCodeService& AppServices::PromoCodes() { return Client<PromoCodeService>(); }

Task<std::shared_ptr<PromoCodeRedeemResponse>> PromoCodeService::RedeemPromoCode(std::string code) {
    // Only the code is given, so `Platform` keeps its default and goes out as 1 with each request.
    return Post<PromoCodeRedeemResponse>("promocode/redeem",
                                         JsonApi::Serialize(PromoCodeRedeemRequest{std::move(code)}));
}

}  // namespace Quarn::Corvane
