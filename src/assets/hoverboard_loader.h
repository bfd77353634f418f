#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_loader.h"

namespace Quarn::Corvane {

class BoardController;
class BoardUpgradeConfig;
enum class BoardPurpose : int32_t;

/// Loads a board's template and the configurations of its upgrades as one. An upgrade that cannot be loaded is left
/// out, with an error logged; only a board that cannot be loaded fails. What it loaded stays readable after `Release`.
/// Its callbacks end with it, and may destroy it.
class HoverboardLoader : public Tracked {
public:
    using Callback = std::function<void()>;

    HoverboardLoader(std::string boardId, BoardPurpose purpose, std::vector<std::string> upgradeIds,
                     Callback onSuccess = {}, Callback onFailed = {});

    /// "board_comet_menu".
    static std::string BoardTemplateId(std::string_view boardId, BoardPurpose purpose);
    static std::string BoardTemplateId(std::string_view boardId, std::string_view purpose);
    /// "upgrade_comet_nebula".
    static std::string UpgradeConfigId(std::string_view boardId, std::string_view upgradeId);

    void SetCallbacks(Callback success, Callback failed);
    void Load();
    void Release();
    std::string GetFirstFailed() const { return _loader.GetFirstFailed(); }

    /// On the template; null until it has loaded.
    Corvane::BoardController* BoardController() const { return _boardController; }
    /// The default upgrade has none.
    std::vector<BoardUpgradeConfig*> BoardUpgradeConfigs() const { return {_configs.begin(), _configs.end()}; }
    /// Those of the loaded configurations that belong to the given upgrades.
    std::vector<BoardUpgradeConfig*> GetLoadedUpgradeConfigs(const std::vector<std::string>& upgradeIds) const;
    /// A new board with the loaded upgrades.
    Corvane::BoardController* InstantiateAt(Node* parent) const;

private:
    void OnLoaded();

    AbstractAssetLoaderGroup _loader;
    Callback _onSuccess;
    Callback _onFailed;
    std::string _templateId;
    std::vector<std::string> _configIds;
    Ref<Corvane::BoardController> _boardController;
    std::vector<Ref<BoardUpgradeConfig>> _configs;
};

}  // namespace Quarn::Corvane
