/*
 * Builds the runtime descriptions of classes and looks them up by name. Registrations link
 * themselves into a list as they are constructed, and the first lookup turns that list into a
 * sorted registry that stays fixed afterwards. The builder starts each description from its
 * base's, and Finish hands the result over. Fields and attributes are copied down from the base,
 * whereas methods and key readers are found by walking up the bases, so a new kind of member needs
 * one of these two ways.
 */
#include "engine/reflection/type_info.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/core/errors.h"
#include "engine/reflection/describe.h"

namespace Quarn {
namespace {

// Constant initialization makes this null before any constructor runs, so registrations in
// different translation units can link themselves in whatever order.
constinit const Detail::TypeRegistration* lastRegistration = nullptr;

struct Registry {
    Registry() {
        for (auto* registration = lastRegistration; registration; registration = registration->next) {
            all.push_back(&registration->get());
        }
        // Construction order across translation units is unspecified; sorting makes the result
        // stable. It precedes the grouping so that each short-name group is in order too.
        std::ranges::sort(all, {}, &TypeInfo::FullName);
        // The keys are views into names that the descriptions own, so a TypeInfo must neither move
        // nor die while the registry is in use.
        for (const TypeInfo* type : all) byShortName[type->Name()].push_back(type);
    }

    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, std::vector<const TypeInfo*>> byShortName;
};

// Built on the first call only. A registration constructed after that is not found, so lookups
// belong after static initialization.
const Registry& GetRegistry() {
    static const Registry registry;
    return registry;
}

std::string DottedName(const std::type_info& native) {
    std::string name = Demangle(native);
    // The order matters: replacing "::" first would leave no "(anonymous namespace)::" to match.
    // "Quarn::(anonymous namespace)::Lamp" becomes "Quarn::Lamp", then "Quarn.Lamp".
    for (const auto& [from, to] :
         {std::pair<std::string_view, const char*>{"(anonymous namespace)::", ""}, {"::", "."}}) {
        for (size_t at; (at = name.find(from)) != std::string::npos;) name.replace(at, from.size(), to);
    }
    return name;
}

std::string_view ShortName(std::string_view dottedName) {
    // Looks for the last dot before any template arguments: "A.List<B.C>" gives "List<B.C>", not
    // "C>". Without a dot, npos + 1 wraps to 0 and the whole name is kept.
    return dottedName.substr(dottedName.rfind('.', dottedName.find('<')) + 1);
}

/// Equal but for a leading underscore and the case of the first letter.
bool SameButForStyle(std::string_view a, std::string_view b) {
    // The bool counts as 0 or 1 characters. "_litTime" and "LitTime" thus match, while a lone "_"
    // becomes empty and matches nothing.
    a.remove_prefix(a.starts_with('_'));
    b.remove_prefix(b.starts_with('_'));
    return !a.empty() && a.size() == b.size() && a.substr(1) == b.substr(1) &&
           std::tolower(static_cast<unsigned char>(a[0])) == std::tolower(static_cast<unsigned char>(b[0]));
}

}  // namespace

// Puts itself at the head of the list, which keeps its bare address, so a registration has to live
// as long as the list can be walked.
Detail::TypeRegistration::TypeRegistration(const TypeInfo& (*get)())
    : get(get), next(std::exchange(lastRegistration, this)) {}

const TypeInfo& Reflected::StaticType() {
    static const TypeInfo info = TypeBuilder<Reflected>::Build<void>([](TypeBuilder<Reflected>&) {});
    return info;
}

const TypeInfo& Reflected::GetType() const { return StaticType(); }

QUARN_DESCRIBE(Record) {}

std::string ValueType::Name() const {
    if (kind == ValueKind::String) return "string";
    return type ? type().Name() : std::string(ShortName(DottedName(*native)));
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->_base) {
        if (type == &other) return true;
    }
    return false;
}

std::unique_ptr<Reflected> TypeInfo::Create() const {
    return std::unique_ptr<Reflected>(_create ? _create() : nullptr);
}

std::shared_ptr<Reflected> TypeInfo::CreateRecord() const {
    std::unique_ptr<Reflected> object = Create();
    // Only a pointer that is made from a Record lets the record share itself later.
    if (dynamic_cast<Record*>(object.get())) return std::shared_ptr<Record>(static_cast<Record*>(object.release()));
    return object;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const FieldInfo* similar = nullptr;
    // Runs backwards because base fields come first, so a derived field hides a base field of the
    // same name. An exact match anywhere still beats a similar one met earlier: with "speed" in
    // the base and "_speed" in the class, "speed" finds the base's and "Speed" the class's.
    for (auto field = _fields.rbegin(); field != _fields.rend(); ++field) {
        if (field->name == name) return &*field;
        if (!similar && SameButForStyle(field->name, name)) similar = &*field;
    }
    return similar;
}

// Matches exact names only, the class's own before its bases'. Among methods of one name in a
// class, the first one added is found.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    const auto found = std::ranges::find(_methods, name, &MethodInfo::name);
    if (found != _methods.end()) return &*found;
    return _base ? _base->FindMethod(name) : nullptr;
}

const YamlReader* TypeInfo::FindKeyReader(std::string_view key) const {
    for (const auto& [name, reader] : _keyReaders) {
        if (SameButForStyle(name, key)) return &reader;
    }
    return _base ? _base->FindKeyReader(key) : nullptr;
}

