#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflection/reflected.h"

namespace Quarn {

class ContentReader;
class Object;
class Yaml;

enum class ValueKind {
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,  ///< Stored as `int32_t`.
    DateTime,
    Guid,
    TypeHandle,  ///< `const TypeInfo*`.
    Optional,    ///< `std::optional`.
    List,        ///< `std::vector` or `std::array`.
    Map,         ///< `OrderedMap`, `std::map` or `std::unordered_map`.
    Struct,      ///< A described class held by value; vectors, colours and curves too.
    Shared,      ///< `std::shared_ptr`.
    Ref,
    BoundEvent,
    Opaque,  ///< Anything else: it can be made and copied, and known by `native`.
};

/// How to work with a C++ type through `void*`. There is one per type (`ValueTypeOf<T>()`), so addresses compare.
/// Only the operations of its kind are set.
struct ValueType {
    ValueKind kind;
    const std::type_info* native;
    std::shared_ptr<void> (*make)() = nullptr;             ///< A default value; null for a type without one.
    void (*assign)(void* to, const void* from) = nullptr;  ///< Null for a type that cannot be copied.

    /// Optional, List, Map, Shared: what it holds. Shared: null when that is abstract.
    const ValueType& (*element)() = nullptr;
    /// Map.
    const ValueType& (*key)() = nullptr;
    /// Struct: the class. Shared, Ref: the class pointed at, or null when that is not described (an interface).
    const TypeInfo& (*type)() = nullptr;
    /// Enum.
    const EnumInfo& (*enumInfo)() = nullptr;

    /// Optional, Shared: the value held, or null. BoundEvent: its `std::vector<BoundCall>`.
    void* (*get)(const void* holder) = nullptr;
    /// Optional, Shared: replaces the value held with a default one and returns that. Null when there is none.
    void* (*emplace)(void* holder) = nullptr;
    /// Optional, List, Map, Shared.
    void (*clear)(void* holder) = nullptr;

    /// List, Map.
    size_t (*size)(const void* container) = nullptr;
    /// List. An array keeps its size. `std::vector<bool>` cannot be described.
    void (*resize)(void* list, size_t size) = nullptr;
    void* (*at)(const void* list, size_t index) = nullptr;
    /// Map: the value under the key, added when absent.
    void* (*insert)(void* map, const void* key) = nullptr;
    void (*forEach)(const void* map, const std::function<void(const void* key, void* value)>& visit) = nullptr;

    /// Shared, to a `Reflected` class or an interface of one. Setting fails for an object of the wrong class.
    std::shared_ptr<Reflected> (*getShared)(const void* pointer) = nullptr;
    bool (*setShared)(void* pointer, const std::shared_ptr<Reflected>& object) = nullptr;
    /// Ref. Setting fails for an object of the wrong class.
    Object* (*getRef)(const void* ref) = nullptr;
    bool (*setRef)(void* ref, Object* object) = nullptr;

    /// For messages.
    std::string Name() const;
};

/// Extra facts about a field or a class, such as its name in JSON. Whoever reads them defines the subclasses.
struct Attribute {
    Attribute() = default;
    Attribute(const Attribute&) = default;
    virtual ~Attribute() = default;
};

[[noreturn]] void ThrowAmbiguousAttribute(const std::type_info& attribute);

/// A class's list holds its own attributes first, then each base's in turn; a field's list is one level.
struct AttributeList : std::vector<std::shared_ptr<const Attribute>> {
    /// The attribute of class `A` or a subclass from the nearest level that has one, or null. Two at that level are
    /// ambiguous and throw `std::logic_error`; one of a base is overridden by the class's own.
    template <class A>
    const A* Find() const {
        size_t begin = 0;
        for (size_t level = 0; begin < size(); ++level) {
            const size_t end = level < levelSizes.size() ? begin + levelSizes[level] : size();
            const A* found = nullptr;
            for (size_t i = begin; i < end; ++i) {
                const auto* candidate = dynamic_cast<const A*>((*this)[i].get());
                if (candidate && found) ThrowAmbiguousAttribute(typeid(A));
                if (candidate) found = candidate;
            }
            if (found) return found;
            begin = end;
        }
        return nullptr;
    }
    /// Whether there is any of class `A` or a subclass, at any level.
    template <class A>
    bool Has() const {
        return std::ranges::any_of(*this,
                                   [](const auto& attribute) { return dynamic_cast<const A*>(attribute.get()); });
    }

