/*
 * Loads and stores the server's copy of the profile through one path, "profile", with GET to read
 * and POST to write. The profile is a string field within the JSON, so its own format stays opaque
 * here and is told only by the version beside it.
 */
#include "online/services/profile_service.h"

#include "engine/reflection/describe.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(StoreProfileRequest) {
    QUARN_FIELD(Profile, SerializedAs("profile"));
    QUARN_FIELD(Version, SerializedAs("version"));
}

QUARN_DESCRIBE(GetProfileResponse) {
    QUARN_FIELD(Updated, SerializedAs("updated"));
    QUARN_FIELD(Hash, SerializedAs("hash"));
    QUARN_FIELD(Profile, SerializedAs("profile"));
    QUARN_FIELD(Version, SerializedAs("version"));
}

ProfileService& AppServices::Profile() { return Client<ProfileService>(); }

Task<std::shared_ptr<GetProfileResponse>> ProfileService::GetProfile(size_t longestAnswer) {
    // The empty braces fill the parameter in between, so that the size limit can be passed on.
    return Get<GetProfileResponse>("profile", {}, longestAnswer);
}

Task<std::shared_ptr<RestResponse>> ProfileService::StoreProfile(const StoreProfileRequest& data) {
    return Post<RestResponse>("profile", JsonApi::Serialize(data));
}

}  // namespace Quarn::Corvane
