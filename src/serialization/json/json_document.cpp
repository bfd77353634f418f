#include "serialization/json/json_document.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "serialization/json/json_parser.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

constexpr size_t LargestUnindexedSize = 24;

}  // namespace

JsonValue::~JsonValue() = default;

JsonValue::JsonValue(JsonDict dict) : _value(std::make_shared<JsonDict>(std::move(dict))) {}
JsonValue::JsonValue(JsonList list) : _value(std::make_shared<JsonList>(std::move(list))) {}

JsonValue::JsonValue(JsonListPtr list) {
    if (list) _value = std::move(list);
}

JsonDictPtr JsonValue::AsDict() const { return GetKind() == Kind::Dict ? std::get<JsonDictPtr>(_value) : nullptr; }
JsonListPtr JsonValue::AsList() const { return GetKind() == Kind::List ? std::get<JsonListPtr>(_value) : nullptr; }

std::optional<int32_t> JsonValue::ToInt() const {
    const std::optional<int64_t> wide = ToInt64();
    if (!wide || !std::in_range<int32_t>(*wide)) return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<int64_t> JsonValue::ToInt64() const {
    switch (GetKind()) {
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return *AsBool() ? 1 : 0;
        case Kind::Int32:
            return std::get<int32_t>(_value);
        case Kind::Int64:
            return std::get<int64_t>(_value);
        case Kind::Real: {
            const double rounded = std::nearbyint(std::get<double>(_value));
            if (!(rounded >= -0x1p63 && rounded < 0x1p63)) return std::nullopt;
            return static_cast<int64_t>(rounded);
        }
        case Kind::String:
            return JsonText::ParseInteger(*AsString());
        default:
            return std::nullopt;
    }
}

std::optional<float> JsonValue::ToFloat() const {
    const std::optional<double> wide = ToDouble();
    if (!wide || (std::isfinite(*wide) && std::isinf(static_cast<float>(*wide)))) return std::nullopt;
    return static_cast<float>(*wide);
}

std::optional<double> JsonValue::ToDouble() const {
    if (const double* real = std::get_if<double>(&_value)) return *real;
    if (const std::string* text = AsString()) return JsonText::ParseReal(*text);
    return ToInt64();
}

std::string JsonValue::ToString() const {
    switch (GetKind()) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return *AsBool() ? "True" : "False";
        case Kind::Int32:
        case Kind::Int64:
            return std::to_string(*ToInt64());
        case Kind::Real:
            return JsonText::FormatReal(std::get<double>(_value));
        case Kind::String:
            return *AsString();
        default:
            return std::string(TypeName());
    }
}

std::string_view JsonValue::TypeName() const {
    static constexpr std::array<std::string_view, 8> Names = {"null",   "Boolean", "Int32",    "Int64",
                                                              "Double", "String",  "JsonDict", "JsonList"};
    return Names[_value.index()];
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (IsInteger() && other.IsInteger()) return ToInt64() == other.ToInt64();
    if (IsNumber() && other.IsNumber()) return ToDouble() == other.ToDouble();
    if (AsDict() && other.AsDict()) return *AsDict() == *other.AsDict();
    if (AsList() && other.AsList()) return *AsList() == *other.AsList();
    return _value == other._value;
}

JsonDict::JsonDict(std::initializer_list<Member> members) {
    for (const Member& member : members) Set(member.first, member.second);
}

JsonDict::JsonDict(const JsonDict& other) : _members(other._members) { RebuildIndex(); }

JsonDict::~JsonDict() = default;

JsonDictPtr JsonDict::Deserialize(std::string_view text) {
    const JsonDictPtr dict = JsonParser::DeserializeDom(text).AsDict();
    return dict ? dict : EmptyDict();
}

std::string JsonDict::Serialize() const { return JsonParser::SerializeDom(*this); }

const JsonValue* JsonDict::Find(std::string_view name) const {
    if (_index) {
        const auto found = _index->find(name);
        return found == _index->end() ? nullptr : &_members[found->second].second;
    }
    for (const Member& member : _members) {
        if (member.first == name) return &member.second;
    }
    return nullptr;
}

