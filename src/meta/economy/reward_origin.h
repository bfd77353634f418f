#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// Why something entered the wallet or an inventory. Profiles store both the names and the numbers: only append.
QUARN_ENUM(RewardOrigin, Default, Pickup, SeasonHunt, WordHunt, Mission, Shop, Mailbox, Promocodes, Box, BoxDuplication,
           RealCurrencyPurchase, IngameCurrencyPurchase, Achievement, RewardedVideo, PurchaseRestored, SocialTwitter,
           SocialFacebook, SocialYoutube, FacebookConnect, SocialUnlock, FreeUnlock, TokenUnlock, DailyGift, FTUE,
           GlyphyWeekend, Run, SurpriseGift, OfflineEarnings, SocialInstagram, SocialTiktok, TopRun, MissionSkip,
           DailyChallenge, CurrencyExchange, TryAnItem, SocialKindwave, Calendar);

}  // namespace Quarn::Corvane
