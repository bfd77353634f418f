/*
 * Fills the hint on the revive screen with a headline, a description and, for milestones, pictures
 * and colours. `SetData` stores the provider and starts the virtual `UpdateVisuals`, which calls
 * the header and description overrides. The milestone display knows three cases: a goal already
 * reached, where the provider has no data, a rival to beat, and a goal with an icon.
 */
#include "ui/run/revive/revive_hint_displays.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/profile_image_loader_widget.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/meta_player.h"
#include "runner/session/goals/milestones.h"
#include "ui/framework/colours/data_receivers.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseReviveHintDisplay) {
    QUARN_FIELD(_visualsRoot, Required);
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
}

// A null provider hides the display, but a valid one does not show it; that is left to the caller
// through `SetActive`.
void BaseReviveHintDisplay::SetData(std::shared_ptr<MilestoneProvider> provider) {
    _provider = std::move(provider);
    _provider ? UpdateVisuals() : SetActive(false);
}

bool BaseReviveHintDisplay::HasMilestoneData() const { return _provider && _provider->Data(); }

void BaseReviveHintDisplay::UpdateTexts() {
    UpdateHeader();
    UpdateDescription();
}

void BaseReviveHintDisplay::UpdateHeader() { _headerText->SetText(_provider->GetLocalizedReviveHintHeadline()); }

void BaseReviveHintDisplay::UpdateDescription() {
    _descriptionText->SetText(_provider->GetLocalizedReviveHintDescription());
}

QUARN_DESCRIBE(MilestoneReviveHintDisplay) {
    QUARN_FIELD(_profileImages);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_FIELD(_milestoneColorReceiver);
}

void MilestoneReviveHintDisplay::UpdateVisuals() {
    BaseReviveHintDisplay::UpdateVisuals();
    // A reached milestone gets its texts only, while pictures and colours stay as they were.
    if (!HasMilestoneData()) return;
    LoadImages();
    LoadSchema();
}

void MilestoneReviveHintDisplay::UpdateHeader() {
    if (HasMilestoneData()) return BaseReviveHintDisplay::UpdateHeader();
    _headerText->SetText(_provider->GetLocalizedMilestoneReachedHeadline());
}

void MilestoneReviveHintDisplay::UpdateDescription() {
    if (!HasMilestoneData()) {
        _descriptionText->SetText(_provider->GetLocalizedMilestoneReachedDescription());
    } else if (_provider->GetPlayer()) {
        DescribeRival(_provider->GetPlayer());
    } else {
        BaseReviveHintDisplay::UpdateDescription();
    }
}

// The rival is taken by value so that the coroutine keeps it alive while waiting for the name,
// which is read only afterwards.
Task<> MilestoneReviveHintDisplay::DescribeRival(std::shared_ptr<MetaPlayer> rival) {
    co_await rival->GetName();
    _descriptionText->SetRichText(false);  // Whatever tags another player has put into their name.
    _descriptionText->SetText(AppManagers::Localization().FormatText(
        _provider->GetLocalizedReviveHintDescription(), ToFormattedNumber(_provider->GetDifference()), rival->Name));
}

// Needs two entries in `_profileImages`, or `at` throws. Either the rival's picture or the icon is
// active, never both.
void MilestoneReviveHintDisplay::LoadImages() {
    _profileImages.at(0)->SetData(AppManagers::Leaderboards().GetMe(), ProfileImageSize::Small);

    const auto& rival = _provider->GetPlayer();
    _profileImages.at(1)->GetNode()->SetActive(rival != nullptr);
    _iconLoader->GetNode()->SetActive(!rival);
    if (rival) {
        _profileImages.at(1)->SetData(rival, ProfileImageSize::Small);
    } else {
        _iconLoader->Request(_provider->GetImageID());
    }
}

void MilestoneReviveHintDisplay::LoadSchema() {
    if (!_milestoneColorReceiver) return;
    const UIColorSchema* schema = _provider->GetSchema();
    // Without a schema the default colours come back, so those of an earlier milestone do not
    // linger.
    schema ? _milestoneColorReceiver->ApplySchema(schema) : _milestoneColorReceiver->ApplyDefaultColors();
}

}  // namespace Quarn::Corvane
