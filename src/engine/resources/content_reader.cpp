/*
 * Fills C++ objects from YAML, steered by type descriptions. Read switches on the kind of a value
 * and hands structs to ReadObject, which passes each key to ReadKey, which comes back to Read for
 * the field, so nested data is handled by recursion. References go from ReadRef through Resolve to
 * an asset or, by way of FindNode, to a node or component of the template. Errors are raised by
 * Fail on the YAML at fault, and the code after it counts on it not returning. CheckRequired is a
 * separate pass for when the values are in.
 */
#include "engine/resources/content_reader.h"

#include <fmt/ranges.h>

#include "engine/resources/asset_store.h"
#include "engine/resources/template_builder.h"
#include "engine/scene/bound_event.h"

namespace Quarn {
namespace {

using Detail::As;
constexpr size_t None = std::string_view::npos;

// Reads as int64_t and checks the range before narrowing. Without the check, 300 would end up in
// an int8_t as 44.
template <class Integer>
void ReadInteger(const Yaml& yaml, void* value) {
    const int64_t number = yaml.AsInt64();
    if (!std::in_range<Integer>(number)) yaml.Fail("the number is out of range");
    As<Integer>(value) = static_cast<Integer>(number);
}

template <class T>
void ReadParsed(const Yaml& yaml, void* value, std::string_view expected) {
    const std::optional<T> parsed = T::TryParse(yaml.AsString());
    if (!parsed) yaml.Fail(fmt::format("expected {}", expected));
    As<T>(value) = *parsed;
}

// Lets a list of one be written without brackets: a scalar or map becomes a span of one over the
// node itself, so that node must outlive the span. Null is treated as a list, not as a single
// value.
std::span<const Yaml> OneOrMany(const Yaml& yaml) {
    return yaml.IsList() || yaml.IsNull() ? std::span(yaml.Items()) : std::span(&yaml, 1);
}

// Combines the named members bit by bit, so flags can be written as a list: members with the
// values 1 and 4 give 5.
void ReadEnum(const Yaml& yaml, const EnumInfo& info, void* value) {
    int32_t bits = 0;
    for (const Yaml& name : OneOrMany(yaml)) {
        const std::optional<int32_t> member = info.Parse(name.AsString());
        if (!member) {
            std::vector<std::string_view> names;
            for (const EnumMember& candidate : info.Members()) names.push_back(candidate.name);
            name.Fail(fmt::format("{} is not one of {}", name.AsString(), fmt::join(names, ", ")));
        }
        bits |= *member;
    }
    // Four bytes are copied whatever the enum is, so a described enum has to be stored in 32 bits.
    std::memcpy(value, &bits, sizeof bits);
}

[[noreturn]] void FailForUnknownField(const Yaml& key, std::string_view name, const TypeInfo& type) {
    std::vector<std::string_view> names;
    for (const FieldInfo& field : type.Fields()) names.push_back(field.name);
    key.Fail(fmt::format("{} has no field {}; it has {}", type.Name(), name, fmt::join(names, ", ")));
}

// Decides whether a Required field counts as missing. Kinds that reach the default have no empty
// state: a 0 or a false passes, and a struct is judged by its own fields in CheckInside.
bool IsEmpty(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Ref:
            return !type.getRef(value);
        case ValueKind::String:
            return As<std::string>(value).empty();
        case ValueKind::Shared:
        case ValueKind::Optional:
            return !type.get(value);
        case ValueKind::List:
        case ValueKind::Map:
            return type.size(value) == 0;
        default:
            return false;
    }
}

// Looks for gaps further down, in recursion with CheckRequired. A shared record is checked by its
// actual type, so required fields that a subclass adds count too; a null one is passed over. The
// place and owner go down unchanged, so a gap deep inside is reported against the outermost owner.
void CheckInside(const ValueType& type, const void* value, const Yaml& where, std::string_view owner) {
    if (type.kind == ValueKind::Struct) {
        CheckRequired(type.type(), value, where, owner);
    } else if (type.kind == ValueKind::List) {
        for (size_t i = 0; i < type.size(value); ++i) CheckInside(type.element(), type.at(value, i), where, owner);
    } else if (const auto record = type.getShared ? type.getShared(value) : nullptr) {
        CheckRequired(record->GetType(), record.get(), where, owner);
    }
}

/// The node or component that has the method, which is "Method" or "Class.Method".
BoundCall FindCall(Object& target, const Yaml& call) {
    const std::string_view text = call.AsString();
    // The last dot counts: "World.State.Reset" is the method Reset of the class World.State.
    // Without a dot, dot + 1 wraps round to 0 and the whole text is the method.
    const size_t dot = text.rfind('.');
    const std::string_view method = text.substr(dot + 1);
    const TypeInfo* owner = dot == None ? &Object::StaticType() : TypeInfo::Find(text.substr(0, dot));
    if (!owner) call.Fail(fmt::format("unknown class {}", text.substr(0, dot)));

    // Components come before the node itself, so a component's method wins over one of the same
    // name on the node, and among components the first that fits is taken.
    std::vector<Object*> candidates;
    if (auto* node = dynamic_cast<Node*>(&target))
        candidates.assign(node->Components().begin(), node->Components().end());
    candidates.push_back(&target);
    for (Object* candidate : candidates) {
        const MethodInfo* found = candidate->GetType().FindMethod(method);
        if (found && candidate->GetType().IsA(*owner)) return {candidate, found};
    }
    call.Fail(fmt::format("nothing on {} has a described method {}", target.Name(), text));
}

}  // namespace

