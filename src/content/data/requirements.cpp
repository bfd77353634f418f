#include "content/data/requirements.h"

#include <charconv>
#include <ranges>

#include "content/data/describing.h"
#include "foundation/text/strings.h"
#include "meta/economy/currency.h"

namespace Quarn::Corvane {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    for (const auto part : std::views::split(text, ',')) parts.emplace_back(Trim({part.begin(), part.end()}));
    return parts;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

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
    : RequirementWithOperatorInstance(data.Operation, ParseNumber<T>(data.Value)) {}

template <class T>
bool RequirementWithOperatorInstance<T>::Compare(T source) const {
    return _target && CompareNumbers(source, _operation, *_target);
}

template class RequirementWithOperatorInstance<int>;
template class RequirementWithOperatorInstance<double>;

RequirementIntArrayInstance::RequirementIntArrayInstance(const RequirementData& data) : _operation(data.Operation) {
    for (const std::string& part : SplitAtCommas(data.Value)) {
        const std::optional<int> number = ParseNumber<int>(part);
        if (!number) {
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
    : _operation(data.Operation), _target(SplitAtCommas(data.Value)) {}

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
    return index >= 0 && index < std::ssize(*cooldowns) ? cooldowns->GetInt(index, first) : first;
}

std::shared_ptr<Currency> RequirementSelectedItem::GetItemSkipCost(std::string_view itemId) const {
    if (!_meta) return nullptr;
    const JsonListPtr costs = _meta->GetList("skipCost");
    const int index = GetRequiredItemIndex(itemId);
    return index >= 0 && index < std::ssize(*costs) ? Currency::Parse((*costs)[index].AsDict()) : nullptr;
}

bool RequirementsCollection::Validate() const {
    if (!RequirementsInstances) return true;
    const auto passes = &AbstractRequirementInstance::Validate;
    if (Operator == RequirementOperation::And) return std::ranges::all_of(*RequirementsInstances, passes);
    return Operator == RequirementOperation::Or && std::ranges::any_of(*RequirementsInstances, passes);
}

std::shared_ptr<RequirementData> RequirementsCollection::GetByType(RequirementType type) const {
    return FindRecord(Data, &RequirementData::Type, type);
}

void RequirementsFactory::Populate(RequirementsCollection& collection) {
    if (collection.RequirementsInstances) return;
    auto& instances = collection.RequirementsInstances.emplace();
    for (const auto& data : collection.Data) instances.push_back(Generate(data));
}

bool RequirementsFactory::Validate(const std::shared_ptr<RequirementsCollection>& collection, bool defaultValue) {
    if (!collection) return defaultValue;
    Populate(*collection);
    return collection->Validate();
}

}  // namespace Quarn::Corvane
