/*
 * Lets a script open a view directly, switch the language, and read which view and language are
 * current. A view is opened by filling a navigation context with sample states and handing it to
 * the navigator, so the view finds them there when it is shown. Both commands then wait through
 * the driver, one for a fixed time and the other until the texts have loaded, so that the next
 * line of the script meets the result.
 */
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "app/startup/startup_states.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/reward_data.h"
#include "drive/command.h"
#include "engine/core/services.h"
#include "engine/resources/resources.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/ui_manager.h"
#include "ui/items/browser/select_crew.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/menus/map/map_types.h"
#include "ui/run/celebration_slice.h"

namespace Quarn::Corvane {
namespace {

const DriveValue view("view", []() -> JsonValue {
    // Checked first, so that a script can ask for the view before the interface exists and get
    // null.
    if (!UIManager::IsInstantiated()) return nullptr;
    const NavigationContextPtr context = UIManager::Instance()->NavigationManager()->CurrentViewContext();
    return context ? JsonValue(context->ViewName()) : JsonValue(nullptr);
});

/// For the views that are blank without a state.
void AddSampleStates(NavigationContext& context) {
    // Most of these states are set whatever the view is; only the rewards and the rewarded popup
    // depend on it.
    context.Set(std::make_shared<UpdateAppViewInfo>());

    const auto crew = std::make_shared<SelectCrewStateInfo>();
    crew->Characters = {"kestin", "bramble", "odo"};
    context.Set(crew);

    const auto celebration = std::make_shared<CelebrationMultiplierStateInfo>();
    celebration->MultiplierValue = 2;
    context.Set(celebration);

    const auto welcome = std::make_shared<WelcomeCityPopupStateInfo>();
    welcome->cityId = "bali";
    welcome->tokenVisualsId = "default";
    // Counted from the game's clock, so the season still has nine and a half days to go whenever
    // the script runs.
    welcome->endSeasonTime = AppCore::Time().ClientTime() + TimeSpan::FromDays(9.5);
    context.Set(welcome);

    // A prize for the plain reward screens, which show nothing of their own; the new character's and board's screens
    // show what they find in the profile.
    if (context.ViewName() == "400_Reward" || context.ViewName() == "401_RewardDetails") {
        // The same item serves both reward states, so the reward and its details agree.
        const auto coins = std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 100);
        const auto reward = std::make_shared<RewardSliceStateInfo>();
        reward->RewardData = coins;
        context.Set(reward);
        const auto details = std::make_shared<RewardDetailsStateInfo>();
        details->Reward = coins;
        context.Set(details);
    }

    const auto reveal = std::make_shared<CityRevealContext>();
    reveal->CityID = "peru";
    context.Set(reveal);

    // The game data's rewarded popup whose view this is.
    const auto popups = GameDataManager::Instance().RewardedPopups();
    // Without popups or the library the function ends here, so a state that does not depend on
    // them has to be set above this point.
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    if (!popups || !library) return;
    for (const auto& popup : popups->GetAllPopups()) {
        // Matches by the view's configuration, since a popup names its view by an ID of its own.
        // When none matches, no popup state is set.
        if (library->GetViewForPopup(popup->ViewId) != context.ViewConfig()) continue;
        const auto rewarded = std::make_shared<RewardedPopupStateInfo>();
        rewarded->RewardedPopupData = popup;
        context.Set(rewarded);
    }
}

void OpenView(Driver& driver, const DriveArguments& words) {
    driver.MarkAssisted();
    const auto context = std::make_shared<NavigationContext>(Resources::Load<ViewConfig>(words[0]));
    AddSampleStates(*context);
    // The states have to be in the context by now, as the navigator may show the view at once or
    // queue it.
    Navigator().NavigateOrQueue(context);
    driver.Wait(0.5);
}

/// Switches the game to a language as its screen does, so that a script can start from a known one.
void SwitchLanguage(Driver& driver, const DriveArguments& words) {
    const std::optional<CultureInfo> culture = CultureInfo::Find(words[0]);
    // Refused before the preference is written, so an unknown code leaves the current language in
    // place.
    if (!culture || !AppLanguage::IsAvailable(*culture)) throw DriveError("the game does not speak " + words[0]);
    LocalizationPrefs::SetLanguage(*culture);
    const Task<bool> loading = AppManagers::Localization().Load(*culture);
    // Load hands back a task, which is polled here until it completes or the driver's default time
    // limit runs out. By then the preference has already changed.
    if (!driver.WaitUntil([&] { return loading.IsCompleted(); })) throw DriveError("its texts did not load");
}

const DriveCommand commands[] = {
    {"open-view ID", "opens a view with a sample state, such as ui/views/820_Celebration", OpenView},
    {"language CODE", "switches the game to a language, such as de or pt-br, and waits for its texts", SwitchLanguage},
};

// Gives a default JsonValue until the texts are loaded, then the culture's name in lower case.
const DriveValue language("language", []() -> JsonValue {
    const auto* texts = FindService<LocalizationManager>();
    return texts && texts->IsLoaded() ? JsonValue(texts->CurrentCulture().LowerCaseName()) : JsonValue();
});

}  // namespace
}  // namespace Quarn::Corvane
