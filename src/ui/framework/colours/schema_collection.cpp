/*
 * Stores UI colour schemas in groups by type and finds them by id. A collection first picks the
 * group whose type fits, then the group searches its two lists, its own schemas before the default
 * ones. Content fills the lists through DescribeSchemas and code can add to them through
 * AddSchema; both keep to the group's schema type, which the provider's typed Get relies on for
 * its static cast. The OnLoaded methods report duplicates but remove none.
 */
#include "ui/framework/colours/schema_collection.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"

namespace Quarn::Corvane {
namespace {

const UIColorSchema* FindSchema(const std::vector<std::shared_ptr<UIColorSchema>>& schemas, std::string_view id) {
    const auto found = std::ranges::find(schemas, id, &UIColorSchema::ID);
    return found == schemas.end() ? nullptr : found->get();
}

}  // namespace

QUARN_DESCRIBE(UIColorSchemaGroup) {}

template <class T, class Builder>
void UIColorSchemaGroup::DescribeSchemas(Builder& type) {
    // The pointer to member lets one reader serve both lists. Schemas are read as T, the type the
    // group fixes, and the assign then converts the pointers to the base type and drops whatever
    // the list held before.
    const auto readInto = [](Schemas UIColorSchemaGroup::* list) {
        return [list](UIColorSchemaGroup& group, const Yaml& yaml, ContentReader& reader) {
            const auto schemas = reader.Read<std::vector<std::shared_ptr<T>>>(yaml);
            (group.*list).assign(schemas.begin(), schemas.end());
        };
    };
    type.Key("schemas", readInto(&UIColorSchemaGroup::_schemas));
    type.Key("defaultSchemas", readInto(&UIColorSchemaGroup::_defaultSchemas));
}

void UIColorSchemaGroup::OnLoaded() {
    // The id list leaves out repeats, so it is shorter than the two lists together when an id
    // occurs twice, even if it is once in each: _schemas with a and b and _defaultSchemas with b
    // give 2 ids against 3 entries.
    if (GetAllSchemaIDs().size() != _schemas.size() + _defaultSchemas.size()) {
        EngineLog::Error("UI", "The color schema group {0} uses an id twice.", Name());
    }
}

const UIColorSchema* UIColorSchemaGroup::GetSchema(std::string_view id) const {
    const UIColorSchema* schema = FindSchema(_schemas, id);
    return schema ? schema : GetDefaultSchema(id);
}

const UIColorSchema* UIColorSchemaGroup::GetDefaultSchema(std::string_view id) const {
    return FindSchema(_defaultSchemas, id);
}

std::vector<std::string> UIColorSchemaGroup::GetAllSchemaIDs() const {
    std::vector<std::string> ids;
    for (const Schemas* schemas : {&_defaultSchemas, &_schemas}) {
        for (const auto& schema : *schemas) {
            if (std::ranges::count(ids, schema->ID) == 0) ids.push_back(schema->ID);
        }
    }
    return ids;
}

void UIColorSchemaGroup::AddSchema(std::shared_ptr<UIColorSchema> schema, bool asDefault) {
    // Checked before anything is erased, so a refused schema leaves both lists untouched.
    if (!Detail::IsOfType(*schema, GetSchemaType())) {
        EngineLog::Error("UI", "Trying to add a schema of the wrong type. Should be T instead of {0}",
                         schema->GetType().Name());
        return;
    }
    // Both lists are cleared of the id, so a schema can change from one list to the other. The
    // lambda reads schema by reference, so the move into the list has to come last. The group no
    // longer keeps a replaced schema alive for those who still hold a pointer from GetSchema.
    const auto isReplaced = [&](const auto& other) { return other->ID == schema->ID; };
    std::erase_if(_schemas, isReplaced);
    std::erase_if(_defaultSchemas, isReplaced);
    (asDefault ? _defaultSchemas : _schemas).push_back(std::move(schema));
}

// Only content names the concrete groups.
#define DEFINE_SCHEMA_GROUP(Group, Schema)                                              \
    class Group : public UIColorSchemaGroup {                                           \
        QUARN_OBJECT(Group, UIColorSchemaGroup)                                         \
        const TypeInfo& GetSchemaType() const override { return Schema::StaticType(); } \
    };                                                                                  \
    QUARN_DESCRIBE(Group) { DescribeSchemas<Schema>(type); }

DEFINE_SCHEMA_GROUP(CalendarWidgetColorSchemaGroup, CalendarWidgetColorSchema)
DEFINE_SCHEMA_GROUP(ChallengeWidgetColorSchemaGroup, ChallengeWidgetColorSchema)
DEFINE_SCHEMA_GROUP(ModularBackgroundColorSchemaGroup, ModularBackgroundColorSchema)
DEFINE_SCHEMA_GROUP(CurrencySaleWidgetColorSchemaGroup, CurrencySaleWidgetColorSchema)
DEFINE_SCHEMA_GROUP(PromotionWidgetColorSchemaGroup, PromotionMixedContentWidgetColorSchema)
DEFINE_SCHEMA_GROUP(PromotionWidgetSingleItemColorSchemaGroup, PromotionSingleItemWidgetColorSchema)

#undef DEFINE_SCHEMA_GROUP

QUARN_DESCRIBE(UIColorSchemaCollection) { QUARN_FIELD(_groups); }

void UIColorSchemaCollection::OnLoaded() {
    for (const auto& group : _groups) {
        // GetGroup returns the first group that fits, so a later group with the same schema type
        // gets another one back and is reported. Lookups by that schema type never reach it.
        if (GetGroup(group->GetSchemaType()) == group) continue;
        EngineLog::Error("UI", "{0} has two groups of {1}.", Name(), group->GetSchemaType().Name());
    }
}

UIColorSchemaGroup* UIColorSchemaCollection::GetGroup(const TypeInfo& type) const {
    const auto found = std::ranges::find_if(_groups, [&](const auto& group) { return group->IsGroupOf(type); });
    return found == _groups.end() ? nullptr : found->Get();
}

const UIColorSchema* UIColorSchemaCollection::Get(std::string_view id, const TypeInfo& schemaType) const {
    const UIColorSchemaGroup* group = GetGroup(schemaType);
    return group ? group->GetSchema(id) : nullptr;
}

std::vector<std::string> UIColorSchemaCollection::GetGroupSchemas(const TypeInfo& type) const {
    const UIColorSchemaGroup* group = GetGroup(type);
    return group ? group->GetAllSchemaIDs() : std::vector<std::string>();
}

std::vector<std::string> UIColorSchemaCollection::GetAllSchemaIDs() const {
    std::vector<std::string> ids;
    // Repeats are left out within a group only, so an id used in two groups appears twice here.
    for (const auto& group : _groups) std::ranges::move(group->GetAllSchemaIDs(), std::back_inserter(ids));
    return ids;
}

QUARN_DESCRIBE(UIColorSchemaProvider) { QUARN_FIELD(_schemas); }

}  // namespace Quarn::Corvane