    /// How many attributes each level holds, the class's own first. Empty for a field's list.
    std::vector<size_t> levelSizes;
};

enum FieldFlag {
    Required = 1,   ///< Content must fill this reference or string.
    NotStored = 2,  ///< Can be set by name and animated, but is neither cloned nor mapped to JSON.
};

struct FieldInfo {
    std::string name;
    const ValueType* type;
    ptrdiff_t offset = 0;
    void* staticAddress = nullptr;
    int flags = 0;
    AttributeList attributes;

    void* Address(void* object) const { return staticAddress ? staticAddress : static_cast<char*>(object) + offset; }
    const void* Address(const void* object) const { return Address(const_cast<void*>(object)); }
    bool IsStored() const { return !(flags & NotStored); }
};

/// A method without arguments or with one. What it returns is dropped.
struct MethodInfo {
    std::string name;
    const ValueType* parameter;  ///< Null without one. A pointer to a node, component or asset counts as a `Ref`.
    std::function<void(void* object, const void* argument)> invoke;
};

/// Reads YAML onto an object in a class's own way.
using YamlReader = std::function<void(void* object, const Yaml& value, ContentReader& reader)>;

/// The description of one class. Its `void*` objects are plain addresses: a described base is always at offset 0.
class TypeInfo {
public:
    /// "LampPost".
    const std::string& Name() const { return _name; }
    /// "Quarn.Corvane.LampPost".
    const std::string& FullName() const { return _fullName; }
    const std::type_info& Native() const { return *_native; }
    const TypeInfo* BaseType() const { return _base; }
    /// Whether this is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
    bool IsReflected() const { return _isReflected; }

    /// False for an abstract class and for one without a default constructor or factory.
    bool CanCreate() const { return _create != nullptr; }
    /// A new object of a `Reflected` class, or null. Components and assets are made through their own functions.
    std::unique_ptr<Reflected> Create() const;
    /// The same, owned as a record. Null also when the object is no `T`.
    template <class T = Reflected>
    std::shared_ptr<T> CreateShared() const {
        return std::dynamic_pointer_cast<T>(CreateRecord());
    }

    /// Instance fields, those of the base first.
    std::span<const FieldInfo> Fields() const { return _fields; }
    std::span<const FieldInfo> StaticFields() const { return _staticFields; }
    /// Also finds "_litTime" by "litTime" or "LitTime". Null when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    /// The class's own first, then those of its bases.
    const AttributeList& Attributes() const { return _attributes; }

    /// By short name, full name or any tail of that ("World.State"), among the classes derived from `base`.
    /// Null when there is none or when several fit.
    static const TypeInfo* Find(std::string_view name, const TypeInfo* base = nullptr);
    /// Every registered class, in order of full name.
    static std::span<const TypeInfo* const> All();
    /// The registered classes derived from this one, in order of full name.
    std::vector<const TypeInfo*> DerivedTypes() const;

    const YamlReader& ShortFormReader() const { return _shortForm; }
    const YamlReader* FindKeyReader(std::string_view key) const;
    const std::string& NodeKey() const { return _nodeKey; }
    /// Whether a component class overrides the hook. The frame loop calls only those that do.
    bool HasUpdate() const { return _hasUpdate; }
    bool HasLateUpdate() const { return _hasLateUpdate; }

private:
    friend class TypeBuilderBase;
    std::shared_ptr<Reflected> CreateRecord() const;

    std::string _name;
    std::string _fullName;
    const std::type_info* _native = nullptr;
    const TypeInfo* _base = nullptr;
    bool _isReflected = false;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    Reflected* (*_create)() = nullptr;
    std::vector<FieldInfo> _fields;
    std::vector<FieldInfo> _staticFields;
    std::vector<MethodInfo> _methods;
    AttributeList _attributes;
    YamlReader _shortForm;
    std::vector<std::pair<std::string, YamlReader>> _keyReaders;
    std::string _nodeKey;
};

/// Calls a described method by name and returns whether there is one that takes no argument.
bool CallMethod(Reflected& object, std::string_view name);
/// The same for a method that takes no argument or one of this type.
bool CallMethod(Reflected& object, std::string_view name, const ValueType& argumentType, const void* argument);

}  // namespace Quarn
