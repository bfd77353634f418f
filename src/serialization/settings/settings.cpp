/*
 * Builds one shared instance of each settings class and caches it by type. A fetch makes a default
 * instance, lays the values of each reader over it, and stores it for later fetches. The lock is
 * held only around the cache, not while reading.
 */
#include "serialization/settings/settings.h"

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "serialization/settings/settings_readers.h"

namespace Quarn::Corvane {
namespace {

void MergeDefault(void* target, const SettingsValues& source) {
    // Only the fields that the source has a value for are copied, so the others keep what a
    // lower-priority reader or the constructor gave them.
    for (const FieldInfo* field : source.given) {
        field->type->assign(field->Address(target), field->Address(source.instance.Address()));
    }
}

}  // namespace

SettingsManager::SettingsManager() : SettingsManager(Settings::GetReadersForEnvironment()) {}

std::shared_ptr<void> SettingsManager::Fetch(const ValueType& type, bool fresh, Merge merge) {
    const TypeInfo& settingsClass = type.type();
    std::unique_lock lock(_mutex);
    if (!fresh && _cache.contains(&settingsClass)) return _cache[&settingsClass];
    // Reading may log, and logging fetches settings.
    lock.unlock();

    if (!settingsClass.Attributes().Find<SettingsBaseAttribute>()) {
        throw std::logic_error(
            fmt::format("Setting of ${0} does not have the SettingsAttribute", settingsClass.FullName()));
    }
    if (!type.make) throw std::logic_error("Could not create default instance of $" + settingsClass.FullName());
    const std::shared_ptr<void> result = type.make();
    // Runs from the last reader to the first, since a later merge overwrites an earlier one and
    // the first reader has priority.
    for (auto reader = _readers.rbegin(); reader != _readers.rend(); ++reader) {
        Guarded([&] {
            const SettingsValues values = (*reader)->Read(type);
            if (!values.instance) return;
            merge ? merge(result.get(), values.instance.Address()) : MergeDefault(result.get(), values);
        });
    }

    lock.lock();
    std::shared_ptr<void>& cached = _cache[&settingsClass];
    // Two threads can build the same class at once. Without `fresh`, the instance stored first
    // wins and the other is dropped, so both callers share one.
    if (fresh || !cached) cached = result;
    return cached;
}

SettingsManager& Settings::Manager() { return Service<SettingsManager>(); }

std::vector<std::shared_ptr<ISettingsReader>> Settings::GetReadersForEnvironment() {
    // An id of "lamp_settings" is thus read from "settings/lamp_settings.json".
    return {std::make_shared<SettingsReaderStreamingAssets>(
        std::make_shared<SettingsSerializerGeneralJson>(),
        std::make_shared<AssetReader>(AssetReader::MakeScoped("settings")))};
}

std::string SettingsHelper::MakeID(const TypeInfo& type) {
    const auto* attribute = type.Attributes().Find<SettingsBaseAttribute>();
    return attribute && !attribute->ID.empty() ? attribute->ID : type.Name();
}

QUARN_DESCRIBE_VALUE(SerializableVector3) {
    QUARN_FIELD(a);
    QUARN_FIELD(b);
    QUARN_FIELD(c);
}

QUARN_DESCRIBE_VALUE(SerializableVector4) {
    QUARN_FIELD(a);
    QUARN_FIELD(b);
    QUARN_FIELD(c);
    QUARN_FIELD(d);
}

}  // namespace Quarn::Corvane
