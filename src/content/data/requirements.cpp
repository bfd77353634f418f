/*
 * Turns conditions read from game data into objects that can be asked whether they hold now.
 * `RequirementsFactory::Validate` fills the collection's instances on first use, then the
 * collection joins their answers by its operator. The comparing classes parse their text once, in
 * the constructor, and `Compare` tests a source value against that stored target. A number that
 * fails to parse leaves the target empty, which makes `Compare` answer false.
 */
#include "content/data/requirements.h"

#include "content/data/describing.h"
#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "meta/economy/currency.h"

namespace Quarn::Corvane {
namespace {

// `Not`, `And` and `Or` do not compare numbers, so they reach the default branch and fail. At the
// limit, 5 against 5 passes for `Greater` but fails for `Lower`.
bool CompareNumbers(double source, RequirementOperation operation, double target) {
    switch (operation) {
        case RequirementOperation::Equal:
            return source == target;
        case RequirementOperation::NonEqual:
            return source != target;
        case RequirementOperation::Greater:
        case RequirementOperation::GreaterEqual:
            return source >= target;
        case RequirementOperation::Lower:
            return source < target;
        case RequirementOperation::LowerEqual:
            return source <= target;
        default:
            return false;
    }
}

}  // namespace

QUARN_DESCRIBE(RequirementData) {
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Operation, SerializedAs("operator"), EnumAsString());
    QUARN_FIELD(Value, SerializedAs("value"), IgnoreIfDefault());
    QUARN_FIELD(Meta, SerializedAs("meta"), IgnoreIfDefault());
}

QUARN_DESCRIBE(RequirementsCollection) {
    QUARN_FIELD(Data, SerializedAs("data"), IgnoreIfDefault());
    QUARN_FIELD(Operator, SerializedAs("operator"), IgnoreIfDefault(), EnumAsString());
}

template <class T>
RequirementWithOperatorInstance<T>::RequirementWithOperatorInstance(const RequirementData& data)
    : RequirementWithOperatorInstance(data.Operation, TryParseNumber<T>(Trim(data.Value))) {}

// An absent target fails under every operation, `NonEqual` included, and the test of `_target`
// must come before it is dereferenced.
template <class T>
bool RequirementWithOperatorInstance<T>::Compare(T source) const {
    return _target && CompareNumbers(source, _operation, *_target);
}

// The template's bodies live in this source file, so another number type needs its own line here
// to link.
template class RequirementWithOperatorInstance<int>;
template class RequirementWithOperatorInstance<double>;

RequirementIntArrayInstance::RequirementIntArrayInstance(const RequirementData& data) : _operation(data.Operation) {
    for (const std::string_view part : SplitAndTrim(data.Value, ',')) {
        const std::optional<int> number = TryParseNumber<int>(part);
        if (!number) {
            // One bad part voids the whole list: "3, x, 5" stores 3, clears it at x and stops, so
            // `Compare` has nothing to match.
            _target.clear();
            return;
        }
        _target.push_back(*number);
    }
}

bool RequirementIntArrayInstance::Compare(int source) const {
    return std::ranges::any_of(_target, [&](int target) { return CompareNumbers(source, _operation, target); });
}

RequirementStringArrayInstance::RequirementStringArrayInstance(const RequirementData& data)
    : _operation(data.Operation) {
    for (const std::string_view part : SplitAndTrim(data.Value, ',')) _target.emplace_back(part);
}

bool RequirementStringArrayInstance::Compare(std::string_view source) const {
    if (source.empty() || _target.empty()) return false;
    const bool isListed = std::ranges::find(_target, source) != _target.end();
    return _operation == RequirementOperation::Equal ? isListed : !isListed;
}

int RequirementSelectedItem::GetRequiredItemIndex(std::string_view itemId) const {
    const auto found =
        std::ranges::find_if(Target(), [&](const std::string& id) { return IsEqualsIgnoreCasing(id, itemId); });
    return found == Target().end() ? -1 : static_cast<int>(found - Target().begin());
}

int RequirementSelectedItem::GetItemCooldown(std::string_view itemId) const {
    if (!_meta) return -1;
    const JsonListPtr cooldowns = _meta->GetList("cooldown");
    if (cooldowns->empty()) return -1;
    const int first = cooldowns->GetInt(0, -1);
    const int index = GetRequiredItemIndex(itemId);
    // With items a, b, c and cooldowns 30, 60, item b gives 60, while c (index 2, past the end)
    // and an unlisted id (index -1) give 30.
    return index >= 0 && index < std::ssize(*cooldowns) ? cooldowns->GetInt(index, first) : first;
}

std::shared_ptr<Currency> RequirementSelectedItem::GetItemSkipCost(std::string_view itemId) const {
    if (!_meta) return nullptr;
    const JsonListPtr costs = _meta->GetList("skipCost");
    const int index = GetRequiredItemIndex(itemId);
    // Unlike the cooldown, the cost does not fall back to the first entry: an item without its own
    // gets null.
    return index >= 0 && index < std::ssize(*costs) ? Currency::Parse((*costs)[index].AsDict()) : nullptr;
}

bool RequirementsCollection::Validate() const {
    if (!RequirementsInstances) return true;
    const auto passes = &AbstractRequirementInstance::Validate;
    // An empty list passes under `And` and fails under `Or`. An operator other than these two
    // fails.
    if (Operator == RequirementOperation::And) return std::ranges::all_of(*RequirementsInstances, passes);
    return Operator == RequirementOperation::Or && std::ranges::any_of(*RequirementsInstances, passes);
}

std::shared_ptr<RequirementData> RequirementsCollection::GetByType(RequirementType type) const {
    return FindRecord(Data, &RequirementData::Type, type);
}

void RequirementsFactory::Populate(RequirementsCollection& collection) {
    // A filled optional marks the work as done, even when it holds an empty list, so later changes
    // to `Data` are not picked up.
    if (collection.RequirementsInstances) return;
    auto& instances = collection.RequirementsInstances.emplace();
    for (const auto& data : collection.Data) instances.push_back(Generate(data));
}

bool RequirementsFactory::Validate(const std::shared_ptr<RequirementsCollection>& collection, bool defaultValue) {
    if (!collection) return defaultValue;
    // Must come first, because the collection answers true while it has no instances.
    Populate(*collection);
    return collection->Validate();
}

}  // namespace Quarn::Corvane
