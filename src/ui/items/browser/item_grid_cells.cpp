/*
 * Fills the reusable cells of the grid and keeps them up to date while they are on show. SetData
 * ties a cell to an item and a grid, and CleanupElement undoes that, both by way of LeaveGrid. The
 * base class handles the marks, the badge and the click, then calls UpdateVisuals for the picture:
 * characters request an image, boards load a model that is rendered into one. Both kinds also
 * listen to their manager from creation on, so these events can reach a cell that holds no item.
 */
#include "ui/items/browser/item_grid_cells.h"

#include "app/app_managers.h"
#include "assets/hoverboard_loader.h"
#include "assets/image_loaders.h"
#include "content/data/live_event_data.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "presentation/menu/board_controller.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/effects/render_image.h"
#include "ui/items/browser/item_grid.h"
#include "ui/items/rewards/multiplier_widgets.h"

namespace Quarn::Corvane {

// The four fields without Required are checked for null wherever they are used, so a template can
// do without them.
QUARN_DESCRIBE(SkinnableItemGridCell) {
    QUARN_FIELD(_selectedCellFrame);
    QUARN_FIELD(_cellAnimator);
    QUARN_FIELD(_ownedIndicator, Required);
    QUARN_FIELD(_selectedItemIndicator);
    QUARN_FIELD(_cellButton, Required);
    QUARN_FIELD(_notificationNode, Required);
    QUARN_FIELD(_multiplierWidget);
}

// Connected once, not with each SetData, since the cell outlives its items.
void SkinnableItemGridCell::OnCreate() {
    _cellButton->OnClick.AddListener(this, &SkinnableItemGridCell::OnGridCellSelected);
}

void SkinnableItemGridCell::SetData(std::shared_ptr<AvailableItem> item, ISkinnableItemGrid* itemGrid,
                                    bool isSelectedItem) {
    // A cell may be refilled without a cleanup in between. Leaving first avoids a second listener
    // on the same grid and makes that grid drop the cell as its highlighted one.
    LeaveGrid();
    _item = std::move(item);
    _itemGrid = itemGrid;
    _displayedSkinId.clear();
    GetNode()->SetName(_item->ID());
    itemGrid->OnHighlightedItemChanged.AddListener(this, &SkinnableItemGridCell::HandleHighlightedItemChanged);

    SetSelectedState(isSelectedItem);
    // Starts without the highlight; the grid's BuildElement sets it afterwards if this is the
    // highlighted item.
    SetHighlightState(false);
    _ownedIndicator->SetActive(_item->IsOwned());
    _notificationNode->SetPath(GetNotificationPath());
    if (_multiplierWidget) _multiplierWidget->SetItemMultipliers(_item->ID(), MultiplierType());
    // Last, because the pictures are built from the item set above.
    UpdateVisuals();
}

void SkinnableItemGridCell::CleanupElement() {
    LeaveGrid();
    _item = nullptr;
}

void SkinnableItemGridCell::SetHighlightState(bool selected) {
    if (_selectedCellFrame) _selectedCellFrame->SetEnabled(selected);
    if (_cellAnimator) _cellAnimator->SetBool("Selected", selected);
}

// False for a cell without an item, which is what lets the manager events reach idle cells without
// harm.
bool SkinnableItemGridCell::Shows(std::string_view itemId) const {
    return _item && IsEqualsIgnoreCasing(_item->ID(), itemId);
}

BreadcrumbNotificationNode* SkinnableItemGridCell::NotificationNode() const { return _notificationNode; }

// Needs an item. HandleSelectedItemChanged calls it only after Shows has matched, which guarantees
// one.
void SkinnableItemGridCell::RefreshSelected(const std::string& displayedSkin) {
    _ownedIndicator->SetActive(_item->IsOwned());
    _displayedSkinId = displayedSkin;
}

// Every cell gets the same event and decides for itself. When the selection moves from item A to
// item B, the cell of A turns its mark off and the cell of B turns it on and refreshes.
void SkinnableItemGridCell::HandleSelectedItemChanged(const IItemSkinIdentifier& identifier) {
    const bool isSelected = Shows(identifier.ItemId());
    SetSelectedState(isSelected);
    if (isSelected) RefreshSelected(identifier.SkinId());
}

// An owned item has no badge, so its notifications are not looked up either.
void SkinnableItemGridCell::UpdateBadge() {
    _notificationNode->GetNode()->SetActive(!_item->IsOwned());
    if (!_item->IsOwned()) _notificationNode->CheckForNotifications();
}

void SkinnableItemGridCell::OnGridCellSelected() {
    if (_itemGrid) _itemGrid->HandleCellSelected(*this);
}

void SkinnableItemGridCell::SetSelectedState(bool selected) {
    if (_selectedItemIndicator) _selectedItemIndicator->SetActive(selected);
}

// May be called twice in a row: after CleanupElement the grid is null, and the call at the start
// of SetData does nothing. The grid is told before the pointer is dropped.
void SkinnableItemGridCell::LeaveGrid() {
    if (!_itemGrid) return;
    _itemGrid->HandleCellCleanedUp(*this);
    _itemGrid->OnHighlightedItemChanged.RemoveListeners(this);
    _itemGrid = nullptr;
}

QUARN_DESCRIBE(CharacterGridCell) { QUARN_FIELD(_imageLoader, Required); }

void CharacterGridCell::OnCreate() {
    Base::OnCreate();
    AppManagers::Characters().OnSelectedCharacterChanged.AddListener(
        this, [this](const CharacterOutfitIdentifier& selected) { HandleSelectedItemChanged(selected); });
}

void CharacterGridCell::CleanupElement() {
    Base::CleanupElement();
    _imageLoader->Clean();
}

ItemSkinIdentifier CharacterGridCell::DisplayedItemIdentifier() const {
    if (!Item()) return {};
    return {Item()->ID(), CharacterOutfitIdentifier::DefaultCharacterOutfit};
}

TemporaryMultiplierType CharacterGridCell::MultiplierType() const { return TemporaryMultiplierType::Character; }

std::string CharacterGridCell::GetNotificationPath() const {
    return InGameNotificationsHelper::CharacterNotification(Item()->ID());
}

// The picture shows the outfit last selected for this character. An id "Ana" with the outfit "Red"
// asks for "ana_red_preview_small". The item must be an AvailableCharacter, or the cast throws.
void CharacterGridCell::UpdateVisuals() {
    Base::UpdateVisuals();
    _displayedSkinId = dynamic_cast<const AvailableCharacter&>(*Item()).GetLastSelectedOutfitOrDefault();
    const std::string picture = Locale::ToLower(fmt::format("{0}_{1}_preview_small", Item()->ID(), _displayedSkinId));
    _imageLoader->Clean();
    // The fallback is registered under the picture's name, so that of the previous picture has to
    // go before the new one is added and the request made.
    _imageLoader->CleanFallbacks();
    _imageLoader->RegisterAssetFallback(picture, FallbackImage);
    _imageLoader->Request(picture);
}

// Reloads the picture, because selecting a character can also change its outfit. UpdateVisuals
// reads the outfit from the item again, and that one decides.
void CharacterGridCell::RefreshSelected(const std::string& displayedSkin) {
    Base::RefreshSelected(displayedSkin);
    UpdateVisuals();
}

QUARN_DESCRIBE(BoardGridCell) {
    QUARN_FIELD(_renderImage, Required);
    QUARN_FIELD(_boardRenderRoot, Required);
    QUARN_FIELD(_boardModelRoot, Required);
    QUARN_FIELD(_loadingState, Required);
    QUARN_FIELD(_loadingFailedState, Required);
}

void BoardGridCell::OnCreate() {
    Base::OnCreate();
    BoardsManager& boards = AppManagers::Boards();
    boards.OnSelectedBoardChanged.AddListener(this, &BoardGridCell::HandleSelectedBoardChanged);
    boards.OnBoardUpgradeStateChanged.AddListener(this, &BoardGridCell::HandleBoardUpgradeStateChanged);
}

// The loader's callbacks capture this cell, so the cell lets go of it before anything else.
void BoardGridCell::OnDestroy() {
    _loader = nullptr;
    // It has moved out to the grid's camera.
    Destroy(_boardRenderRoot);
}

void BoardGridCell::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _renderImage->SetCamera(renderCamera);
    _boardRenderRoot->SetParent(modelRoot, false);
}

