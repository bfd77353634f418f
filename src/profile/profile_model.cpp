/*
 * Turns a table of class names and versions into the set of models that make up a profile. The
 * names are resolved through reflection once, and each new profile then creates one model per
 * entry. Formats and models share the same order, so a position found in one indexes the other.
 */
#include "profile/profile_model.h"

#include <algorithm>

#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

// The order here becomes the order of `Models`, so moving an entry also changes the order of
// merging and of the server's copy.
constexpr std::pair<std::string_view, int> CurrentVersions[] = {
    {"WalletModel", 2},
    {"DataConsentModel", 1},
    {"SettingsModel", 1},
    {"UserStatsModel", 1},
    {"IdentityModel", 1},
    {"BoardsInventoryModel", 3},
    {"CharactersInventoryModel", 3},
    {"MissionsModel", 1},
    {"AchievementsModel", 1},
    {"TrophiesModel", 1},
    {"TopRunModel", 1},
    {"ChallengeModel", 1},
    {"SeasonHuntModel", 2},
    {"WordHuntModel", 1},
    {"CharacterHuntModel", 1},
    {"TutorialModel", 1},
    {"InGameNotificationsModel", 1},
    {"RateAppModel", 1},
    {"AdPlacementsModel", 1},
    {"RewardedPopupModel", 1},
    {"UISeenModel", 1},
    {"ShopModel", 1},
    {"UpgradesModel", 2},
    {"CloudSyncModel", 1},
    {"WalletOnRunModel", 1},
    {"CalendarModel", 1},
};

std::vector<ModelFormat> FindFormats() {
    std::vector<ModelFormat> formats;
    for (const auto& [name, version] : CurrentVersions) {
        const TypeInfo* type = TypeInfo::Find(name, &ModelBase::StaticType());
        if (!type) throw std::logic_error(fmt::format("There is no model class {}.", name));
        formats.push_back({type, version});
    }
    return formats;
}

}  // namespace

QUARN_DESCRIBE(ModelBase) {
    QUARN_FIELD(LastSaved, SerializedAs("lastSaved"));
    QUARN_FIELD(Patch, SerializedAs("patchVersion"));
}

void ModelBase::NotifyChanges() {
    // Set before the event, so that a listener that starts a save point already finds the model
    // dirty.
    Dirty = true;
    OnChanged.Raise(this);
}

ProfileModel::ProfileModel() {
    for (const ModelFormat& format : Formats()) _models.push_back(format.type->CreateShared<ModelBase>());
}

std::span<const ModelFormat> ProfileModel::Formats() {
    static const std::vector<ModelFormat> formats = FindFormats();
    return formats;
}

size_t ProfileModel::IndexOf(const TypeInfo& type) {
    const std::span<const ModelFormat> formats = Formats();
    // Compares the exact type, so a class derived from a model is not found and throws.
    const auto found = std::ranges::find(formats, &type, &ModelFormat::type);
    if (found == formats.end()) throw std::logic_error(type.Name() + " is no model of the profile.");
    return found - formats.begin();
}

void ProfileModel::Replace(std::shared_ptr<ModelBase> model) {
    // Looked up before the move, which leaves `model` null.
    const size_t index = IndexOf(model->GetType());
    _models[index] = std::move(model);
}

}  // namespace Quarn::Corvane
