#pragma once

#include <optional>

#include "engine/core/task.h"
#include "foundation/systems/system_provider.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

enum class ProductType : int32_t;
enum class RewardType : int32_t;

struct PopupViewConfigMapping {
    QUARN_VALUE(PopupViewConfigMapping)

    std::string PopupType;
    Ref<Corvane::ViewConfig> ViewConfig;
};

struct SliceViewConfigMapping {
    QUARN_VALUE(SliceViewConfigMapping)

    Corvane::RewardType RewardType{};
    Ref<Corvane::ViewConfig> ViewConfig;
};

struct ProductViewConfigMapping {
    QUARN_VALUE(ProductViewConfigMapping)

    Corvane::ProductType ProductType{};
    Ref<Corvane::ViewConfig> ViewConfig;
};

/// The views that many parts of the game open: data/ui/view_library.yaml. Found through the `SystemProvider`.
class ViewConfigLibrary : public ConfigAssetSystem {
    QUARN_OBJECT(ViewConfigLibrary, ConfigAssetSystem)

public:
    // These give the first mapping's view, or null.
    ViewConfig* GetViewForPopup(std::string_view popupType) const;
    ViewConfig* GetViewConfigByRewardType(RewardType type) const;
    ViewConfig* GetInspectViewForProductType(ProductType type) const;

    void ShowDialog(std::shared_ptr<UIDialogWindowStateInfo> info) const;
    /// Asks above everything, as a phone's own services do: the busy layer and the input blocker step aside while the
    /// dialog shows. Completes once the dialog has gone and its navigation is over, so that the screen that asked can
    /// navigate again, with the answer, or none when it was closed without one. The dialog's callback is replaced.
    static Task<std::optional<UIDialogWindowResult>> AskInDialog(std::shared_ptr<UIDialogWindowStateInfo> dialog);

    Ref<ViewConfig> StoreView;
    Ref<ViewConfig> ChallengesView;
    Ref<ViewConfig> CharactersView;
    Ref<ViewConfig> BoardsView;
    Ref<ViewConfig> SeasonHuntView;

private:
    std::vector<PopupViewConfigMapping> _popupViewConfigs;
    std::vector<SliceViewConfigMapping> _sliceViewMapping;
    std::vector<ProductViewConfigMapping> _inspectViewMapping;
};

}  // namespace Quarn::Corvane
