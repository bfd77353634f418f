/*
 * Builds, at compile time, the table of operations through which code can handle a C++ type by
 * `void*`. ValueTypeOf<T> holds one constant table per type; MakeValueType fills it by starting
 * from the scalar kind and letting the first matching category, such as an enum, described class,
 * pointer or container, replace that and add its functions. Tables refer to each other through
 * function addresses, so nested types are followed only when someone asks. Any pairs such a table
 * with a shared value and checks the type on the way out.
 */
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "engine/core/math.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/object.h"

namespace Quarn {

/// Describes a type that cannot hold `QUARN_VALUE` itself. Specialize it with a static `Get`.
template <class T>
struct ExternalType;

// Only declares the specialization; Get is defined elsewhere. The declaration has to be visible
// wherever the class's ValueType is made, since without it the class does not count as described.
#define QUARN_EXTERNAL_TYPE(Class)    \
    template <>                       \
    struct ExternalType<Class> {      \
        static const TypeInfo& Get(); \
    }
QUARN_EXTERNAL_TYPE(Vector2);
QUARN_EXTERNAL_TYPE(Vector3);
QUARN_EXTERNAL_TYPE(Vector4);
QUARN_EXTERNAL_TYPE(Vector2Int);
QUARN_EXTERNAL_TYPE(Vector3Int);
QUARN_EXTERNAL_TYPE(Quaternion);
QUARN_EXTERNAL_TYPE(Rect);
QUARN_EXTERNAL_TYPE(Bounds);
QUARN_EXTERNAL_TYPE(Color);
QUARN_EXTERNAL_TYPE(Keyframe);
QUARN_EXTERNAL_TYPE(AnimationCurve);
QUARN_EXTERNAL_TYPE(GradientColorKey);
QUARN_EXTERNAL_TYPE(GradientAlphaKey);
QUARN_EXTERNAL_TYPE(Gradient);

// Comparing Self with T keeps out a class that merely inherits its base's description. A class
// without Self fails the first test quietly and is tried as an external type.
template <class T>
concept DescribedClass = std::is_same_v<typename T::Self, T> || requires { ExternalType<T>::Get(); };

template <DescribedClass T>
const TypeInfo& TypeOf() {
    // A class's own StaticType comes first; ExternalType serves those that have none.
    if constexpr (requires { T::StaticType(); }) {
        return T::StaticType();
    } else {
        return ExternalType<T>::Get();
    }
}

// Declared ahead of its definition because the functions below take its address for element and
// key types.
template <class T>
const ValueType& ValueTypeOf();

namespace Detail {

template <class T, template <class...> class Template>
constexpr bool IsInstanceOf = false;
template <template <class...> class Template, class... Args>
constexpr bool IsInstanceOf<Template<Args...>, Template> = true;

// IsInstanceOf accepts templates with type parameters only, and std::array also takes a size, so
// it needs its own test.
template <class T>
constexpr bool IsArray = false;
template <class T, size_t Size>
constexpr bool IsArray<std::array<T, Size>> = true;

// Nothing checks the cast: the address must be that of a T. It also drops const, so the caller
// decides whether writing is allowed.
template <class T>
T& As(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

template <class T>
constexpr ValueKind ScalarKind() {
    using enum ValueKind;
    // bool and char are integral types too, so they must be picked out before the integer branch.
    if constexpr (std::is_same_v<T, bool>) return Bool;
    if constexpr (std::is_same_v<T, char>) return Char;
    if constexpr (std::is_floating_point_v<T>) return sizeof(T) == 4 ? Float : Double;
    // Integers are told apart by size and sign, not by name, so two distinct 8-byte signed types
    // both become Int64.
    if constexpr (std::is_integral_v<T>) {
        constexpr bool isSigned = std::is_signed_v<T>;
        if (sizeof(T) == 1) return isSigned ? Int8 : UInt8;
        if (sizeof(T) == 2) return isSigned ? Int16 : UInt16;
        if (sizeof(T) == 4) return isSigned ? Int32 : UInt32;
        return isSigned ? Int64 : UInt64;
    }
    if constexpr (std::is_same_v<T, std::string>) return String;
    if constexpr (std::is_same_v<T, Quarn::DateTime>) return DateTime;
    if constexpr (std::is_same_v<T, Quarn::Guid>) return Guid;
    if constexpr (std::is_same_v<T, const TypeInfo*>) return TypeHandle;
    // Enums, containers and pointers also end here at first; MakeValueType then replaces the kind.
    return Opaque;
}

template <class T>
constexpr void AddOptional(ValueType& value) {
    value.kind = ValueKind::Optional;
    // The function's address is stored without calling it, so a class may hold a list of its own
    // kind without endless recursion.
    value.element = &ValueTypeOf<typename T::value_type>;
    value.get = [](const void* holder) -> void* { return As<T>(holder) ? &*As<T>(holder) : nullptr; };
    value.emplace = [](void* holder) -> void* { return &As<T>(holder).emplace(); };
    value.clear = [](void* holder) { As<T>(holder).reset(); };
}

template <class T>
constexpr void AddList(ValueType& value) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "Its elements have no address: use std::deque<bool>");
    value.kind = ValueKind::List;
    value.element = &ValueTypeOf<typename T::value_type>;
    value.size = [](const void* list) { return As<T>(list).size(); };
    // The index is not checked and must be below size(). Resizing a vector can invalidate
    // addresses obtained here.
    value.at = [](const void* list, size_t index) -> void* { return &As<T>(list)[index]; };
    // Assigning a fresh value works for std::array too, which has no clear(): its elements return
    // to their defaults and its size stays.
    value.clear = [](void* list) { As<T>(list) = T(); };
    // Does nothing for an array, so callers that need the real length have to ask size()
    // afterwards.
    value.resize = []([[maybe_unused]] void* list, [[maybe_unused]] size_t size) {
        if constexpr (!IsArray<T>) As<T>(list).resize(size);
    };
}

template <class T>
constexpr void AddMap(ValueType& value) {
    using Key = typename T::key_type;
    value.kind = ValueKind::Map;
    value.key = &ValueTypeOf<Key>;
    value.element = &ValueTypeOf<typename T::mapped_type>;
    value.size = [](const void* map) { return As<T>(map).size(); };
    value.clear = [](void* map) { As<T>(map).clear(); };
    // A key that is already present returns its existing value untouched, so a repeated key writes
    // over the earlier entry instead of adding one.
    value.insert = [](void* map, const void* key) -> void* { return &As<T>(map)[As<Key>(key)]; };
    // Keys are passed as const because changing one in place would break the map's order or
    // hashing; the values may be written.
    value.forEach = [](const void* map, const std::function<void(const void*, void*)>& visit) {
        for (auto& entry : As<T>(map)) visit(&entry.first, &entry.second);
    };
}

template <class T>
constexpr void AddShared(ValueType& value) {
    using Target = std::remove_const_t<typename T::element_type>;
    // The traits below need the complete class: whether it is abstract, constructible or derived
    // from Reflected cannot be told from a forward declaration.
    static_assert(sizeof(Target) > 0, "Include the header of the class that this field points at");
    value.kind = ValueKind::Shared;
    value.get = [](const void* holder) -> void* { return const_cast<Target*>(As<T>(holder).get()); };
    value.clear = [](void* holder) { As<T>(holder).reset(); };
    if constexpr (DescribedClass<Target>) value.type = &TypeOf<Target>;
    // An abstract class has no values of its own to describe, so element stays null.
    if constexpr (!std::is_abstract_v<Target>) value.element = &ValueTypeOf<Target>;
    if constexpr (std::is_default_constructible_v<Target>) {
        value.emplace = [](void* holder) -> void* {
            return const_cast<Target*>((As<T>(holder) = std::shared_ptr<Target>(new Target())).get());
        };
    }
    // An abstract class is let in because it may be an interface of a Reflected object. The
    // dynamic casts cross between the two and give null when the object is not both.
    if constexpr (std::is_base_of_v<Reflected, Target> || std::is_abstract_v<Target>) {
        value.getShared = [](const void* holder) {
            return std::dynamic_pointer_cast<Reflected>(std::const_pointer_cast<Target>(As<T>(holder)));
        };
        value.setShared = [](void* holder, const std::shared_ptr<Reflected>& object) {
            // The old pointer is replaced even on failure: an object of the wrong class leaves it
            // empty and returns false, while a null object empties it and returns true.
            As<T>(holder) = std::dynamic_pointer_cast<Target>(object);
            return As<T>(holder) || !object;
        };
    }
}

// The unnamed pointer serves only to deduce Target, so the caller passes null.
template <class Target>
constexpr void AddRef(ValueType& value, const Ref<Target>*) {
    static_assert(sizeof(Target) > 0, "Include the header of the class that this field points at");
    using Mutable = std::remove_const_t<Target>;
    value.kind = ValueKind::Ref;
    if constexpr (DescribedClass<Mutable>) value.type = &TypeOf<Mutable>;
    // The cast goes through dynamic_cast because Target may be an interface whose address differs
    // from that of the Object.
    value.getRef = [](const void* ref) {
        return dynamic_cast<Object*>(const_cast<Mutable*>(As<Ref<Target>>(ref).Get()));
    };
    value.setRef = [](void* ref, Object* object) {
        auto* target = dynamic_cast<Target*>(object);
        // As with shared pointers, a failed set leaves the reference cleared, not unchanged.
        As<Ref<Target>>(ref) = target;
        return target || !object;
    };
}

template <class T>
constexpr ValueType MakeValueType() {
    ValueType value{ScalarKind<T>(), &typeid(T)};
    if constexpr (std::is_default_constructible_v<T>) {
        // The inner shared_ptr<T> remembers how to delete a T, and the conversion to void keeps
        // that.
        value.make = [] { return std::shared_ptr<void>(std::shared_ptr<T>(new T())); };
    }
    // Classes derived from Object get no assign, so callers have to test it for null.
    if constexpr (std::is_copy_assignable_v<T> && !std::is_base_of_v<Object, T>) {
        value.assign = [](void* to, const void* from) { As<T>(to) = As<const T>(from); };
    }
    // The first match wins. Described classes come before the containers, so one that also has a
    // mapped_type is a Struct, not a Map.
    if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>, "Declare this enum with QUARN_ENUM");
        value.kind = ValueKind::Enum;
        value.enumInfo = &EnumInfoOf<T>;
    } else if constexpr (DescribedClass<T>) {
        value.kind = ValueKind::Struct;
        value.type = &TypeOf<T>;
    } else if constexpr (IsInstanceOf<T, Ref>) {
        AddRef(value, static_cast<T*>(nullptr));
    } else if constexpr (IsInstanceOf<T, std::shared_ptr>) {
        AddShared<T>(value);
    } else if constexpr (IsInstanceOf<T, std::optional>) {
        AddOptional<T>(value);
    } else if constexpr (IsInstanceOf<T, std::vector> || IsInstanceOf<T, std::deque> || IsArray<T>) {
        AddList<T>(value);
    } else if constexpr (requires { typename T::mapped_type; }) {
        AddMap<T>(value);
    } else if constexpr (requires { typename T::IsBoundEvent; }) {
        value.kind = ValueKind::BoundEvent;
        value.get = [](const void* event) -> void* { return &As<T>(event).BoundCalls(); };
    }
    return value;
}

}  // namespace Detail

