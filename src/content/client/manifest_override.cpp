#include "content/client/manifest_override.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "platform/platform.h"
#include "serialization/json/json_api.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(MutableClientManifestOverride) {
    QUARN_FIELD(Game);
    QUARN_FIELD(Secret);
    QUARN_FIELD(Version);
    QUARN_FIELD(Platform);
    QUARN_FIELD(Lifecycle);
    QUARN_FIELD(GameData);
    QUARN_FIELD(AssetBundle);
}

bool MutableClientManifestOverride::IsEnabled() const {
    const auto values = {&Game, &Secret, &Version, &Platform, &Lifecycle, &GameData, &AssetBundle};
    return std::ranges::none_of(values, [](const std::string* value) { return value->empty(); });
}

ManifestLifecycle ClientManifestOverride::Apply(std::string_view override, ManifestLifecycle lifecycle) {
    return ParseEnum<ManifestLifecycle>(override).value_or(lifecycle);
}

ClientManifestOverride::Texts ClientManifestOverride::Apply(const Texts& override, Texts values) {
    for (const auto& [key, value] : override) values[key] = value;
    return values;
}

// The secret is a credential, so the file holds everything else and the protected store holds the secret.
void ClientManifestOverrideHandler::SaveOverride(const MutableClientManifestOverride& values) {
    _override.emplace(values);
    const JsonDictPtr stored = JsonApi::ReflectionSerializeDom(values).AsDict();
    stored->Remove("Secret");
    const std::string text = JsonApi::SerializeDom(stored);
    try {
        CredentialStore& credentials = Platform::Current().Credentials();
        if (values.Secret.empty()) {
            credentials.Remove(SecretCredential);
        } else {
            credentials.Set(SecretCredential, values.Secret);
        }
        const Log logger(LogChannels::Engine("storage", LogLevel::Error | LogLevel::Warning | LogLevel::Info));
        const FileStorage storage(Platform::Current().DataFolder() / StorageFolder, logger);
        storage.WriteTransactional(StorageFilename, Convert::ToStream(text));
    } catch (const std::exception& error) {
        EngineLog::Write(Severity::Error, "bastion", error.what());
    }
}

}  // namespace Quarn::Corvane
