/*
 * Downloads the list of published game data from a fixed path on the given host, without
 * authentication. The constructor builds the address, and the one request turns the raw body into
 * the typed list by hand.
 */
#include "online/services/game_data_service.h"

#include "engine/reflection/describe.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/wire_json.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(LatestGamedataReference) {
    QUARN_FIELD(Reference, SerializedAs("reference"));
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(Branch, SerializedAs("branch"));
    QUARN_FIELD(Experiment, SerializedAs("experiment"));
    QUARN_FIELD(LastModified, SerializedAs("lastModified"));
}

QUARN_DESCRIBE(GamedataReferenceResponse) { QUARN_FIELD(ReferenceCollection, SerializedAs("referenceCollection")); }

GameDataService::GameDataService(const std::string& referenceHost) : AppServiceBase("game_data") {
    Setup("https://" + referenceHost + "/v1.0/corvane/latest.json");
}

Task<std::shared_ptr<GamedataReferenceResponse>> GameDataService::GetLatestGamedataReferences() {
    const auto response = co_await GetNoAuth<GamedataReferenceResponse>(_endpoint);
    // The body is the list itself, not an object with a "referenceCollection" key, so it is parsed
    // here from the raw text. After a failure or an empty body this step is skipped, so callers
    // have to check the optional before they use it.
    if (response->IsSuccess && !response->RawResponse.empty()) {
        response->ReferenceCollection =
            WireJson::Deserialize<std::vector<LatestGamedataReference>>(response->RawResponse);
    }
    co_return response;
}

}  // namespace Quarn::Corvane