const TypeInfo* TypeInfo::Find(std::string_view name, const TypeInfo* base) {
    const auto candidates = GetRegistry().byShortName.find(ShortName(name));
    if (candidates == GetRegistry().byShortName.end()) return nullptr;
    const TypeInfo* found = nullptr;
    int matches = 0;
    for (const TypeInfo* type : candidates->second) {
        if (base && !type->IsA(*base)) continue;
        const std::string& full = type->FullName();
        if (full == name) return type;
        // The name must start at a dot: "World.State" fits "Quarn.World.State" but not
        // "Quarn.OtherWorld.State". Equal lengths have already returned above, so the index cannot
        // wrap below zero.
        if (full.ends_with(name) && full[full.size() - name.size() - 1] == '.') {
            found = type;
            ++matches;
        }
    }
    return matches == 1 ? found : nullptr;
}

std::span<const TypeInfo* const> TypeInfo::All() { return GetRegistry().all; }

std::vector<const TypeInfo*> TypeInfo::DerivedTypes() const {
    std::vector<const TypeInfo*> derived;
    for (const TypeInfo* type : All()) {
        if (type != this && type->IsA(*this)) derived.push_back(type);
    }
    return derived;
}

TypeBuilderBase::TypeBuilderBase(const std::type_info& native, const TypeInfo* base, bool isReflected,
                                 bool baseIsFirst) {
    _type._native = &native;
    _type._fullName = DottedName(native);
    _type._name = ShortName(_type._fullName);
    _type._isReflected = isReflected;
    _type._base = base;
    // The base's field offsets are reused unchanged for this class, which holds only while the
    // base sits at offset 0.
    if (!baseIsFirst) throw std::logic_error(_type._name + " must list its described base class before any other.");
    if (base) {
        _type._fields = base->_fields;
        _type._staticFields = base->_staticFields;
        _type._attributes = base->_attributes;
        _type._shortForm = base->_shortForm;
    }
    // Its own attributes form the first level.
    _type._attributes.levelSizes.insert(_type._attributes.levelSizes.begin(), 0);
}

TypeInfo TypeBuilderBase::Finish() { return std::move(_type); }

FieldInfo& TypeBuilderBase::AddField(std::string_view name, const ValueType& type, ptrdiff_t offset,
                                     void* staticAddress) {
    auto& fields = staticAddress ? _type._staticFields : _type._fields;
    // The reference points into a vector, so it is good only until the next field is added to the
    // same list.
    return fields.emplace_back(FieldInfo{std::string(name), &type, offset, staticAddress});
}

void TypeBuilderBase::AddMethod(MethodInfo method) { _type._methods.push_back(std::move(method)); }

void TypeBuilderBase::AddAttribute(std::shared_ptr<const Quarn::Attribute> attribute) {
    AttributeList& attributes = _type._attributes;
    // Inserts after the class's own attributes and before those of its bases. With level sizes {1,
    // 2} the new one goes to index 1 and the sizes become {2, 2}; Find relies on the two staying
    // in step.
    attributes.insert(attributes.begin() + static_cast<ptrdiff_t>(attributes.levelSizes.front()), std::move(attribute));
    ++attributes.levelSizes.front();
}

void ThrowAmbiguousAttribute(const std::type_info& attribute) {
    throw std::logic_error(fmt::format("More than one {} is given at one place.", ShortName(DottedName(attribute))));
}

void TypeBuilderBase::AddKeyReader(std::string_view key, YamlReader reader) {
    _type._keyReaders.emplace_back(key, std::move(reader));
}

// Both flags are true until this is called.
void TypeBuilderBase::SetHooks(bool update, bool lateUpdate) {
    _type._hasUpdate = update;
    _type._hasLateUpdate = lateUpdate;
}

bool CallMethod(Reflected& object, std::string_view name) {
    const MethodInfo* method = object.GetType().FindMethod(name);
    if (!method || method->parameter) return false;
    method->invoke(&object, nullptr);
    return true;
}

bool CallMethod(Reflected& object, std::string_view name, const ValueType& argumentType, const void* argument) {
    const MethodInfo* method = object.GetType().FindMethod(name);
    // Types are compared by address, without conversion: an int argument does not reach a float
    // parameter. A method without a parameter is called all the same.
    if (!method || (method->parameter && method->parameter != &argumentType)) return false;
    method->invoke(&object, argument);
    return true;
}

// These match the extern template declarations in value_type_of.h. A type declared there but not
// instantiated here fails to link.
template const ValueType& ValueTypeOf<bool>();
template const ValueType& ValueTypeOf<int>();
template const ValueType& ValueTypeOf<int64_t>();
template const ValueType& ValueTypeOf<float>();
template const ValueType& ValueTypeOf<double>();
template const ValueType& ValueTypeOf<std::string>();
template const ValueType& ValueTypeOf<std::vector<int>>();
template const ValueType& ValueTypeOf<std::vector<float>>();
template const ValueType& ValueTypeOf<std::vector<std::string>>();
template const ValueType& ValueTypeOf<Vector2>();
template const ValueType& ValueTypeOf<Vector3>();
template const ValueType& ValueTypeOf<Color>();
template const ValueType& ValueTypeOf<AnimationCurve>();
template const ValueType& ValueTypeOf<DateTime>();

}  // namespace Quarn
