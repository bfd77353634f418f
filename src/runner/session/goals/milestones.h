#pragma once

#include "content/data/challenge_data.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

class MetaPlayer;
class RunSessionData;
class RunSessionVariable;
class RunVariableGroup;
struct UIColorSchema;

QUARN_ENUM(MilestoneType, None, TopRun, Leaderboard, ScoreMilestone, CoinsMilestone);

/// A goal shown during a run: a rival's score, or the target of a challenge.
struct Milestone {
    static std::shared_ptr<Milestone> ForRival(std::shared_ptr<MetaPlayer> player, int64_t score,
                                               Corvane::MilestoneType type, std::string titleTextKey);

    /// Throws `std::out_of_range` for an unknown parameter.
    void SetTypeFromParameter();
    /// Points for each unit of the target.
    float ConvertionRate() const;
    /// The target in points, for putting coin goals in order with score goals.
    int64_t ConvertedTarget() const;

    std::shared_ptr<MetaPlayer> Player;  ///< Null for a challenge.
    int64_t Target = 0;
    int64_t Base = 0;  ///< Progress from earlier runs, which counts when the behaviour is `Sum`.
    std::shared_ptr<MilestoneDisplayData> DisplayData = std::make_shared<MilestoneDisplayData>();
    Corvane::MilestoneType MilestoneType = Corvane::MilestoneType::None;
    std::string ChallengeID;
    ChallengeSuccessParameter SuccessParameter = ChallengeSuccessParameter::Score;
    ChallengeSuccessBehaviour SuccessBehaviour = ChallengeSuccessBehaviour::SingleRun;
};

using MilestonePtr = std::shared_ptr<Milestone>;

/// Follows the progress towards one milestone, and words it for the player.
class MilestoneProvider : public Tracked {
public:
    explicit MilestoneProvider(MilestonePtr milestone);
    virtual ~MilestoneProvider() = default;

    virtual int64_t GetCurrent() const = 0;
    virtual std::string GetLocalizedTitle() const;
    virtual void StartListening() = 0;
    virtual void StopListening() = 0;

    const MilestonePtr& Data() const { return _data; }
    /// What is still missing; 0 once it is reached.
    int64_t GetDifference() const { return std::max<int64_t>(0, _data->Target - GetCurrent()); }
    bool IsReached() const { return GetDifference() == 0; }

    const std::string& GetImageID() const { return _data->DisplayData->ImageId; }
    const std::shared_ptr<MetaPlayer>& GetPlayer() const { return _data->Player; }
    /// Null when the milestone names none.
    const UIColorSchema* GetSchema() const;
    std::string GetLocalizedReviveHintHeadline() const;
    std::string GetLocalizedReviveHintDescription() const;
    std::string GetLocalizedMilestoneReachedHeadline() const;
    std::string GetLocalizedMilestoneReachedDescription() const;
    std::string GetAnalyticsReviveType() const;

    /// Once only.
    Event<MilestonePtr> OnMilestoneReached;
    Event<> OnMilestoneUpdated;

protected:
    void Check();

private:
    MilestonePtr _data;
};

/// Follows one counter of the run.
class RunVariableMilestoneProvider : public MilestoneProvider {
public:
    RunVariableMilestoneProvider(RunVariableGroup& group, bool onBoard, bool onRunning, MilestonePtr milestone);

    int64_t GetCurrent() const override;
    void StartListening() override;
    void StopListening() override;

    /// In this run alone.
    int GetPointsEarned() const;
    /// Has `OnToggle` raised with the present state.
    void Initialize();

    /// Whether the goal's counter counts: that of a goal on a board does so only while one is ridden.
    Event<bool> OnToggle;

private:
    void HandleToggle(bool active) { OnToggle.Raise(active); }

    Ref<RunSessionVariable> _runSessionVariable;
};

namespace MilestoneProviderFactory {

/// It does not listen yet.
std::shared_ptr<MilestoneProvider> GetProvider(const MilestonePtr& milestone, RunSessionData& runSessionData);

}  // namespace MilestoneProviderFactory

}  // namespace Quarn::Corvane
