#pragma once

#include <bit>
#include <functional>
#include <type_traits>

#include "engine/reflection/value_type_of.h"

namespace Quarn {

class Component;

class TypeBuilderBase {
public:
    /// Lets a node in YAML name this component by a lower-case key, as `rect:` does.
    void NodeKey(std::string key) { _type._nodeKey = std::move(key); }
    TypeInfo Finish();

protected:
    TypeBuilderBase(const std::type_info& native, const TypeInfo* base, bool isReflected, bool baseIsFirst);

    FieldInfo& AddField(std::string_view name, const ValueType& type, ptrdiff_t offset, void* staticAddress);
    void AddMethod(MethodInfo method);
    void AddAttribute(std::shared_ptr<const Quarn::Attribute> attribute);
    void AddKeyReader(std::string_view key, YamlReader reader);
    void SetShortForm(YamlReader reader) { _type._shortForm = std::move(reader); }
    void SetFactory(Reflected* (*create)()) { _type._create = create; }
    void SetHooks(bool update, bool lateUpdate);

    static void Apply(FieldInfo& field, FieldFlag flag) { field.flags |= flag; }
    template <std::derived_from<Quarn::Attribute> A>
    static void Apply(FieldInfo& field, A attribute) {
        field.attributes.push_back(std::make_shared<A>(std::move(attribute)));
    }

private:
    TypeInfo _type;
};

/// What `QUARN_DESCRIBE` hands to the description of a class. The base class's description is inherited.
template <class T>
class TypeBuilder : public TypeBuilderBase {
public:
    /// Options are `Required`, `NotStored` and attributes.
    template <class Value, class Owner, class... Options>
    void Field(std::string_view name, Value Owner::* member, Options... options) {
        // On every platform that Clang builds for, a pointer to a data member is the member's offset.
        const auto offset = std::bit_cast<ptrdiff_t>(static_cast<Value T::*>(member));
        [[maybe_unused]] FieldInfo& field = AddField(name, ValueTypeOf<Value>(), offset, nullptr);
        (Apply(field, std::move(options)), ...);
    }
    template <class Value, class... Options>
    void StaticField(std::string_view name, Value* address, Options... options) {
        [[maybe_unused]] FieldInfo& field = AddField(name, ValueTypeOf<Value>(), 0, address);
        (Apply(field, std::move(options)), ...);
    }

    /// A method that bound events, clip events and `CallMethod` can call. It takes no argument or one.
    template <class Function, class Owner>
    void Method(std::string name, Function Owner::* method) {
        if constexpr (std::is_invocable_v<decltype(method), T*>) {
            AddMethod({std::move(name), nullptr,
                       [method](void* object, const void*) { (void)(static_cast<T*>(object)->*method)(); }});
        } else {
            using Declared = std::remove_cvref_t<decltype(ParameterOf(method))>;
            using Stored =
                std::conditional_t<std::is_convertible_v<Declared, const Object*> && std::is_pointer_v<Declared>,
                                   Ref<std::remove_pointer_t<Declared>>, Declared>;
            AddMethod({std::move(name), &ValueTypeOf<Stored>(), [method](void* object, const void* argument) {
                           (void)(static_cast<T*>(object)->*method)(Detail::As<Stored>(argument));
                       }});
        }
    }

    template <std::derived_from<Quarn::Attribute> A>
    void Attribute(A attribute) {
        AddAttribute(std::make_shared<A>(std::move(attribute)));
    }

    /// For a `Reflected` class without a public default constructor.
    void Factory(Reflected* (*create)()) { SetFactory(create); }

    /// A YAML key that is no field, or a field with a form of its own: `read(T&, const Yaml&, ContentReader&)`.
    template <class Read>
    void Key(std::string_view key, Read read) {
        AddKeyReader(key, Erase(std::move(read)));
    }
    /// Reads the class from a scalar or a list, with the same signature. Without this a list fills the fields in order.
    template <class Read>
    void ShortForm(Read read) {
        SetShortForm(Erase(std::move(read)));
    }