// The order matters: the base call ends in UpdateVisuals, which creates the new loader. Clearing
// the picture afterwards would throw that loader away, and setting the loading state afterwards
// could cover a load that had already finished.
void BoardGridCell::SetData(std::shared_ptr<AvailableItem> item, ISkinnableItemGrid* itemGrid, bool isSelectedItem) {
    ClearPicture();
    _loadingState->SetActive(true);
    _loadingFailedState->SetActive(false);
    Base::SetData(std::move(item), itemGrid, isSelectedItem);
}

void BoardGridCell::CleanupElement() {
    Base::CleanupElement();
    ClearPicture();
}

// Only the highlighted board is rendered continuously; the others are set to a single frame.
void BoardGridCell::SetHighlightState(bool selected) {
    _renderImage->SetRenderOneFrame(!selected);
    Base::SetHighlightState(selected);
}

ItemSkinIdentifier BoardGridCell::DisplayedItemIdentifier() const {
    return Item() ? ItemSkinIdentifier::FromId(Item()->ID()) : ItemSkinIdentifier();
}

TemporaryMultiplierType BoardGridCell::MultiplierType() const { return TemporaryMultiplierType::Hoverboard; }

std::string BoardGridCell::GetNotificationPath() const {
    return InGameNotificationsHelper::BoardNotification(Item()->ID());
}

