#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Quarn {

/// Small values that outlive the process. Changes reach the disk with Save. Safe on any thread.
class KeyValueStore {
public:
    /// Starts empty when the file is missing or damaged.
    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    /// The fallback serves when the key is missing or holds another kind of value.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Replaces the file atomically if anything changed. A failure is logged, and the next call tries again.
    void Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
};

}  // namespace Quarn