// Stops at the first gap. A field goes through both tests: a required list must not be empty, and
// its elements are then searched for gaps of their own. It looks at the object and not at the
// YAML, so a value that was there before reading also counts.
void CheckRequired(const TypeInfo& type, const void* object, const Yaml& where, std::string_view owner) {
    for (const FieldInfo& field : type.Fields()) {
        if ((field.flags & Required) && IsEmpty(*field.type, field.Address(object))) {
            where.Fail(fmt::format("{} needs {}", owner, field.name));
        }
        CheckInside(*field.type, field.Address(object), where, owner);
    }
}

// Callers can use the result without a null test, since an unknown name and an abstract type both
// end in Fail.
const TypeInfo& FindCreatableType(const Yaml& where, std::string_view name, const TypeInfo* base) {
    const TypeInfo* type = TypeInfo::Find(name, base);
    if (!type) where.Fail(fmt::format("unknown type {}{}", name, base ? " for a " + base->Name() : ""));
    if (!type->CanCreate()) where.Fail(type->Name() + " is abstract");
    return *type;
}

// The value must point to storage of exactly the described type, because the casts below do not
// check it.
void ContentReader::Read(const Yaml& yaml, const ValueType& type, void* value) {
    switch (type.kind) {
            // clang-format off
        case ValueKind::Bool: As<bool>(value) = yaml.AsBool(); return;
        case ValueKind::Char: As<char>(value) = yaml.AsString()[0]; return;
        case ValueKind::Int8: return ReadInteger<int8_t>(yaml, value);
        case ValueKind::UInt8: return ReadInteger<uint8_t>(yaml, value);
        case ValueKind::Int16: return ReadInteger<int16_t>(yaml, value);
        case ValueKind::UInt16: return ReadInteger<uint16_t>(yaml, value);
        case ValueKind::Int32: return ReadInteger<int32_t>(yaml, value);
        case ValueKind::UInt32: return ReadInteger<uint32_t>(yaml, value);
        case ValueKind::Int64: return ReadInteger<int64_t>(yaml, value);
        case ValueKind::UInt64: return ReadInteger<uint64_t>(yaml, value);
        case ValueKind::Float: As<float>(value) = yaml.AsFloat(); return;
        case ValueKind::Double: As<double>(value) = yaml.AsDouble(); return;
        case ValueKind::String: As<std::string>(value) = yaml.AsString(); return;
        case ValueKind::Enum: return ReadEnum(yaml, type.enumInfo(), value);
        case ValueKind::DateTime: return ReadParsed<DateTime>(yaml, value, "a date");
        case ValueKind::Guid: return ReadParsed<Guid>(yaml, value, "a GUID");
        // Clearing first is what makes a plain key replace the old entries. For "name+", ReadKey
        // calls ReadList and ReadMap directly and so keeps them.
        case ValueKind::List: type.clear(value); return ReadList(yaml, type, value);
        case ValueKind::Map: type.clear(value); return ReadMap(yaml, type, value);
        case ValueKind::Struct: return ReadObject(yaml, type.type(), value);
        case ValueKind::Shared: return ReadShared(yaml, type, value);
        case ValueKind::Ref: return ReadRef(yaml, type, value);
        // clang-format on
        case ValueKind::TypeHandle:
            As<const TypeInfo*>(value) = TypeInfo::Find(yaml.AsString());
            if (!As<const TypeInfo*>(value)) yaml.Fail("unknown type " + yaml.AsString());
            return;
        case ValueKind::Optional:
            // Null empties the optional; otherwise the inner value is created first and then read
            // in place.
            return yaml.IsNull() ? type.clear(value) : Read(yaml, type.element(), type.emplace(value));
        case ValueKind::BoundEvent:
            As<std::vector<BoundCall>>(type.get(value)).clear();
            return ReadBoundCalls(yaml, type.get(value));
        case ValueKind::Opaque:
            yaml.Fail(fmt::format("a {} cannot be written in YAML", type.Name()));
    }
}

