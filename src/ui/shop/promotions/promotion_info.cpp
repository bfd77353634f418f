/*
 * Fills and recycles the rows of the panel that lists what a bundle holds. The panel spawns a row
 * for each item that isn't null, and the row chooses its text, icon and owned mark by the item's
 * type. Rows come from a spawner and may have shown something else, so each fill first restores
 * the template's look. Closing only hides the panel; its rows stay until another list is shown or
 * Cleanup is called.
 */
#include "ui/shop/promotions/promotion_info.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/reward_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "meta/economy/currency.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "runner/session/score/score_multiplier_type.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PromotionInfoItem) {
    QUARN_FIELD(_text, Required);
    QUARN_FIELD(_icon, Required);
    QUARN_FIELD(_ownedIndicator, Required);
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_itemVisualsSystem, Required);
    QUARN_FIELD(_ownedTextColor);
    QUARN_FIELD(_ownedBGColor);
}

void PromotionInfoItem::SetData(const RewardItemData& item) {
    // A pooled row still looks like the item it showed last, so the first fill keeps the look it was made with.
    if (!_templateLookTaken) {
        if (Text* field = _text->TextField()) _templateTextColor = field->GetColor();
        if (_backgroundImage) _templateBGColor = _backgroundImage->GetColor();
        // Must be taken once only: ShowOwned changes both colours, and a later reading could take
        // the owned look for the template's.
        _templateLookTaken = true;
    }
    // Each case below sets only what it needs, so everything a former item may have changed is
    // reset here. A type with no case leaves the row without text or icon.
    _ownedIndicator->SetActive(false);
    _icon->GetNode()->SetActive(false);
    _text->SetColor(_templateTextColor);
    if (_backgroundImage) _backgroundImage->SetColor(_templateBGColor);
    _text->Clean();
    _text->UpdateText();

    switch (item.Type) {
        case RewardType::LootBox: {
            // The lambdas capture copies, since the label may call them after the item reference
            // is gone.
            const std::string id = item.ID;
            _text->SetText([id] { return LocalizationHelper::GetLootBoxDescription(id); });
            break;
        }
        case RewardType::Currency: {
            const int value = item.Value;
            _text->SetText([value] { return AppManagers::Localization().FormatNumber(value); });
            // The second argument is fixed, so 100 and 5000 of a currency get the same icon.
            _icon->SetSprite(_itemVisualsSystem->GetCurrencyPackIcon(Currency::ToCurrency(item.ID), 1));
            _icon->GetNode()->SetActive(true);
            break;
        }
        case RewardType::Character: {
            const CharacterOutfitIdentifier outfit = item.GetCharacterOutfitId();
            _text->SetText([outfit] {
                const std::string name = LocalizationHelper::GetCharacterName(outfit.Character);
                // The default outfit shows the character's name alone. Another one adds its own,
                // as in "Rex + Pilot", and the owned mark then depends on that outfit too.
                if (outfit.IsDefault()) return name;
                return AppManagers::Localization().FormatText(
                    "{0} + {1}", name, LocalizationHelper::GetOutfitName(outfit.Character, outfit.Outfit));
            });
            if (AppManagers::Characters().IsOwned(outfit.Character, outfit.Outfit)) ShowOwned();
            break;
        }
        case RewardType::Hoverboard: {
            const BoardUpgradeIdentifier board = item.GetBoardUpgradeId();
            _text->SetText([id = board.Board] { return LocalizationHelper::GetBoardName(id); });
            // The text names only the board, but ownership is checked for the board together with
            // its upgrade.
            if (AppManagers::Boards().IsOwned(board.Board, board.Upgrade)) ShowOwned();
            break;
        }
        case RewardType::ScoreMultiplier: {
            const int value = item.Value;
            _text->SetText([value] { return ToFormattedNumber(value); });
            _icon->SetSprite(
                _itemVisualsSystem->GetScoreMultiplierIcon(ScoreMultiplierType::PermanentMissionSetMultiplier));
            _icon->GetNode()->SetActive(true);
            break;
        }
        default:
            break;
    }
}

// Call it after the template's look has been taken and restored, as SetData does.
void PromotionInfoItem::ShowOwned() {
    _ownedIndicator->SetActive(true);
    _text->SetColor(_ownedTextColor);
    if (_backgroundImage) _backgroundImage->SetColor(_ownedBGColor);
}

QUARN_DESCRIBE(PromotionInfoWidget) {
    QUARN_FIELD(_productInfoItemTemplate, Required);
    QUARN_FIELD(_positionRoot);
    QUARN_FIELD(_canvasRootObject, Required);
    QUARN_FIELD(_spawner, Required);
    QUARN_METHOD(Close);
}

void PromotionInfoWidget::SetData(std::shared_ptr<const RewardList> items, Node* reference) {
    // Done before the list is compared, so the same list can reopen beside another button. A null
    // reference leaves the panel where it was.
    if (reference && _positionRoot) _positionRoot->SetPosition(reference->Position());
    _canvasRootObject->SetActive(true);
    // Compares pointers, not contents. The kept rows aren't filled again, so their owned marks
    // stay as they were at the last fill; call Cleanup first to have them read anew.
    if (items == _lastDisplayedProducts) return;
    Cleanup();
    // Has to follow Cleanup, which clears this member. Holding the list also keeps its address
    // from being reused by another list, which the comparison above relies on.
    _lastDisplayedProducts = std::move(items);
    if (!_lastDisplayedProducts) return;
    for (const RewardPtr& item : *_lastDisplayedProducts) {
        if (!item) continue;
        PromotionInfoItem* row = _spawner->Spawn(_productInfoItemTemplate);
        row->GetNode()->SetActive(true);
        row->SetData(*item);
        _instantiatedRows.emplace_back(row);
    }
}

void PromotionInfoWidget::Close() { _canvasRootObject->SetActive(false); }

bool PromotionInfoWidget::IsOpen() const { return _canvasRootObject->ActiveSelf(); }

void PromotionInfoWidget::Cleanup() {
    // The member is emptied before the first row is despawned, so the loop runs over a list of its
    // own. References that have become null are skipped.
    for (const Ref<PromotionInfoItem>& row : std::exchange(_instantiatedRows, {})) {
        if (row) _spawner->Despawn(row->GetNode());
    }
    // Forgetting the list makes the next SetData build its rows again, even for the same one.
    _lastDisplayedProducts = nullptr;
}

}  // namespace Quarn::Corvane
