/*
 * Lets a run ask about ads without holding ad state of its own: each method forwards to the ad
 * manager, the placement manager or the profile.
 */
#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "online/connectivity/app_network.h"
#include "profile/profile_model.h"
#include "runner/session/meta_game.h"

namespace Quarn::Corvane {

void MetaGame::ResetEndRunVideoViews() {
    AppManagers::AdPlacements().ResetSessionVisualization(AdPlacementsManager::EndRunAdPlacementID);
}

bool MetaGame::IsAdActive() { return AdManager::Instance().IsAdActive(); }

// True when online and under the cap; whether a video is loaded is not tested here.
bool MetaGame::IsReviveVideoAvailable() {
    return AppCore::Network().IsAvailable() &&
           !AppManagers::AdPlacements().IsRewardedAdCapped(AdPlacementOptionsId::ReviveWithAdsID);
}

int MetaGame::MultipleReviveCount() {
    return CurrentProfile().AdPlacement().GetMultipleReviveCount(AppCore::Time().ClientTime());
}

}  // namespace Quarn::Corvane
