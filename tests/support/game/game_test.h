#pragma once

#include <map>
#include <set>
#include <string>

#include "content/data/game_data.h"
#include "meta/economy/progression_link.h"
#include "platform/files.h"
#include "profile/profile_manager.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {

/// Stands in for the timed events: nothing happens until a test says so.
class FakeProgression : public ProgressionLink {
public:
    TimeSlotStatus GetTimeSlotStatus(const std::shared_ptr<TimeSlotData>& slot) const override;
    Season GetSeason() const override { return season; }
    void AddSeasonTokens(int amount) override { seasonTokens += amount; }
    bool IsSeasonReward(const CharacterOutfitIdentifier&) const override { return false; }
    bool IsSeasonReward(const BoardUpgradeIdentifier&) const override { return false; }
    std::optional<ItemAvailability> FindEventAvailability(const CharacterData&) const override { return {}; }
    std::optional<ItemAvailability> FindEventAvailability(const BoardData&) const override { return {}; }
    bool OwnsCity(const std::string&) const override { return false; }
    void AddTrophy(const std::string& trophyId) override { trophies.insert(trophyId); }
    std::vector<std::string> GetMissingTrophies(const std::vector<std::string>& targets) const override;
    void SetOwnedBoardsProgress(int count) override { ownedBoards = count; }
    void AddBadge(const std::string& path, UINotificationType, DateTime) override { badges.insert(path); }
    void RemoveBadge(const std::string& path, UINotificationType) override { badges.erase(path); }

    std::map<std::string, TimeSlotStatus> slots;  ///< By id.
    Season season;
    int seasonTokens = 0;
    int ownedBoards = 0;
    std::set<std::string> trophies;
    std::set<std::string> badges;
};

struct GameTestOptions {
    /// YAML that is laid over the shipped game data, as by `LoadTestGameData`.
    std::string gameData;
    /// Lets the economy talk to the real event managers instead of a `FakeProgression`.
    bool realProgression = false;
    /// Gives the device a real network stack and real workers, to reach a `LoopbackServer`.
    bool online = false;
};

/// A game without scenes: the shipped game data, unprocessed, a new profile that is current and saves itself, and
/// the economy's managers. The device is offline.
class GameTest : public EngineTest {
protected:
    explicit GameTest(GameTestOptions options = {})
        : EngineTest({.inlineWorkers = !options.online}), _options(std::move(options)) {}
    ~GameTest() override;

    void SetUp() override { Launch(); }
    /// Runs at every launch, once the profile is current and before it is announced. Initialize more managers here.
    virtual void InitializeManagers() {}

    /// Closes the game as a player would, and starts it again.
    void QuitAndRelaunch();
    /// The same without warning: what has not reached the disk is lost.
    void KillAndRelaunch();
    /// Closes the game, and starts it on the other of two devices.
    void SwitchDevice();
    /// Closes the game, restores its files onto the other of two devices, as a phone is set up from another's backup,
    /// and starts it there. The files do not hold the device's own id, which stays the other device's.
    void RestoreOnOtherDevice();

    static ProfileModel& Profile() { return CurrentProfile(); }
    static GameDataManager& GameData() { return GameDataManager::Instance(); }
    static FakeProgression& Progression() { return dynamic_cast<FakeProgression&>(ProgressionLink::Current()); }

private:
    void Launch();

    GameTestOptions _options;
    std::unique_ptr<TemporaryFolder> _dataFolder = std::make_unique<TemporaryFolder>();
    std::unique_ptr<TemporaryFolder> _otherDataFolder = std::make_unique<TemporaryFolder>();
};

}  // namespace Quarn::Corvane
