/*
 * Builds one sentence from the currency amounts that a join took away and shows it in a message
 * dialog. The amounts are taken from the profile manager, and an empty list ends the call without
 * a dialog.
 */
#include "ui/framework/widgets/gifts_gone_message.h"

#include <string>
#include <utility>
#include <vector>

#include "app/app_managers.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/economy_screens.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

/// In the player's words; empty when nothing went.
std::string GiftsGoneText(const std::vector<std::pair<CurrencyType, int>>& gone) {
    if (gone.empty()) return {};
    const LocalizationManager& texts = AppManagers::Localization();
    std::string list;
    for (const auto& [type, amount] : gone) {
        const std::string item = LocalizationHelper::GetCurrencyAmountText(type, amount);
        // Joins from the left: for three items the pattern gets the first two, then that result
        // and the third. The translation thus decides what stands between them.
        list = list.empty() ? item : texts.FormatString("ui.cloudSave.giftsAnd", list, item);
    }
    if (gone.size() > 1) return texts.FormatString("ui.cloudSave.giftsOnceSeveral", list);
    // A single entry picks its plural form by its amount, so 1 and 5 can use different sentences.
    return texts.FormatText(texts.GetPluralForm("ui.cloudSave.giftsOnce", gone.front().second), list);
}

}  // namespace

void ShowGiftsGone() {
    const std::string gone = GiftsGoneText(AppManagers::Profiles().TakeGiftsGone());
    if (gone.empty()) return;
    const LocalizationManager& texts = AppManagers::Localization();
    EconomyScreens::ShowMessage(texts.GetString("ui.cloudSave.joinedHeader"),
                                texts.FormatString("ui.cloudSave.joinedBody", gone));
}

}  // namespace Quarn::Corvane