void ContentReader::ReadObject(const Yaml& yaml, const TypeInfo& type, void* object) {
    // Null counts as a map without entries, so a key with nothing after it leaves the object as it
    // is and does not reach the short form.
    if (yaml.IsMap() || yaml.IsNull()) {
        for (const auto& [key, value] : yaml.Entries()) ReadKey(key, key.AsString(), value, type, object);
        return;
    }
    // A short form takes whatever is not a map or null, so a class that has one does not get the
    // reading by position below.
    if (type.ShortFormReader()) return type.ShortFormReader()(object, yaml, *this);

    // A component's own fields come after the one that all components have.
    const auto fields = type.Fields().subspan(type.IsA(Component::StaticType()) ? 1 : 0);
    // Values go to the fields by position, and fields beyond the last value keep what they hold.
    // For a component with the fields common, a and b, the list [5, 6] sets a and b.
    const std::span<const Yaml> values = OneOrMany(yaml);
    if (values.size() > fields.size()) yaml.Fail(fmt::format("{} has only {} fields", type.Name(), fields.size()));
    for (size_t i = 0; i < values.size(); ++i) Read(values[i], *fields[i].type, fields[i].Address(object));
}

void ContentReader::ReadKey(const Yaml& key, std::string_view name, const Yaml& value, const TypeInfo& type,
                            void* object) {
    // A key reader is asked first, with the whole remaining name, so it can take over a name that
    // is also a field.
    if (const YamlReader* reader = type.FindKeyReader(name)) return (*reader)(object, value, *this);

    const size_t dot = name.find('.');
    // The plus counts at the last step of a path. "stats.tags+" first enters the struct stats with
    // "tags+" as the remaining name, and in that second call the plus is cut off and tags is
    // appended to.
    const bool appends = dot == None && name.ends_with('+');
    const FieldInfo* field = type.FindField(name.substr(0, appends ? name.size() - 1 : dot));
    if (!field) FailForUnknownField(key, name, type);
    const ValueType& fieldType = *field->type;
    void* address = field->Address(object);

    if (dot != None) {
        if (fieldType.kind != ValueKind::Struct) key.Fail(field->name + " has no fields");
        ReadKey(key, name.substr(dot + 1), value, fieldType.type(), address);
    } else if (!appends) {
        Read(value, fieldType, address);
    } else if (fieldType.kind == ValueKind::List) {
        ReadList(value, fieldType, address);
    } else if (fieldType.kind == ValueKind::Map) {
        ReadMap(value, fieldType, address);
    } else if (fieldType.kind == ValueKind::BoundEvent) {
        ReadBoundCalls(value, fieldType.get(address));
    } else {
        key.Fail(field->name + " cannot be appended to");
    }
}

