#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/reflection/type_search.h"

// Hints for a tool that shows described fields. The game itself reads none of them.
namespace Quarn::Corvane {

/// The field is shown only while the field at that path has the boolean value, or one of the integers.
struct VisibleIfAttribute : Attribute {
    explicit VisibleIfAttribute(std::string path, bool value = true)
        : ConditionPropertyPath(std::move(path)), ReferenceBool(value) {}
    VisibleIfAttribute(std::string path, std::initializer_list<int> values)
        : ConditionPropertyPath(std::move(path)), ReferenceInt(values) {}

    std::string ConditionPropertyPath;
    std::optional<bool> ReferenceBool;
    std::vector<int> ReferenceInt;
};

struct InspectorHelpBoxAttribute : Attribute {
    enum class MessageTypes { None, Info, Warning, Error };

    explicit InspectorHelpBoxAttribute(std::string text, MessageTypes type = MessageTypes::None)
        : Text(std::move(text)), MessageType(type) {}

    std::string Text;
    MessageTypes MessageType;
};

struct SectionHeaderAttribute : Attribute {
    static constexpr int SizeH1 = 18;
    static constexpr int SizeH2 = 16;
    static constexpr int SizeH3 = 12;
    static constexpr int SizeDefault = SizeH3;

    explicit SectionHeaderAttribute(std::string text, int size = SizeDefault) : Text(std::move(text)), Size(size) {}

    std::string Text;
    int Size;
};

struct InspectorReadOnlyAttribute : Attribute {};

struct MinMaxSliderAttribute : Attribute {
    MinMaxSliderAttribute(float minimum, float maximum) : min(minimum), max(maximum) {}

    float min;
    float max;
};

/// The text is picked from a list.
struct StringInList : Attribute {
    explicit StringInList(std::vector<std::string> list) : List(std::move(list)) {}

    std::vector<std::string> List;
};

/// An asset of that class is picked, optionally narrowed by namespace and path.
struct ScriptablesPopupAttribute : Attribute {
    explicit ScriptablesPopupAttribute(const TypeInfo& type) : Type(&type) {}

    const TypeInfo* Type;
    std::string Namespace;
    std::string PathContains;
    bool HasNoneOption = true;
};

/// An asset of the named collection is picked.
struct AssetCollectionPopupAttribute : Attribute {
    AssetCollectionPopupAttribute(const TypeInfo& type, std::string name)
        : AssetCollectionType(&type), AssetCollectionName(std::move(name)) {}

    const TypeInfo* AssetCollectionType;
    std::string AssetCollectionName;
    std::string Parentfolder;
    bool IncludeNullAsset = false;
};

/// A `SerializableSystemType` may name only the base class or one derived from it, or, made by `Carrying`, only a
/// class that carries an attribute of a given class.
struct LimitTypeSelectionAttribute : Attribute {
    explicit LimitTypeSelectionAttribute(const TypeInfo& base) : BaseType(&base) {}

    /// Attributes are plain classes outside the registry, so this branch keeps the search rather than a class.
    template <std::derived_from<Attribute> A>
    static LimitTypeSelectionAttribute Carrying() {
        return LimitTypeSelectionAttribute(&ReflectionWrapper::GetTypesWithAttribute<A>);
    }

    TypeList GetApplicableTypes() const {
        return _typesWithAttribute ? _typesWithAttribute() : ReflectionWrapper::GetDerivedTypes(*BaseType);
    }

    const TypeInfo* BaseType = nullptr;  ///< Null when limited by an attribute.

private:
    explicit LimitTypeSelectionAttribute(TypeList (*typesWithAttribute)()) : _typesWithAttribute(typesWithAttribute) {}

    TypeList (*_typesWithAttribute)() = nullptr;
};

/// On an asset class: deleting one is guarded.
struct ScriptablesSafeDeleteAttribute : Attribute {
    bool IsEnabled = true;
};

/// On an asset class: no two may share a name.
struct ScriptablesUniqueNameAttribute : Attribute {
    bool IsEnabled = true;
};

}  // namespace Quarn::Corvane