template <class T>
const ValueType& ValueTypeOf() {
    // One constant exists per type across the program, which is what lets CallMethod compare
    // addresses. Being constexpr, it is also ready before any static constructor runs.
    static constexpr ValueType value = Detail::MakeValueType<T>();
    return value;
}

// The common ones are compiled once.
extern template const ValueType& ValueTypeOf<bool>();
extern template const ValueType& ValueTypeOf<int>();
extern template const ValueType& ValueTypeOf<int64_t>();
extern template const ValueType& ValueTypeOf<float>();
extern template const ValueType& ValueTypeOf<double>();
extern template const ValueType& ValueTypeOf<std::string>();
extern template const ValueType& ValueTypeOf<std::vector<int>>();
extern template const ValueType& ValueTypeOf<std::vector<float>>();
extern template const ValueType& ValueTypeOf<std::vector<std::string>>();
extern template const ValueType& ValueTypeOf<Vector2>();
extern template const ValueType& ValueTypeOf<Vector3>();
extern template const ValueType& ValueTypeOf<Color>();
extern template const ValueType& ValueTypeOf<AnimationCurve>();
extern template const ValueType& ValueTypeOf<DateTime>();

/// A value of any type, which knows that type. Copies share the value.
class Any {
public:
    Any() = default;
    // The value must really point at an object of this type; nothing here checks it.
    Any(const ValueType& type, std::shared_ptr<void> value) : _type(&type), _value(std::move(value)) {}
    template <class T>
    static Any Of(T value) {
        return Any(ValueTypeOf<T>(), std::make_shared<T>(std::move(value)));
    }

    // Tests the value, not the type: an Any with a type but a null value is false.
    explicit operator bool() const { return _value != nullptr; }
    const ValueType* Type() const { return _type; }
    void* Address() const { return _value.get(); }
    /// The value when it is exactly a `T`, else null.
    template <class T>
    T* Get() const {
        // The match is exact, without conversion or search through bases: Any::Of(5).Get<float>()
        // is null.
        return _type && *_type->native == typeid(T) ? static_cast<T*>(_value.get()) : nullptr;
    }

private:
    const ValueType* _type = nullptr;
    std::shared_ptr<void> _value;
};

}  // namespace Quarn
