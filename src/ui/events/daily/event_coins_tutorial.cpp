/*
 * Fills a help screen about event coins: four labels take their text from fixed localization keys,
 * and an optional timer counts towards the end of the running season hunt. The season is read
 * again whenever PrepareShow runs.
 */
#include "ui/events/daily/event_coins_tutorial.h"

#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TutorialEventCoins) {
    QUARN_FIELD(_headlineText, Required);
    QUARN_FIELD(_infoText1, Required);
    QUARN_FIELD(_infoText2, Required);
    QUARN_FIELD(_infoText3, Required);
    QUARN_FIELD(_timer);
    QUARN_METHOD(Close);
}

void TutorialEventCoins::PrepareShow() {
    Slice::PrepareShow();
    const auto bind = [](RichTextLocalized& label, const char* key) {
        // The label receives a function instead of a finished string. It holds the key by value,
        // because the function outlives this call.
        label.SetText([key] { return AppManagers::Localization().GetString(key); });
    };
    bind(*_headlineText, HeadlineKey);
    bind(*_infoText1, InfoText1Key);
    bind(*_infoText2, InfoText2Key);
    bind(*_infoText3, InfoText3Key);
    if (!_timer) return;
    // Without a season there is no time to show.
    const auto season = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // Set in both directions, since the slice may be shown again after a season has ended.
    _timer->GetNode()->SetActive(season != nullptr);
    if (season) _timer->Init(season->TimeSlot().EndTime, true, {}, false);
}

void TutorialEventCoins::Close() { Navigator().GoBack(); }

}  // namespace Quarn::Corvane
