#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/reflection/describe.h"
#include "serialization/json/json_document.h"

// A settings class is a described struct or record that names its file in data/settings:
//
//     QUARN_DESCRIBE(LampSettings) {
//         type.Attribute(SettingsAttribute("lamp_settings"));
//         QUARN_FIELD(Brightness, DefaultValue(0.8));
//     }
//
// Without a file, all fields are as constructed. With one, a number, boolean, enum or plain struct that it does not
// mention becomes its `DefaultValue`, or else ZERO; strings, containers and pointers stay as constructed.

namespace Quarn::Corvane {

struct SettingsBaseAttribute : Attribute {
    explicit SettingsBaseAttribute(std::string id) : ID(std::move(id)) {}

    std::string ID;  ///< The file's name without ".json"; empty for the class's name.
};

struct SettingsAttribute : SettingsBaseAttribute {
    explicit SettingsAttribute(std::string id = {}) : SettingsBaseAttribute(std::move(id)) {}
};

/// For an editor of settings files.
struct SettingsPresentationAttribute : Attribute {
    SettingsPresentationAttribute(std::string title, std::string description)
        : Title(std::move(title)), Description(std::move(description)) {}

    std::string Title;
    std::string Description;
};

/// What a field holds when the settings file does not mention it.
struct DefaultValue : Attribute {
    explicit DefaultValue(JsonValue value) : Value(std::move(value)) {}
    explicit DefaultValue(DescribedEnum auto value) : Value(static_cast<int32_t>(value)) {}

    JsonValue Value;
};

/// For a settings class that copying field by field would merge wrongly.
template <class T>
class ISettingsMergable {
public:
    virtual ~ISettingsMergable() = default;

    virtual void MergeSettings(const T& other) = 0;
};

/// An instance of a settings class as one source gives it.
struct SettingsValues {
    Any instance;                         ///< Empty when the source has nothing for the class.
    std::vector<const FieldInfo*> given;  ///< The fields that the source has a value for.
};

class ISettingsReader {
public:
    virtual ~ISettingsReader() = default;

    virtual SettingsValues Read(const ValueType& type) const = 0;
};

/// Keeps one shared instance of each settings class. Safe on any thread.
class SettingsManager {
public:
    /// Reads from the packaged files.
    SettingsManager();
    /// The first reader has the highest priority.
    explicit SettingsManager(std::vector<std::shared_ptr<ISettingsReader>> readers) : _readers(std::move(readers)) {}

    /// `fresh` reads anew; whoever holds the older instance keeps it. A reader's failure is logged and passed over.
    template <class T>
    std::shared_ptr<T> Fetch(bool fresh = false) {
        Merge merge = nullptr;
        if constexpr (std::is_base_of_v<ISettingsMergable<T>, T>) {
            merge = [](void* target, const void* source) {
                static_cast<T*>(target)->MergeSettings(*static_cast<const T*>(source));
            };
        }
        return std::static_pointer_cast<T>(Fetch(ValueTypeOf<T>(), fresh, merge));
    }

private:
    using Merge = void (*)(void* target, const void* source);

    std::shared_ptr<void> Fetch(const ValueType& type, bool fresh, Merge merge);

    std::vector<std::shared_ptr<ISettingsReader>> _readers;
    std::mutex _mutex;
    std::map<const TypeInfo*, std::shared_ptr<void>> _cache;
};

/// Configuration that ships with the game.
class Settings {
public:
    template <class T>
    static std::shared_ptr<T> Fetch(bool fresh = false) {
        return Manager().Fetch<T>(fresh);
    }

    /// A service, so a test can provide its own.
    static SettingsManager& Manager();
    static std::vector<std::shared_ptr<ISettingsReader>> GetReadersForEnvironment();
};

namespace SettingsHelper {

/// The id in the class's attribute, or else its name.
std::string MakeID(const TypeInfo& type);

}  // namespace SettingsHelper

/// The forms of vectors in settings files.
struct SerializableVector3 {
    QUARN_VALUE(SerializableVector3)

    SerializableVector3() = default;
    SerializableVector3(Vector3 vector) : a(vector.x), b(vector.y), c(vector.z) {}
    Vector3 AsVector3() const { return {a, b, c}; }

    float a = 0, b = 0, c = 0;
};

struct SerializableVector4 {
    QUARN_VALUE(SerializableVector4)

    SerializableVector4() = default;
    SerializableVector4(Vector4 vector) : a(vector.x), b(vector.y), c(vector.z), d(vector.w) {}

    float a = 0, b = 0, c = 0, d = 0;
};

}  // namespace Quarn::Corvane