const JsonValue& JsonDict::operator[](std::string_view name) const {
    static const JsonValue null;
    const JsonValue* value = Find(name);
    return value ? *value : null;
}

void JsonDict::Set(std::string name, JsonValue value) {
    if (const JsonValue* present = Find(name)) {
        *const_cast<JsonValue*>(present) = std::move(value);
        return;
    }
    if (_index) _index->emplace(name, _members.size());
    _members.emplace_back(std::move(name), std::move(value));
    if (!_index && _members.size() > LargestUnindexedSize) RebuildIndex();
}

void JsonDict::Add(std::string name, JsonValue value) {
    if (ContainsKey(name))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    Set(std::move(name), std::move(value));
}

bool JsonDict::Remove(std::string_view name) {
    const auto found = std::ranges::find(_members, name, &Member::first);
    if (found == _members.end()) return false;
    _members.erase(found);
    RebuildIndex();
    return true;
}

void JsonDict::Clear() {
    _members.clear();
    _index.reset();
}

void JsonDict::RebuildIndex() {
    _index = _members.size() > LargestUnindexedSize ? std::make_unique<Index>() : nullptr;
    if (!_index) return;
    for (size_t position = 0; position < _members.size(); ++position) {
        _index->emplace(_members[position].first, position);
    }
}

JsonDictPtr JsonDict::GetDict(std::string_view name) const {
    const JsonDictPtr dict = (*this)[name].AsDict();
    return dict ? dict : EmptyDict();
}

JsonListPtr JsonDict::GetList(std::string_view name) const {
    const JsonListPtr list = (*this)[name].AsList();
    return list ? list : JsonList::EmptyList();
}

JsonDictPtr JsonDict::GetOrCreateDict(std::string_view name) {
    if (!(*this)[name].AsDict()) Add(std::string(name), EmptyDict());
    return GetDict(name);
}

JsonListPtr JsonDict::GetOrCreateList(std::string_view name) {
    if (!(*this)[name].AsList()) Add(std::string(name), JsonList::EmptyList());
    return GetList(name);
}

int32_t JsonDict::GetInt(std::string_view name, int32_t fallback) const {
    const JsonValue* value = Find(name);
    return value ? value->ToInt().value_or(fallback) : fallback;
}

int64_t JsonDict::GetInt64(std::string_view name, int64_t fallback) const {
    const JsonValue* value = Find(name);
    return value ? value->ToInt64().value_or(fallback) : fallback;
}

float JsonDict::GetFloat(std::string_view name, float fallback) const {
    const JsonValue* value = Find(name);
    return value ? value->ToFloat().value_or(fallback) : fallback;
}

double JsonDict::GetDouble(std::string_view name, double fallback) const {
    const JsonValue* value = Find(name);
    return value ? value->ToDouble().value_or(fallback) : fallback;
}

bool JsonDict::GetBool(std::string_view name, bool fallback) const {
    const bool* value = (*this)[name].AsBool();
    return value ? *value : fallback;
}

std::string JsonDict::GetString(std::string_view name, std::string_view fallback) const {
    const JsonValue* value = Find(name);
    return value && (value->AsString() || value->IsNull()) ? value->ToString() : std::string(fallback);
}

JsonListPtr JsonList::ParseString(std::string_view text) { return JsonParser::DeserializeDom(text).AsList(); }

JsonDictPtr JsonList::GetDict(size_t index) const {
    const JsonDictPtr dict = at(index).AsDict();
    return dict ? dict : JsonDict::EmptyDict();
}

JsonListPtr JsonList::GetList(size_t index) const {
    const JsonListPtr list = at(index).AsList();
    return list ? list : EmptyList();
}

bool JsonList::GetBool(size_t index, bool fallback) const {
    const bool* value = at(index).AsBool();
    return value ? *value : fallback;
}

std::string JsonList::GetString(size_t index, std::string_view fallback) const {
    const std::string* value = at(index).AsString();
    return value ? *value : std::string(fallback);
}

}  // namespace Quarn::Corvane
