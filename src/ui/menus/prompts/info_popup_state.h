#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

struct InfoPopupItemData;

/// A titled list of explanations, such as how to play an event.
struct InfoPopupData {
    std::string TitleTextKey;
    std::string SpeechBubbleTextKey;  ///< Optional.
    std::string TitleImageId;
    std::vector<std::shared_ptr<InfoPopupItemData>> Items;
};

/// What the info popup shows.
struct InfoPopupStateInfo : StateInfo {
    static std::shared_ptr<InfoPopupStateInfo> Build(std::string title, std::string imageId,
                                                     std::vector<std::shared_ptr<InfoPopupItemData>> items);
    /// One item with no title or icon for each text key.
    static std::shared_ptr<InfoPopupStateInfo> Build(std::string title, std::string imageId,
                                                     const std::vector<std::string>& textKeys);

    InfoPopupData PopupData;
};

}  // namespace Quarn::Corvane
