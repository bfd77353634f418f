/*
 * Builds the goals of a run, follows the counter behind each one and picks the texts that describe
 * it. The factory chooses a counter from the run's coins or points, and the provider subscribes to
 * it in StartListening. Each change of the counter then runs Check, which reports the progress
 * and, at the target, ends the subscription and reports the goal as reached. The wording methods
 * choose localization keys by the milestone's challenge and display data.
 */
#include "runner/session/goals/milestones.h"

#include <algorithm>
#include <limits>

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/run_data.h"
#include "content/data/run_hint.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "runner/session/meta_game.h"
#include "runner/session/run_session_data.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

namespace {

std::string Localize(std::string_view key) { return AppManagers::Localization().GetString(key); }

}  // namespace

// SuccessParameter keeps its default of Score, so a rival's target counts as points and
// ConvertionRate gives 1. ChallengeID stays empty, which leads the text methods to their wording
// for goals without a challenge.
MilestonePtr Milestone::ForRival(std::shared_ptr<MetaPlayer> player, int64_t score, Corvane::MilestoneType type,
                                 std::string titleTextKey) {
    auto milestone =
        std::make_shared<Milestone>(Milestone{.Player = std::move(player), .Target = score, .MilestoneType = type});
    milestone->DisplayData->TitleTextKey = std::move(titleTextKey);
    return milestone;
}

// The factory picks the coins or points counters by this type, so a challenge's milestone needs it
// set before it gets a provider. A type left at None would be followed on the points counters.
void Milestone::SetTypeFromParameter() {
    using enum ChallengeSuccessParameter;
    switch (SuccessParameter) {
        case Score:
        case ScoreOnBoard:
        case ScoreRunning:
            MilestoneType = Corvane::MilestoneType::ScoreMilestone;
            return;
        case Coins:
        case CoinsOnBoard:
        case CoinsRunning:
            MilestoneType = Corvane::MilestoneType::CoinsMilestone;
            return;
    }
    throw std::out_of_range(fmt::format("Unknown success parameter {}.", SuccessParameter));
}

float Milestone::ConvertionRate() const {
    if (SuccessParameter != ChallengeSuccessParameter::Coins) return 1.0f;
    const float rate = GameDataManager::Instance().RunConfiguration()->GetConvertionRateToPoints(CurrencyType::Coins);
    return rate * static_cast<float>(AppManagers::ScoreMultiplier().BaseMultiplierSum());
}

// With 2 points for a coin and a base multiplier sum of 5, a goal of 300 coins becomes 300 * 10 =
// 3000 points. The product is taken in double, since float would lose digits of a large target,
// and the cast drops any fraction.
int64_t Milestone::ConvertedTarget() const {
    return static_cast<int64_t>(static_cast<double>(Target) * ConvertionRate());
}

// The milestone must not be null. Missing display data and an empty group ID are filled in on the
// shared milestone itself, so its other holders see them too. The getters below read DisplayData
// without a check and rely on this.
MilestoneProvider::MilestoneProvider(MilestonePtr milestone) : _data(std::move(milestone)) {
    if (!_data->DisplayData) _data->DisplayData = std::make_shared<MilestoneDisplayData>();
    std::string& groupId = _data->DisplayData->GroupId;
    if (groupId.empty()) groupId = MilestoneDisplayData::DefaultMilestoneGroupId;
}

// The result is taken once, before any event, so both events speak of the same state. Listening
// ends before they are raised, which keeps a listener that changes the counter from setting off a
// second report. For a target of 1000, a change to 999 raises only the update; a change to 1000
// raises the update and then the reached event.
void MilestoneProvider::Check() {
    const bool isReached = IsReached();
    if (isReached) StopListening();
    OnMilestoneUpdated.Raise();
    if (isReached) OnMilestoneReached.Raise(_data);
}

// Only a challenge that is not the default one has its title put into the text; otherwise the key
// is looked up as it stands.
std::string MilestoneProvider::GetLocalizedTitle() const {
    const std::string& key = _data->DisplayData->TitleTextKey;
    const auto challenge = MetaGame::FindChallenge(_data->ChallengeID);
    if (!challenge || challenge->IsDefault) return Localize(key);
    return AppManagers::Localization().FormatString(key, challenge->Title);
}

const UIColorSchema* MilestoneProvider::GetSchema() const {
    const MilestoneDisplayData& display = *_data->DisplayData;
    if (display.SchemaId.empty() || !display.SchemaType) return nullptr;
    return UIManager::Instance()->Schemas()->Get(display.SchemaId, *display.SchemaType);
}

std::string MilestoneProvider::GetLocalizedReviveHintHeadline() const {
    return Localize(ReviveHintData::Default().HeadlineTextKey);
}

