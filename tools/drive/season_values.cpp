/*
 * Offers the tokens, tier and ID of the current season hunt as named values, looked up anew at
 * each request and left as a default JsonValue while there is no hunt.
 */
#include "drive/command.h"
#include "meta/events/hunts/season_hunt_manager.h"

namespace Quarn::Corvane {
namespace {

// Also null while the hunt has no data, so one pointer test covers every case.
const SeasonHunt* Hunt() {
    const auto* manager = FindService<SeasonHuntManager>();
    return manager && manager->CurrentSeasonHunt() && manager->CurrentSeasonHunt()->Data()
               ? manager->CurrentSeasonHunt().get()
               : nullptr;
}

const DriveValue values[] = {
    {"seasonTokens", [] { return Hunt() ? JsonValue(Hunt()->CurrentTokens()) : JsonValue(); }},
    {"seasonTier", [] { return Hunt() ? JsonValue(Hunt()->CurrentTierIndex()) : JsonValue(); }},
    {"season", [] { return Hunt() ? JsonValue(Hunt()->ID()) : JsonValue(); }}};

}  // namespace
}  // namespace Quarn::Corvane