// Appends to what the list holds. With 2 elements and 3 new items, first is 2, the size becomes 5
// and the items go to the indices 2, 3 and 4.
void ContentReader::ReadList(const Yaml& yaml, const ValueType& type, void* list) {
    const std::span<const Yaml> items = OneOrMany(yaml);
    size_t first = type.size(list);
    type.resize(list, first + items.size());
    // A list that does not grow is taken as fixed and is written from index 0. A growable list
    // given no items looks the same, but then the loop has nothing to write.
    const bool hasFixedSize = type.size(list) == first;
    if (hasFixedSize) first = 0;
    // In a fixed list of 4, 3 items fill the indices 0 to 2, while 5 items fail here, before the
    // loop could write past the end.
    if (items.size() > type.size(list)) yaml.Fail(fmt::format("expected at most {} values", type.size(list)));
    for (size_t i = 0; i < items.size(); ++i) Read(items[i], type.element(), type.at(list, first + i));
}

void ContentReader::ReadMap(const Yaml& yaml, const ValueType& type, void* map) {
    for (const auto& [keyYaml, value] : yaml.Entries()) {
        // The key is read into a temporary of its own type, since it must be complete before
        // insert; the value is then read in place at the address that insert returns.
        const std::shared_ptr<void> key = type.key().make();
        Read(keyYaml, type.key(), key.get());
        Read(value, type.element(), type.insert(map, key.get()));
    }
}

void ContentReader::ReadShared(const Yaml& yaml, const ValueType& type, void* pointer) {
    if (yaml.IsNull()) return type.clear(pointer);
    const TypeInfo* declared = type.type ? &type.type() : nullptr;
    const Yaml* typeName = yaml.Find("type");
    // A record may have a field of that name itself, and a subclass may be named alone.
    const auto namesSubclass = [&](const Yaml& name) {
        return name.IsScalar() && TypeInfo::Find(name.AsString(), declared);
    };
    // If the declared record has a field "type" and the YAML gives it a word that names no fitting
    // class, the word is left for the field.
    if (typeName && declared && declared->FindField("type") && !namesSubclass(*typeName)) typeName = nullptr;
    // A class name alone gives a record without any values read into it: the IsMap test below
    // returns before the keys.
    if (namesSubclass(yaml)) typeName = &yaml;

    // Without a class name, or with a pointer that cannot take another class, the declared type
    // itself is created and read. Where that is not possible either, the YAML has to name a type.
    if (!typeName || !type.setShared) {
        if (!type.emplace) yaml.Fail("type is missing");
        return Read(yaml, type.element(), type.emplace(pointer));
    }
    const TypeInfo& subclass = FindCreatableType(*typeName, typeName->AsString(), declared);
    const std::shared_ptr<Reflected> record = subclass.CreateShared();
    if (!type.setShared(pointer, record)) typeName->Fail(subclass.Name() + " does not fit here");
    if (!yaml.IsMap()) return;
    for (const auto& [key, value] : yaml.Entries()) {
        // The entry that named the class is recognised by its address and left out, as ReadKey
        // would take it for a field.
        if (&value != typeName) ReadKey(key, key.AsString(), value, subclass, record.get());
    }
}

void ContentReader::ReadRef(const Yaml& yaml, const ValueType& type, void* ref) {
    if (yaml.IsNull()) {
        type.setRef(ref, nullptr);
        return;
    }
    const TypeInfo& wanted = type.type ? type.type() : Object::StaticType();
    // A scalar names something that exists elsewhere; a map or list is the asset itself, written
    // in place.
    Object* target = yaml.IsScalar() ? Resolve(yaml, wanted) : ReadInlineAsset(yaml, wanted);
    // setRef tells whether the target fits. When a field wants a component and the reference leads
    // to a node, the node's components are tried in order and the first that fits is taken.
    if (type.setRef(ref, target)) return;
    if (auto* node = dynamic_cast<Node*>(target)) {
        for (Component* component : node->Components()) {
            if (type.setRef(ref, component)) return;
        }
    }
    yaml.Fail(fmt::format("{} is or has no {}", target->Name(), type.Name()));
}