// Goes from the most specific text to the most general: the challenge's own key, the generic key
// for its success parameter, the plain generic key, and last the default text. A goal without a
// challenge goes straight to the default. Each challenge key is tested with HasKey, so a text that
// is not there leads on to the next.
std::string MilestoneProvider::GetLocalizedReviveHintDescription() const {
    const std::string& challengeId = _data->ChallengeID;
    if (!challengeId.empty()) {
        const LocalizationManager& texts = AppManagers::Localization();
        const std::string missing = ToFormattedNumber(GetDifference());
        const std::string ownKey = LocalizationHelper::GetReviveCommunicationKey(challengeId + "Description");
        if (texts.HasKey(ownKey)) return texts.FormatString(ownKey, missing);

        // A challenge that counts only the points of a board, or only those on foot, says which points are missing.
        const std::string partKey = LocalizationHelper::GetReviveCommunicationKey(
            fmt::format("generic_challenge_description_{}", EnumName(_data->SuccessParameter)));
        const std::string genericKey =
            texts.HasKey(partKey) ? partKey
                                  : LocalizationHelper::GetReviveCommunicationKey("generic_challenge_description");
        if (texts.HasKey(genericKey)) {
            const auto challenge = MetaGame::FindChallenge(challengeId);
            return texts.FormatString(genericKey, missing, challenge ? challenge->Title : "");
        }
    }
    // Filled in by the display once the rival's name is known; the form already fits the points to go.
    const int missing = static_cast<int>(std::min<int64_t>(GetDifference(), std::numeric_limits<int>::max()));
    // The cap above keeps a gap beyond the range of int from wrapping in the cast, which could
    // turn it negative and select the wrong plural form.
    return AppManagers::Localization().GetPluralForm(ReviveHintData::Default().DescriptionTextKey, missing);
}

std::string MilestoneProvider::GetLocalizedMilestoneReachedHeadline() const {
    return Localize(ReviveHintData::Default().MilestoneReachedHeadlineTextKey);
}

std::string MilestoneProvider::GetLocalizedMilestoneReachedDescription() const {
    return Localize(ReviveHintData::Default().MilestoneReachedDescriptionTextKey);
}

// A rival's goal has no challenge ID to report, so the name of its type stands in for it.
std::string MilestoneProvider::GetAnalyticsReviveType() const {
    const MilestoneType type = _data->MilestoneType;
    return type == MilestoneType::TopRun || type == MilestoneType::Leaderboard ? EnumName(type) : _data->ChallengeID;
}

// Starts from the group's overall counter and narrows it down. If both flags were set, the board
// would win because it is assigned last; the factory never sets both, as it compares one parameter
// with two different values.
RunVariableMilestoneProvider::RunVariableMilestoneProvider(RunVariableGroup& group, bool onBoard, bool onRunning,
                                                           MilestonePtr milestone)
    : MilestoneProvider(std::move(milestone)), _runSessionVariable(&group.Current) {
    if (onRunning) _runSessionVariable = &group.OnRunning;
    if (onBoard) _runSessionVariable = &group.OnBoard;
}

// With a base of 5000 and 1200 earned in this run, a Sum goal stands at 6200, so a target of 8000
// is 1800 away. A single-run goal ignores the base and would still lack 6800.
int64_t RunVariableMilestoneProvider::GetCurrent() const {
    const bool addsUp = Data()->SuccessBehaviour == ChallengeSuccessBehaviour::Sum;
    return GetPointsEarned() + (addsUp ? Data()->Base : 0);
}

int RunVariableMilestoneProvider::GetPointsEarned() const { return _runSessionVariable->Value(); }

void RunVariableMilestoneProvider::StartListening() {
    _runSessionVariable->OnChanged.AddListener(this, &RunVariableMilestoneProvider::Check);
    _runSessionVariable->OnToggle.AddListener(this, &RunVariableMilestoneProvider::HandleToggle);
}

// Check also calls this when the goal is reached, so from then on toggles are no longer passed on
// either.
void RunVariableMilestoneProvider::StopListening() {
    _runSessionVariable->OnChanged.RemoveListeners(this);
    _runSessionVariable->OnToggle.RemoveListeners(this);
}

// Call this after StartListening: the variable's toggle is forwarded only through the listener
// added there.
void RunVariableMilestoneProvider::Initialize() { _runSessionVariable->Activate(); }

std::shared_ptr<MilestoneProvider> MilestoneProviderFactory::GetProvider(const MilestonePtr& milestone,
                                                                         RunSessionData& runSessionData) {
    using enum ChallengeSuccessParameter;
    const bool countsCoins = milestone->MilestoneType == MilestoneType::CoinsMilestone;
    // The type has settled on coins or points, so only the parameter of that same kind is
    // compared. CoinsOnBoard selects Coins.OnBoard, while plain Coins matches neither flag and
    // leaves the overall counter.
    const bool onBoard = milestone->SuccessParameter == (countsCoins ? CoinsOnBoard : ScoreOnBoard);
    const bool onRunning = milestone->SuccessParameter == (countsCoins ? CoinsRunning : ScoreRunning);
    RunVariableGroup& group = countsCoins ? runSessionData.Coins : runSessionData.Points;
    return std::make_shared<RunVariableMilestoneProvider>(group, onBoard, onRunning, milestone);
}

}  // namespace Quarn::Corvane
