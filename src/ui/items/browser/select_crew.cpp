/*
 * Shows the characters or boards that a challenge allows and lets the player look through them.
 * `PrepareShow` reads the slice's state, hands the challenge to both action buttons and starts one
 * of two modes, each with its own grid and details widget. `_currentState` records the mode, and
 * the `Current...` accessors choose the pair by it, so it has to be set before the shared
 * `ShowCrewSelection` runs. Clicks from either grid end in one handler, which uses the same
 * accessors.
 */
#include "ui/items/browser/select_crew.h"

#include "app/app_managers.h"
#include "content/data/challenge_data.h"
#include "engine/reflection/describe.h"
#include "foundation/text/strings.h"
#include "localization/localized_text.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/ui_manager.h"
#include "ui/items/browser/crew_action_buttons.h"
#include "ui/items/browser/item_details.h"
#include "ui/items/browser/item_grid.h"
#include "ui/items/browser/item_grid_cells.h"

namespace Quarn::Corvane {
namespace {

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::any_of(ids, [id](const std::string& listed) { return IsEqualsIgnoreCasing(listed, id); });
}

/// -1 for one that is not listed in exactly that spelling.
ptrdiff_t PositionOf(const std::vector<std::string>& ids, std::string_view id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? -1 : found - ids.begin();
}

}  // namespace

/// Lets the player pick one of the characters, or else of the boards, with which a challenge may be played.
class SelectCrewSlice : public Slice {
    QUARN_OBJECT(SelectCrewSlice, Slice)

public:
    enum class State { Default, SelectingCharacter, SelectingBoard };

    void PrepareShow() override;
    void PrepareHide() override;

private:
    bool IsSelectingCharacter() const { return _currentState == State::SelectingCharacter; }
    // Anything but `SelectingCharacter` yields the board pair, and that includes `Default`.
    SkinnableItemGrid& CurrentGrid() const { return IsSelectingCharacter() ? *_characterGrid : *_boardGrid; }
    SkinnableItemDetailsWidget& CurrentDetailsWidget() const {
        return IsSelectingCharacter() ? *_characterDetailsWidget : *_boardDetailsWidget;
    }

    void ShowSelectingCharacter(const std::vector<std::string>& ids);
    void ShowSelectingBoard(const std::vector<std::string>& ids);
    void ShowCrewSelection(const std::vector<std::string>& ids, const IItemSkinIdentifier& defaultItem);
    void ApplyHeaderColors(const ChallengeUIData* uiData);
    void HandleCellClicked(SkinnableItemGridCell* gridCell);

    Ref<SkinnableItemGrid> _characterGrid;
    Ref<SkinnableItemDetailsWidget> _characterDetailsWidget;
    Ref<CharacterCrewActionButtonWidget> _characterCrewActionButton;
    Ref<SkinnableItemGrid> _boardGrid;
    Ref<SkinnableItemDetailsWidget> _boardDetailsWidget;
    Ref<BoardCrewActionButtonWidget> _boardCrewActionButton;
    Ref<RichTextLocalized> _headerText;
    std::string _charactersHeaderKey;
    std::string _boardsHeaderKey;
    Ref<ChallengeHeaderWidgetColorSchemaReceiver> _colorReceiver;
    // Shows the grid even if the challenge lists a single item.
    bool _showGridWhenSingleElement = false;
    std::vector<Ref<Node>> _gridParts;  ///< Hidden when there is nothing to choose between.

    State _currentState = State::Default;
};

QUARN_DESCRIBE(SelectCrewSlice) {
    QUARN_FIELD(_characterGrid, Required);
    QUARN_FIELD(_characterDetailsWidget, Required);
    QUARN_FIELD(_characterCrewActionButton, Required);
    QUARN_FIELD(_boardGrid, Required);
    QUARN_FIELD(_boardDetailsWidget, Required);
    QUARN_FIELD(_boardCrewActionButton, Required);
    QUARN_FIELD(_headerText);
    QUARN_FIELD(_charactersHeaderKey);
    QUARN_FIELD(_boardsHeaderKey);
    QUARN_FIELD(_colorReceiver);
    QUARN_FIELD(_showGridWhenSingleElement);
    QUARN_FIELD(_gridParts);
}

void SelectCrewSlice::PrepareShow() {
    Slice::PrepareShow();
    // The listeners are added before the state is looked up, so `PrepareHide` can remove them
    // whether or not there was a state.
    _characterGrid->OnCellClicked.AddListener(this, &SelectCrewSlice::HandleCellClicked);
    _boardGrid->OnCellClicked.AddListener(this, &SelectCrewSlice::HandleCellClicked);
    AppManagers::Boards().OnBoardAdded.AddListener(this, [this](const BoardUpgradeIdentifier&, RewardOrigin) {
        // An added board matters only while boards are on show; the details are then refreshed in
        // place.
        if (_currentState == State::SelectingBoard) _boardDetailsWidget->Refresh();
    });

    const auto state = TryGetState<SelectCrewStateInfo>();
    if (!state) return;
    _characterCrewActionButton->SetChallenge(*state);
    _boardCrewActionButton->SetChallenge(*state);
    // One mode at most is started. With both lists empty, neither grid is filled, but the header
    // colours are still applied.
    if (!state->Characters.empty()) {
        ShowSelectingCharacter(state->Characters);
    } else if (!state->Boards.empty()) {
        ShowSelectingBoard(state->Boards);
    }
    ApplyHeaderColors(state->UIData.get());
}