Object* ContentReader::ReadInlineAsset(const Yaml& yaml, const TypeInfo& wanted) {
    return AssetStore::Current().LoadInline(yaml, wanted, _assetId);
}

Object* ContentReader::Resolve(const Yaml& reference, const TypeInfo& wanted) {
    const std::string_view text = reference.AsString();
    if (text.starts_with('#')) {
        // In the file "ui/menu", "#Icon" becomes "ui/menu#Icon".
        return AssetStore::Current().LoadReferenced(reference, std::string(_assetId).append(text), wanted);
    }
    // Only the first character makes a text a node path, so the slash in "ui/menu" does not count.
    if (text.find_first_of("./$") != 0) return AssetStore::Current().LoadReferenced(reference, text, wanted);

    // "../Lamp:Light" splits into the path "../Lamp" and the component class Light. The wanted
    // type is not tested for nodes and components; ReadRef finds a mismatch through setRef.
    const size_t colon = text.find(':');
    Node* node = FindNode(reference, text.substr(0, colon));
    if (colon == None) return node;
    const TypeInfo* type = TypeInfo::Find(text.substr(colon + 1), &Component::StaticType());
    Component* component = type ? node->GetComponent(*type) : nullptr;
    if (!component) reference.Fail(fmt::format("{} has no {}", node->Name(), text.substr(colon + 1)));
    return component;
}

Node* ContentReader::FindNode(const Yaml& reference, std::string_view path) const {
    if (!_root) reference.Fail("only a template can refer to nodes");
    Node* node = path.starts_with('/') ? _root : _node;
    if (path.starts_with('$')) {
        node = TemplateBuilder::FindByName(*_root, path.substr(1));
    } else {
        // A step that leads nowhere makes node null, which ends the loop and leads to the error
        // below. For "../Door", end is first 2, then start is 3 and the min limits end to 7. The
        // empty step before a leading slash is skipped.
        for (size_t start = 0; node && start < path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string_view step = path.substr(start, end - start);
            if (!step.empty() && step != ".") node = step == ".." ? node->Parent() : node->Find(step);
            start = end + 1;
        }
    }
    if (!node) reference.Fail(fmt::format("there is no node {}", path));
    return node;
}

// Adds to the calls, which must be a std::vector<BoundCall>. Read empties it beforehand, while
// "name+" in ReadKey does not.
void ContentReader::ReadBoundCalls(const Yaml& yaml, void* calls) {
    for (const Yaml& item : OneOrMany(yaml)) {
        const Yaml* targetName = item.Find("target");
        // Without a target the call goes to the template's root, which is null in a reader made
        // without one.
        Object* target = targetName ? Resolve(*targetName, Object::StaticType()) : _root;
        if (!target) item.Fail("target is missing");
        BoundCall call = FindCall(*target, item.IsScalar() ? item : item.At("call"));

        const Yaml* argument = item.Find("argument");
        // The 1 stands for "call". With a target and an argument the map must have 1 + 1 + 1 = 3
        // entries, so a misspelt key shows up as a surplus.
        if (item.IsMap() && item.Entries().size() != 1u + (targetName != nullptr) + (argument != nullptr)) {
            item.Fail("a bound call has only target, call and argument");
        }
        if (argument) {
            if (!call.method->parameter) argument->Fail(call.method->name + " takes no argument");
            // The argument is created in the method's own parameter type and then filled by Read
            // like a field.
            call.argument = call.method->parameter->make();
            Read(*argument, *call.method->parameter, call.argument.get());
        }
        As<std::vector<BoundCall>>(calls).push_back(std::move(call));
    }
}

}  // namespace Quarn