// Also runs when the upgrades of the shown board change. The old model then stays in view until
// HandleBoardLoaded replaces it, as nothing here clears it.
void BoardGridCell::UpdateVisuals() {
    Base::UpdateVisuals();
    const auto& board = dynamic_cast<const AvailableBoard&>(*Item());
    _loader = std::make_shared<HoverboardLoader>(
        board.ID(), BoardPurpose::Thumbnail, board.GetActiveUpgrades(), [this] { HandleBoardLoaded(); },
        [this] { HandleBoardFailed(); });
    // Called only once _loader is assigned, because HandleBoardLoaded uses that member and may run
    // as soon as loading begins.
    _loader->Load();
}

// Unlike a character, a board keeps its model when it is selected, so only the marks and the badge
// are brought up to date.
void BoardGridCell::RefreshSelected(const std::string& displayedSkin) {
    Base::RefreshSelected(displayedSkin);
    UpdateBadge();
}

// Swaps the old model for the new one under the same root. The image is marked dirty last, when
// the model and the target are in place, so that a cell limited to one frame draws the new board.
void BoardGridCell::HandleBoardLoaded() {
    _loadingState->SetActive(false);
    _loadingFailedState->SetActive(false);
    Destroy(_displayedBoard);
    BoardController* board = _loader->InstantiateAt(_boardModelRoot);
    board->ApplyModelOffsetForScreen(MenuModelPlacement::ShopGrid);
    _displayedBoard = board->GetNode();
    _renderImage->SetEnabled(true);
    _renderImage->SetTarget(_boardRenderRoot);
    _renderImage->SetDirty();
}

// Leaves _displayedBoard alone: after SetData there is none, and after a failed reload for an
// upgrade the earlier model remains.
void BoardGridCell::HandleBoardFailed() {
    _loadingState->SetActive(false);
    _loadingFailedState->SetActive(true);
}

void BoardGridCell::HandleSelectedBoardChanged(std::shared_ptr<AvailableBoard> board) {
    HandleSelectedItemChanged(BoardUpgradeIdentifier(board ? board->ID() : ""));
}

// Reloads only the cell that shows this board, since the active upgrades are part of what the
// loader is asked for.
void BoardGridCell::HandleBoardUpgradeStateChanged(std::shared_ptr<AvailableBoard> upgradedBoard) {
    if (upgradedBoard && Shows(upgradedBoard->ID())) UpdateVisuals();
}

// Used both before a refill and on cleanup. The member is emptied as the node is destroyed, so
// that a later HandleBoardLoaded does not destroy the same node again.
void BoardGridCell::ClearPicture() {
    _loader = nullptr;
    Destroy(std::exchange(_displayedBoard, nullptr));
    _renderImage->SetEnabled(false);
    _renderImage->SetTarget(nullptr);
}

}  // namespace Quarn::Corvane