    /// Used by the macros below.
    template <class BaseClass>
    static TypeInfo Build(void (*describe)(TypeBuilder&), bool hasUpdate = true, bool hasLateUpdate = true) {
        const TypeInfo* base = nullptr;
        bool baseIsFirst = true;
        if constexpr (!std::is_void_v<BaseClass>) {
            base = &BaseClass::StaticType();
            auto* probe = reinterpret_cast<T*>(uintptr_t{4096});
            baseIsFirst = static_cast<void*>(static_cast<BaseClass*>(probe)) == probe;
        }
        TypeBuilder builder(typeid(T), base, std::is_base_of_v<Reflected, T>, baseIsFirst);
        if constexpr (std::is_base_of_v<Reflected, T> && std::is_default_constructible_v<T>) {
            builder.SetFactory([]() -> Reflected* { return new T(); });
        }
        builder.SetHooks(hasUpdate, hasLateUpdate);
        describe(builder);
        return builder.Finish();
    }

private:
    using TypeBuilderBase::TypeBuilderBase;

    template <class Result, class Owner, class Parameter>
    static Parameter ParameterOf(Result (Owner::*)(Parameter));
    template <class Result, class Owner, class Parameter>
    static Parameter ParameterOf(Result (Owner::*)(Parameter) const);

    template <class Read>
    static YamlReader Erase(Read read) {
        return [read](void* object, const Yaml& value, ContentReader& reader) {
            std::invoke(read, *static_cast<T*>(object), value, reader);
        };
    }
};

namespace Detail {

/// Links a class into the registry without running any of its code, so start-up order does not matter.
struct TypeRegistration {
    explicit TypeRegistration(const TypeInfo& (*get)());

    const TypeInfo& (*get)();
    const TypeRegistration* next;
};

}  // namespace Detail
}  // namespace Quarn

#define QUARN_DETAIL_JOIN2(a, b) a##b
#define QUARN_DETAIL_JOIN(a, b) QUARN_DETAIL_JOIN2(a, b)

#define QUARN_DETAIL_OVERRIDES(Hook)                                      \
    ![]<class S>(S*) {                                                    \
        return requires {                                                 \
            { &S::Hook } -> std::same_as<void (::Quarn::Component::*)()>; \
        };                                                                \
    }(static_cast<Self*>(nullptr))

#define QUARN_DETAIL_BUILD                                                                        \
    static const ::Quarn::TypeInfo info = ::Quarn::TypeBuilder<Self>::template Build<Base>(       \
        &Self::Describe, QUARN_DETAIL_OVERRIDES(OnUpdate), QUARN_DETAIL_OVERRIDES(OnLateUpdate)); \
    return info;

/// Registers a `QUARN_VALUE` struct and opens its description.
#define QUARN_DESCRIBE_VALUE(Class)                                                                                  \
    const ::Quarn::TypeInfo& Class::StaticType() { QUARN_DETAIL_BUILD }                                              \
    static const ::Quarn::Detail::TypeRegistration QUARN_DETAIL_JOIN(registration, __COUNTER__)(&Class::StaticType); \
    void Class::Describe([[maybe_unused]] ::Quarn::TypeBuilder<Class>& type)

/// Registers a `QUARN_OBJECT` or `QUARN_RECORD` class and opens its description, once, in its .cpp:
///
///     QUARN_DESCRIBE(LampPost) {
///         type.Field("_glow", &LampPost::_glow, Required);
///         type.Method("Light", &LampPost::Light);
///     }
#define QUARN_DESCRIBE(Class)                                                \
    const ::Quarn::TypeInfo& Class::GetType() const { return StaticType(); } \
    QUARN_DESCRIBE_VALUE(Class)

#define QUARN_DETAIL_DECLARE_TEMPLATE(Class, ...) \
public:                                           \
    using Self = Class;                           \
    using Base = __VA_ARGS__;                     \
    static const ::Quarn::TypeInfo& StaticType() { QUARN_DETAIL_BUILD }

/// Opens a class template, which writes a public `static void Describe(TypeBuilder<Class>& type) { ... }` in its
/// body. Its instances cannot be found by name; content names a described subclass. Members that follow are private.
#define QUARN_TEMPLATE(Class, ...)                                             \
    QUARN_DETAIL_DECLARE_TEMPLATE(Class, __VA_ARGS__)                          \
    const ::Quarn::TypeInfo& GetType() const override { return StaticType(); } \
                                                                               \
private:

/// The same for a template of plain structs. Members that follow are public.
#define QUARN_VALUE_TEMPLATE(Class) QUARN_DETAIL_DECLARE_TEMPLATE(Class, void)

/// Describes a field under its own name: `QUARN_FIELD(_glow, Required);`
#define QUARN_FIELD(member, ...) type.Field(#member, &Self::member __VA_OPT__(, ) __VA_ARGS__)
#define QUARN_METHOD(method) type.Method(#method, &Self::method)
