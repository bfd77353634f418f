/*
 * Loads boards for a run and turns them into powers: a loaded board is described as a
 * `Hoverboard`, its effects are gathered into a power config, and the config goes to the power
 * system. The selected board has one loader, replaced when the selection or its upgrades change,
 * and a failed load falls back to the default board. Random boards are loaded ahead into a ring of
 * slots, each refilled as its board is taken. The slots start out empty, so `SetupRandomBoards`
 * has to run well before the first request.
 */
#include "runner/session/boards/hoverboard_system.h"

#include "app/app_managers.h"
#include "assets/hoverboard_loader.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/canvas/sprite.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/menu/board_controller.h"
#include "profile/profile_model.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "runner/session/powers/power_system.h"

namespace Quarn::Corvane {

namespace {

// The active upgrades are read when the loader is made, which is why a change of upgrades needs a
// new loader.
std::shared_ptr<HoverboardLoader> MakeLoader(const std::string& boardId) {
    return std::make_shared<HoverboardLoader>(boardId, BoardPurpose::Run,
                                              CurrentProfile().Boards().GetBoardActiveUpgrades(boardId));
}

/// Null unless the loader holds a board that is made for runs.
std::shared_ptr<Hoverboard> DescribeBoard(const std::string& boardId, const HoverboardLoader& loader) {
    // The cast gives null both for a missing controller and for one of another kind, so callers
    // have a single failure to handle.
    const auto* controller = dynamic_cast<const RunBoardController*>(loader.BoardController());
    if (!controller) return nullptr;
    auto board = std::make_shared<Hoverboard>();
    board->AnimationData = controller->GetRunAnimationData(loader.BoardUpgradeConfigs());
    // A board that the manager does not know keeps an empty list of powers and rides with the base
    // effect alone.
    if (const auto available = AppManagers::Boards().GetBoard(boardId)) board->Powers = available->GetSelectedPowers();
    return board;
}

// Returns the first entry whose member equals the value, or null. The pointer leads into the list
// itself, so it lasts only as long as the list stays unchanged.
template <class List, class Value, class Member>
auto* FindBy(const List& list, const Value& value, Member member) {
    const auto found = std::ranges::find(list, value, member);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

QUARN_DESCRIBE_VALUE(HoverboardPowerMapping) {
    QUARN_FIELD(PowerType);
    QUARN_FIELD(PowerEffect);
}

QUARN_DESCRIBE_VALUE(CustomHoverboardPowerMapping) {
    QUARN_FIELD(Id);
    QUARN_FIELD(PowerEffect);
}

QUARN_DESCRIBE_VALUE(CustomHoverboardPowerConfigMapping) {
    QUARN_FIELD(PowerType);
    QUARN_FIELD(PauseGroupName);
    QUARN_FIELD(PausedByGroupName);
}

QUARN_DESCRIBE_VALUE(HoverboardPowerUIVisuals) {
    QUARN_FIELD(PowerType);
    QUARN_FIELD(Icon);
    QUARN_FIELD(BackgroundIconColor);
    QUARN_FIELD(ForegroundIconColor);
}

QUARN_DESCRIBE(HoverboardSystem) {
    QUARN_FIELD(_defaultSet);
    QUARN_FIELD(_powerSystem, Required);
    QUARN_FIELD(_defaultHoverboardPower, Required);
    QUARN_FIELD(_alternativeHoverboardPower, Required);
    QUARN_FIELD(_defaultHoverboardPowerEffect, Required);
    QUARN_FIELD(_randomHoverboardPowerEffect, Required);
    QUARN_FIELD(_powerEffects);
    QUARN_FIELD(_customPowerEffects);
    QUARN_FIELD(_customPowerConfigs);
    QUARN_FIELD(_powerVisuals);
    QUARN_FIELD(_mainCharacterSystem, Required);
}

void HoverboardSystem::Initialize() {
    _selectedHoverboard = nullptr;
    BoardsManager& boards = AppManagers::Boards();
    boards.OnSelectedBoardChanged.AddListener(this, &HoverboardSystem::HandleSelectedBoardChanged);
    boards.OnBoardUpgradeStateChanged.AddListener(this, [this](const auto& board) {
        if (board) HandleBoardUpgradeChanged(board->ID());
    });
}

void HoverboardSystem::HandleSelectedBoardChanged() { LoadRunBoard(CurrentProfile().Boards().SelectedBoard); }

void HoverboardSystem::HandleBoardUpgradeChanged(const std::string& boardId) {
    // Does nothing until a first load has been asked for. The comparison uses the profile, not
    // `_runBoardId`, because after a fallback the latter names the default board; a changed
    // upgrade thus gives the selected board another try.
    if (_runHoverboardLoader && boardId == CurrentProfile().Boards().SelectedBoard) LoadRunBoard(boardId);
}

void HoverboardSystem::LoadSelectedRunBoard(Delegate<> onLoaded) {
    // Stored before the load starts, so that even an immediate result finds it. A callback still
    // waiting from an earlier call is replaced without being called.
    _runHoverboardLoadComplete = std::move(onLoaded);
    HandleSelectedBoardChanged();
}

void HoverboardSystem::LoadRunBoard(const std::string& boardId) {
    if (_runHoverboardLoader) _runHoverboardLoader->Release();
    _runBoardId = boardId;
    // The local copy keeps this loader alive until `Load` returns: should the load fail during
    // that call, the fallback puts another loader into the member.
    const auto loader = _runHoverboardLoader = MakeLoader(boardId);
    loader->SetCallbacks([this] { HandleRunBoardLoaded(); }, [this] { HandleRunBoardFailed(); });
    loader->Load();
}

void HoverboardSystem::HandleRunBoardLoaded() {
    auto board = DescribeBoard(_runBoardId, *_runHoverboardLoader);
    if (!board) {
        HandleRunBoardFailed();
        return;
    }
    // Until this point the previous board stays selected. The member has to be set before
    // `AddBoardPower`, because `ConfigurePauseGroups` reads the powers from it.
    _selectedHoverboard = std::move(board);
    AddBoardPower(*_selectedHoverboard, *_defaultHoverboardPower, _defaultHoverboardPowerEffect);
    // Emptying the member before the call makes the callback run once, not again on later reloads,
    // and lets it ask for another load itself.
    std::exchange(_runHoverboardLoadComplete, {})();
}

void HoverboardSystem::HandleRunBoardFailed() {
    EngineLog::Error("Run", "The board \"{}\" could not be loaded for the run.", _runBoardId);
    // The waiting callback is left in place, so it runs when the default board is done. The
    // comparison ends the chain: a failing "default" does not load itself again.
    if (_runBoardId != _defaultSet) return LoadRunBoard(_defaultSet);
    // Without even the plain board, the run goes on without one rather than wait.
    _selectedHoverboard = nullptr;
    std::exchange(_runHoverboardLoadComplete, {})();
}

HoverboardSystem::RandomBoard HoverboardSystem::LoadRandomBoard() {
    const auto board = AppManagers::Boards().GetRandomOwnedBoard();
    // A player without a board to draw gets an empty slot, which `RequestRandomOwnedHoverboard`
    // recognises by its null loader.
    if (!board) return {};
    RandomBoard slot{board->ID(), MakeLoader(board->ID())};
    // No callbacks are set here; whether the board is ready is checked when it is requested.
    slot.loader->Load();
    return slot;
}

void HoverboardSystem::SetupRandomBoards() {
    for (RandomBoard& slot : _randomBoards) {
        if (slot.loader) slot.loader->Release();
        slot = LoadRandomBoard();
    }
}

void HoverboardSystem::RequestRandomOwnedHoverboard() {
    // The replacement starts loading before the taken board is used, and `taken` keeps the old
    // loader alive meanwhile. With two slots the index goes 0, 1, 0, so the board loaded longest
    // ago comes next.
    const RandomBoard taken = std::exchange(_randomBoards[_nextRandomBoardIndex], LoadRandomBoard());
    _nextRandomBoardIndex = (_nextRandomBoardIndex + 1) % NumberOfRandomBoardPreloads;

    const auto board = taken.loader ? DescribeBoard(taken.id, *taken.loader) : nullptr;
    // The request ends without a ride, but the slot is already refilled and the index has moved
    // on, so the next request tries the other slot.
    if (!board) {
        EngineLog::Warning("Run", "The random board \"{}\" has not loaded yet.", taken.id);
        return;
    }
    AddBoardPower(*board, *_alternativeHoverboardPower, _randomHoverboardPowerEffect);
    _mainCharacterSystem->MainCharacter()->Graphics()->ShowRandomHoverboard(board, *taken.loader);
}

void HoverboardSystem::AddBoardPower(const Hoverboard& board, PowerConfig& config, PowerEffect* baseEffect) {
    // The config object is reused from board to board, so the list is replaced to drop the
    // previous board's effects. A board with two powers, one of them without a mapping, ends up
    // with two templates: the base effect and one more.
    config.EffectTemplates = {baseEffect};
    for (const HoverboardPower& power : board.Powers) {
        if (PowerEffect* effect = FindEffect(power)) config.EffectTemplates.emplace_back(effect);
    }
    ConfigurePauseGroups(config);
    _powerSystem->AddPower(&config);
}

PowerEffect* HoverboardSystem::FindEffect(const HoverboardPower& power) const {
    // A custom id takes precedence, and the power's type is then not looked up. Null means no
    // mapping, and `AddBoardPower` skips such a power.
    if (power.CustomPowerEffectId.empty()) {
        const auto* mapping = FindBy(_powerEffects, power.PowerType, &HoverboardPowerMapping::PowerType);
        return mapping ? mapping->PowerEffect.Get() : nullptr;
    }
    const auto* mapping = FindBy(_customPowerEffects, power.CustomPowerEffectId, &CustomHoverboardPowerMapping::Id);
    return mapping ? mapping->PowerEffect.Get() : nullptr;
}

void HoverboardSystem::ConfigurePauseGroups(PowerConfig& config) const {
    // Cleared first, or a board without groups would inherit those of the board before it.
    config.PauseGroupName.clear();
    config.PausedByGroupName.clear();
    if (!_selectedHoverboard) return;
    for (const HoverboardPower& power : _selectedHoverboard->Powers) {
        const auto* groups =
            FindBy(_customPowerConfigs, power.PowerType, &CustomHoverboardPowerConfigMapping::PowerType);
        if (!groups) continue;
        config.PauseGroupName = groups->PauseGroupName;
        config.PausedByGroupName = groups->PausedByGroupName;
        // The first power with a mapping decides both names, so the order of the board's powers
        // matters when several have one.
        return;
    }
}

void HoverboardSystem::RefreshSelectedBoard() {
    BoardsManager& boards = AppManagers::Boards();
    if (boards.SelectedBoard().empty()) {
        EngineLog::Error("Run", "No board is currently selected, this should never happen.");
    }
    if (!boards.SelectedBoardState()) boards.SelectBoard(_defaultSet);
}

void HoverboardSystem::TurnOnBoardUpgrade(const std::string& boardId, const std::string& upgradeId) {
    AppManagers::Boards().TurnOnUpgrade(BoardUpgradeIdentifier(boardId, upgradeId));
}

void HoverboardSystem::TurnOffBoardUpgrade(const std::string& boardId, const std::string& upgradeId) {
    AppManagers::Boards().TurnOffUpgrade(BoardUpgradeIdentifier(boardId, upgradeId));
}

// Answered by the power system, not by whether `SelectedHoverboard` is set: a board can be loaded
// without being in use.
bool HoverboardSystem::HasActiveHoverboard() const { return _powerSystem->IsRegularBoardActive(); }

const HoverboardPowerUIVisuals* HoverboardSystem::GetDefaultVisualsForPower(HoverboardPowerType type) const {
    return FindBy(_powerVisuals, type, &HoverboardPowerUIVisuals::PowerType);
}

QUARN_DESCRIBE(HoverboardTutorialHandler) {
    QUARN_FIELD(_forcedTutorialElement, Required);
    QUARN_FIELD(_regularTutorialElement, Required);
}

void HoverboardTutorialHandler::OnCreate() {
    const auto general = GameDataManager::Instance().General();
    // Without general data the regular prompt is chosen, so one of the two elements is active in
    // either case.
    const bool isForced = general && general->ForceTutorialHoverboardInteraction;
    _forcedTutorialElement->SetActive(isForced);
    _regularTutorialElement->SetActive(!isForced);
}

}  // namespace Quarn::Corvane