void SelectCrewSlice::PrepareHide() {
    Slice::PrepareHide();
    _characterGrid->OnCellClicked.RemoveListeners(this);
    _boardGrid->OnCellClicked.RemoveListeners(this);
    AppManagers::Boards().OnBoardAdded.RemoveListeners(this);
}

void SelectCrewSlice::ShowSelectingCharacter(const std::vector<std::string>& ids) {
    // Set first, because `ShowCrewSelection` finds its grid and details widget through it. The
    // board pair is hidden here, since an earlier opening may have left it visible.
    _currentState = State::SelectingCharacter;
    _boardDetailsWidget->SetVisible(false);
    _boardGrid->GetNode()->SetActive(false);
    const CharactersManager& characters = AppManagers::Characters();
    const CharacterOutfitIdentifier selected = characters.SelectedCharacter();
    // Starts on the player's current character if the challenge lists it, whatever the letter
    // case. With ids "a" and "b", a selected "B" is kept, while a selected "c" gives way to the
    // first available one of the two.
    ShowCrewSelection(ids,
                      Lists(ids, selected.Character) ? selected : characters.GetFirstAvailableCharacterIdentifier(ids));
}

void SelectCrewSlice::ShowSelectingBoard(const std::vector<std::string>& ids) {
    _currentState = State::SelectingBoard;
    _characterDetailsWidget->SetVisible(false);
    _characterGrid->GetNode()->SetActive(false);
    const BoardsManager& boards = AppManagers::Boards();
    // The manager's selected id is turned into an identifier so that its board part alone is
    // compared with the list.
    const auto selected = BoardUpgradeIdentifier::FromID(boards.SelectedBoard());
    ShowCrewSelection(ids, Lists(ids, selected.Board) ? selected : boards.GetFirstAvailableBoardIdentifier(ids));
}

void SelectCrewSlice::ShowCrewSelection(const std::vector<std::string>& ids, const IItemSkinIdentifier& defaultItem) {
    // One id with `_showGridWhenSingleElement` off gives false: the parts are hidden and
    // `BuildGrid` receives false. Two ids give true whatever the flag says.
    const bool showGrid = ids.size() > 1 || _showGridWhenSingleElement;
    for (Node* part : _gridParts) part->SetActive(showGrid);

    SkinnableItemGrid& grid = CurrentGrid();
    grid.GetNode()->SetActive(true);
    // Filter and sorter each capture their own copy of the ids, so they stay valid after this call
    // returns and the caller's list is gone. Both are set before `BuildGrid`, as is the highlight.
    grid.SetFilter([ids](const AvailableItem& item) { return Lists(ids, item.ID()); });
    // Keeps the challenge's own order: for the ids "b", "a" the positions are 0 and 1, so "b"
    // comes first.
    grid.SetSorter([ids](const auto& a, const auto& b) { return PositionOf(ids, a.ID()) < PositionOf(ids, b.ID()); });
    grid.SetHighlightedItem(defaultItem, false);
    grid.BuildGrid(showGrid);

    // If the grid has no item for the highlight, the details widget is left untouched. The skin
    // comes from `defaultItem`, so the player's current outfit is kept when their own character is
    // shown.
    if (const auto item = grid.GetHighlightedItem()) {
        CurrentDetailsWidget().SetVisible(true);
        CurrentDetailsWidget().DisplayItem(item, defaultItem.SkinId());
    }
    if (_headerText) _headerText->SetKey(IsSelectingCharacter() ? _charactersHeaderKey : _boardsHeaderKey);
}

void SelectCrewSlice::ApplyHeaderColors(const ChallengeUIData* uiData) {
    // The receiver, the challenge's look and the schema name are all optional; if one is absent,
    // the header keeps the colours it has.
    if (!_colorReceiver || !uiData || uiData->HeaderColorSchema.empty()) return;
    _colorReceiver->ApplySchema(
        UIManager::Instance()->Schemas()->Get<ChallengeWidgetColorSchema>(uiData->HeaderColorSchema));
}

// Changes what is highlighted and shown in detail, not what the player has selected.
void SelectCrewSlice::HandleCellClicked(SkinnableItemGridCell* gridCell) {
    CurrentGrid().SetHighlightedItem(gridCell->DisplayedItemIdentifier(), true);
    CurrentDetailsWidget().DisplayItem(gridCell->Item(), gridCell->DisplayedSkinId());
}

}  // namespace Quarn::Corvane
