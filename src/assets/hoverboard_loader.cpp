/*
 * Requests a board's template and its upgrade configurations as one group and then checks for
 * itself what has arrived. Success and error of the group lead to the same handler, which decides
 * by the template: without a board component on it the failure callback runs, otherwise the
 * success callback does. InstantiateAt copies the board found there, so it may be called only
 * after a successful load.
 */
#include "assets/hoverboard_loader.h"

#include "engine/core/log.h"
#include "engine/text/locale.h"
#include "presentation/menu/board_controller.h"

namespace Quarn::Corvane {
namespace {

bool HasConfig(std::string_view upgradeId) {
    // A match anywhere counts, so "comet_default" has no configuration either.
    return !upgradeId.empty() && upgradeId.find("default") == std::string_view::npos;
}

/// By value, because the callback may replace itself or destroy the loader.
void Call(HoverboardLoader::Callback callback) {
    if (callback) callback();
}

}  // namespace

HoverboardLoader::HoverboardLoader(std::string boardId, BoardPurpose purpose, std::vector<std::string> upgradeIds,
                                   Callback onSuccess, Callback onFailed)
    : _loader(this),
      _onSuccess(std::move(onSuccess)),
      _onFailed(std::move(onFailed)),
      _templateId(BoardTemplateId(boardId, purpose)) {
    _loader.OnRequestsSuccess.AddListener(this, &HoverboardLoader::OnLoaded);
    _loader.OnRequestsError.AddListener(this, &HoverboardLoader::OnLoaded);
    _loader.Register<Node>(_templateId);
    for (const std::string& upgradeId : upgradeIds) {
        if (HasConfig(upgradeId)) _configIds.push_back(UpgradeConfigId(boardId, upgradeId));
    }
    for (const std::string& id : _configIds) _loader.Register<BoardUpgradeConfig>(id);
}

std::string HoverboardLoader::BoardTemplateId(std::string_view boardId, BoardPurpose purpose) {
    return BoardTemplateId(boardId, EnumName(purpose));
}

std::string HoverboardLoader::BoardTemplateId(std::string_view boardId, std::string_view purpose) {
    // The whole id is lowered, so "Comet" and "Menu" give "board_comet_menu".
    return Locale::ToLower(fmt::format("board_{0}_{1}", boardId, purpose));
}

std::string HoverboardLoader::UpgradeConfigId(std::string_view boardId, std::string_view upgradeId) {
    return Locale::ToLower(fmt::format("upgrade_{0}_{1}", boardId, upgradeId));
}

void HoverboardLoader::SetCallbacks(Callback success, Callback failed) {
    _onSuccess = std::move(success);
    _onFailed = std::move(failed);
}

void HoverboardLoader::Load() { _loader.Load(); }

void HoverboardLoader::Release() { _loader.ReleaseAll(); }

std::vector<BoardUpgradeConfig*> HoverboardLoader::GetLoadedUpgradeConfigs(
    const std::vector<std::string>& upgradeIds) const {
    std::vector<BoardUpgradeConfig*> found;
    for (const std::string& upgradeId : upgradeIds) {
        // Every name ends with the empty string, so an empty id would match all configurations.
        if (upgradeId.empty()) continue;
        for (BoardUpgradeConfig* config : _configs) {
            // A configuration named "upgrade_comet_nebula" belongs to "nebula". The result follows
            // the order of the given ids.
            if (Locale::ToLower(config->Name()).ends_with(Locale::ToLower(upgradeId))) found.push_back(config);
        }
    }
    return found;
}

BoardController* HoverboardLoader::InstantiateAt(Node* parent) const {
    Corvane::BoardController* board = Instantiate(_boardController, parent);
    board->Initialize(BoardUpgradeConfigs());
    return board;
}

void HoverboardLoader::OnLoaded() {
    const Node* board = _loader.GetAsset<Node>(_templateId);
    _boardController = board ? board->GetComponent<Corvane::BoardController>() : nullptr;
    if (!_boardController) return Call(_onFailed);
    // Emptied first, so that a second load does not list the configurations twice.
    _configs.clear();
    std::vector<std::string> missing;
    for (const std::string& id : _configIds) {
        if (BoardUpgradeConfig* config = _loader.GetAsset<BoardUpgradeConfig>(id)) {
            _configs.emplace_back(config);
        } else {
            missing.push_back(id);
        }
    }
    // An upgrade that this version lacks, or a damaged one, leaves the board as it is without it: the start and the
    // run wait for the board.
    if (!missing.empty()) {
        EngineLog::Error("Assets", "The board \"{}\" is shown without {}, which could not be loaded.", _templateId,
                         fmt::join(missing, ", "));
    }
    // Must stay last, because the callback may destroy this loader and no member may be touched
    // afterwards.
    Call(_onSuccess);
}

}  // namespace Quarn::Corvane
