#pragma once

#include "engine/scene/component.h"
#include "ui/framework/colours/color_schemas.h"

namespace Quarn::Corvane {

/// The schemas of one type. Lookups give null for an unknown id.
class UIColorSchemaGroup : public Asset {
    QUARN_OBJECT(UIColorSchemaGroup, Asset)

public:
    virtual const TypeInfo& GetSchemaType() const = 0;
    const TypeInfo& GetGroupType() const { return GetType(); }
    /// Whether that is the group's own type or its schemas'.
    bool IsGroupOf(const TypeInfo& type) const { return &type == &GetSchemaType() || &type == &GetGroupType(); }

    const UIColorSchema* GetSchema(std::string_view id) const;
    const UIColorSchema* GetDefaultSchema(std::string_view id) const;
    /// The default ones first.
    std::vector<std::string> GetAllSchemaIDs() const;
    /// Refuses one of another type, and replaces one with the same id.
    void AddSchema(std::shared_ptr<UIColorSchema> schema, bool asDefault);

protected:
    using Schemas = std::vector<std::shared_ptr<UIColorSchema>>;

    /// Describes the two lists so that content need not name the type of each schema.
    template <class T, class Builder>
    static void DescribeSchemas(Builder& type);
    /// Reports an id that is used twice.
    void OnLoaded() override;

private:
    Schemas _schemas;
    Schemas _defaultSchemas;
};

/// All groups, one for each schema type. Lookups go by the exact type of a group's schemas.
class UIColorSchemaCollection : public Asset {
    QUARN_OBJECT(UIColorSchemaCollection, Asset)

public:
    const UIColorSchema* Get(std::string_view id, const TypeInfo& schemaType) const;
    /// By the type of the group or of its schemas; null when there is none.
    UIColorSchemaGroup* GetGroup(const TypeInfo& type) const;
    std::vector<std::string> GetGroupSchemas(const TypeInfo& type) const;
    std::vector<std::string> GetAllSchemaIDs() const;

protected:
    void OnLoaded() override;

private:
    std::vector<Ref<UIColorSchemaGroup>> _groups;
};

/// What `UIManager::Schemas` gives.
class UIColorSchemaProvider : public Component {
    QUARN_OBJECT(UIColorSchemaProvider, Component)

public:
    void SetSchemas(UIColorSchemaCollection* collection) { _schemas = collection; }

    /// Null when there is none.
    template <class T>
    const T* Get(std::string_view id) const {
        return static_cast<const T*>(Get(id, T::StaticType()));
    }
    const UIColorSchema* Get(std::string_view id, const TypeInfo& type) const { return _schemas->Get(id, type); }

    std::vector<std::string> GetAllSchemaIDs() const { return _schemas->GetAllSchemaIDs(); }
    template <class T>
    std::vector<std::string> GetGroupSchemas() const {
        return _schemas->GetGroupSchemas(T::StaticType());
    }

private:
    Ref<UIColorSchemaCollection> _schemas;
};

}  // namespace Quarn::Corvane
