#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/reflected.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

struct Currency;

/// `Greater` has always meant "at least", and game data relies on that.
QUARN_ENUM(RequirementOperation, Equal, NonEqual, Greater, Lower, GreaterEqual, LowerEqual, Not, And, Or);

QUARN_ENUM(RequirementType, None = -1, IsPayee = 0, IsNonPayee, InPeriodOfGrace, AccountCreationTime, ATTPermission,
           PlatformIOS, PlatformAndroid, DefaultInterstitialRules, Region, Coppa, NonCoppa, RandomChance, City,
           HasNotTravelled, IsProductOwned, NoPromotionsInGroup, HasInternet, HasSocialProviders, FacebookAllowed,
           NoFacebookConnection, SocialRewardsAllowed, RunCounts, ShouldAskForRating = 23, HasMailStrategy,
           AppDeprecated, HasExpiredCurrency, SeasonStarted, NoSocialConnection, HasAnyMail, HoursFromSeasonEnd,
           HasTopRunRewards, HoursFromTopRunEnd, HasUnclaimedChallenge, ShouldShowChallengeOnBoarding,
           HasUnlockedHuntTierOlderThan, HasNeverSeenTooltipId, HasCurrency, UsesDefaultMusic, NoDailyGift,
           NoFacebookGift, BaseMultiplier, SelectedHoverboard, SelectedCharacter, OwnHoverboard, OwnCharacter,
           HasActiveSeasonHunt, ModifierNotActive, PreviousGameVersion, HoursSinceSeasonStartPopup, NumSessions,
           UnclaimedCalendarRewardStreak, UnclaimedCalendarMegaReward, IsInTimeSlot, AnyUnclaimedCalendarReward);

struct RequirementData : Record {
    QUARN_RECORD(RequirementData, Record)

    RequirementType Type = RequirementType::IsPayee;
    RequirementOperation Operation = RequirementOperation::Equal;
    std::string Value;
    JsonDictPtr Meta;
};

/// One condition on the state of the game. It keeps only what the data says, and looks afresh each time.
class AbstractRequirementInstance {
public:
    virtual ~AbstractRequirementInstance() = default;
    virtual bool Validate() const = 0;
};

/// Compares with a number, `int` or `double`. A value that is no such number never passes.
template <class T>
class RequirementWithOperatorInstance : public AbstractRequirementInstance {
public:
    explicit RequirementWithOperatorInstance(const RequirementData& data);

    T Target() const { return _target.value_or(0); }
    bool Compare(T source) const;

protected:
    RequirementWithOperatorInstance(RequirementOperation operation, std::optional<T> target)
        : _operation(operation), _target(target) {}

private:
    RequirementOperation _operation;
    std::optional<T> _target;
};

using RequirementWithOperatorIntInstance = RequirementWithOperatorInstance<int>;
using RequirementWithOperatorDoubleInstance = RequirementWithOperatorInstance<double>;

/// Passes when the comparison holds for any of the numbers, which commas part.
class RequirementIntArrayInstance : public AbstractRequirementInstance {
public:
    explicit RequirementIntArrayInstance(const RequirementData& data);

    bool Compare(int source) const;

private:
    RequirementOperation _operation;
    std::vector<int> _target;
};

/// `Equal` asks for one of the names, which commas part; any other operation asks for none of them.
class RequirementStringArrayInstance : public AbstractRequirementInstance {
public:
    explicit RequirementStringArrayInstance(const RequirementData& data);

    const std::vector<std::string>& Target() const { return _target; }
    /// False for an empty source or list, whatever the operation.
    bool Compare(std::string_view source) const;
    bool Contains(std::string_view source) const { return Compare(source); }

private:
    RequirementOperation _operation;
    std::vector<std::string> _target;
};

/// A list of items. The meta lists "cooldown" and "skipCost" run parallel to it.
class RequirementSelectedItem : public RequirementStringArrayInstance {
public:
    explicit RequirementSelectedItem(const RequirementData& data)
        : RequirementStringArrayInstance(data), _meta(data.Meta) {}

    /// Ignores case; -1 when absent.
    int GetRequiredItemIndex(std::string_view itemId) const;
    /// Seconds: the item's own entry, else the first; -1 without any.
    int GetItemCooldown(std::string_view itemId) const;
    std::shared_ptr<Currency> GetItemSkipCost(std::string_view itemId) const;

private:
    JsonDictPtr _meta;
};

class RequirementSelectedCharacter final : public RequirementSelectedItem {
public:
    using RequirementSelectedItem::RequirementSelectedItem;
    bool Validate() const override;
};

class RequirementSelectedHoverboard final : public RequirementSelectedItem {
public:
    using RequirementSelectedItem::RequirementSelectedItem;
    bool Validate() const override;
};

class RequirementBaseMultiplier final : public RequirementWithOperatorIntInstance {
public:
    using RequirementWithOperatorIntInstance::RequirementWithOperatorInstance;
    bool Validate() const override;
};

/// Conditions joined by `And` or `Or`. Ask through `RequirementsFactory::Validate`.
struct RequirementsCollection : Record {
    QUARN_RECORD(RequirementsCollection, Record)

    std::vector<std::shared_ptr<RequirementData>> Data;
    RequirementOperation Operator = RequirementOperation::And;
    std::optional<std::vector<std::shared_ptr<AbstractRequirementInstance>>> RequirementsInstances;

    /// True until the instances are built.
    bool Validate() const;
    std::shared_ptr<RequirementData> GetByType(RequirementType type) const;

    /// The first built instance of that class, or null.
    template <class T>
    const T* Get() const {
        if (!RequirementsInstances) return nullptr;
        for (const auto& instance : *RequirementsInstances) {
            if (const auto* found = dynamic_cast<const T*>(instance.get())) return found;
        }
        return nullptr;
    }
};

class RequirementsFactory {
public:
    /// A null entry, or a type that has no rule, gives a requirement that always passes.
    static std::shared_ptr<AbstractRequirementInstance> Generate(const std::shared_ptr<RequirementData>& data);
    /// Builds the instances, once.
    static void Populate(RequirementsCollection& collection);
    /// `defaultValue` is the answer for a null collection.
    static bool Validate(const std::shared_ptr<RequirementsCollection>& collection, bool defaultValue = true);
};

}  // namespace Quarn::Corvane
