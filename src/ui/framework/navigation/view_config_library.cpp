/*
 * Finds the view that belongs to a popup, reward or product type, and shows dialogs through that
 * lookup. AskInDialog turns a dialog into an awaitable question: it puts its own callback into the
 * record, shows the dialog, and waits for an answer or for the record to vanish.
 */
#include "ui/framework/navigation/view_config_library.h"

#include "content/data/product_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {
namespace {

// Compares only the field that the member pointer names. Wanted is a type of its own, so that a
// string field can be compared with a string_view without a copy.
template <class Mapping, class Key, class Wanted>
ViewConfig* FirstView(const std::vector<Mapping>& mappings, Key Mapping::* key, const Wanted& wanted) {
    const auto found = std::ranges::find(mappings, wanted, key);
    return found == mappings.end() ? nullptr : found->ViewConfig.Get();
}

}  // namespace

QUARN_DESCRIBE_VALUE(PopupViewConfigMapping) {
    QUARN_FIELD(PopupType);
    QUARN_FIELD(ViewConfig, Required);
}

QUARN_DESCRIBE_VALUE(SliceViewConfigMapping) {
    QUARN_FIELD(RewardType);
    QUARN_FIELD(ViewConfig, Required);
}

QUARN_DESCRIBE_VALUE(ProductViewConfigMapping) {
    QUARN_FIELD(ProductType);
    QUARN_FIELD(ViewConfig, Required);
}

QUARN_DESCRIBE(ViewConfigLibrary) {
    QUARN_FIELD(StoreView);
    QUARN_FIELD(ChallengesView);
    QUARN_FIELD(CharactersView);
    QUARN_FIELD(BoardsView);
    QUARN_FIELD(SeasonHuntView);
    QUARN_FIELD(_popupViewConfigs);
    QUARN_FIELD(_sliceViewMapping);
    QUARN_FIELD(_inspectViewMapping);
}

ViewConfig* ViewConfigLibrary::GetViewForPopup(std::string_view popupType) const {
    return FirstView(_popupViewConfigs, &PopupViewConfigMapping::PopupType, popupType);
}

ViewConfig* ViewConfigLibrary::GetViewConfigByRewardType(RewardType type) const {
    return FirstView(_sliceViewMapping, &SliceViewConfigMapping::RewardType, type);
}

ViewConfig* ViewConfigLibrary::GetInspectViewForProductType(ProductType type) const {
    return FirstView(_inspectViewMapping, &ProductViewConfigMapping::ProductType, type);
}

void ViewConfigLibrary::ShowDialog(std::shared_ptr<UIDialogWindowStateInfo> info) const {
    // The content must map "DialogView" to a view, since the lookup gives null otherwise.
    Ref(GetViewForPopup("DialogView"))->NavigateToHere(std::move(info));
}

Task<std::optional<UIDialogWindowResult>> ViewConfigLibrary::AskInDialog(
    std::shared_ptr<UIDialogWindowStateInfo> dialog) {
    const ViewConfigLibrary* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    if (!library) co_return std::nullopt;
    // Shared with the callback, so the callback can still write its result if this coroutine is
    // gone by then.
    const auto answer = std::make_shared<std::optional<UIDialogWindowResult>>();
    dialog->OnResultCallback = [answer](UIDialogWindowResult result) { *answer = result; };
    // Taken before the move below, which gives up this coroutine's own reference. The record then
    // expires when its last holder lets go, which is how a close without an answer is noticed. A
    // caller that keeps a reference delays that.
    const std::weak_ptr<UIDialogWindowStateInfo> shown = dialog;
    library->ShowDialog(std::move(dialog));
    {
        // Lives only in this block, so the suspension ends before the answer is returned.
        const BusySuspension suspension;
        // An answer alone is not enough: the wait goes on until the navigation has ended too.
        co_await WaitUntil([&] { return (answer->has_value() || shown.expired()) && !Navigator().IsNavigating(); });
    }
    co_return *answer;
}

}  // namespace Quarn::Corvane
