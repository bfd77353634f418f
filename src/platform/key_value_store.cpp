/*
 * Keeps small typed values in a map and mirrors them in one JSON file. The constructor is the one
 * place that reads the file. After that the getters and setters work on the map under the mutex,
 * and a change sets the flag that Save checks before it writes.
 */
#include "platform/key_value_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/files.h"

namespace Quarn {

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    if (!Files::Exists(_file)) return;
    // With exceptions turned off, damaged text parses to a discarded value. That is no object, so
    // the next check leaves the store empty.
    const nlohmann::json stored = nlohmann::json::parse(Files::ReadAll(_file), nullptr, false);
    if (!stored.is_object()) return;
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            _values[key] = value.get<int>();
        } else if (value.is_number_float()) {
            // A float of 2 is dumped as 2.0, so it comes back through this branch and stays a
            // float.
            _values[key] = value.get<float>();
        }
    }
}

template <class T>
T KeyValueStore::Get(std::string_view key, T fallback) const {
    const std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(_mutex);
    return _values.contains(key);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }
float KeyValueStore::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const std::lock_guard lock(_mutex);
    // A new entry starts out as the int 0, so storing 0 under a new key would compare equal.
    // `added` makes that count as a change too.
    const auto [entry, added] = _values.try_emplace(std::string(key));
    _changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_mutex);
    _changed |= _values.erase(std::string(key)) > 0;
}

void KeyValueStore::DeleteAll() {
    const std::lock_guard lock(_mutex);
    _values.clear();
    _changed = true;
}

void KeyValueStore::Save() {
    const std::lock_guard lock(_mutex);
    if (!_changed) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&](const auto& held) { stored[key] = held; }, value);
    }
    try {
        // Replacing invalid UTF-8 keeps dump from throwing its own exception, which is no
        // IOException and would escape the catch below.
        Files::WriteAtomically(_file, stored.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
        _changed = false;
    } catch (const IOException& error) {
        // No preference is worth stopping the game for, on a full disk.
        EngineLog::Warning("preferences", "{}", error.what());
    }
}

}  // namespace Quarn
