// What the state says of the cities.

#include "app/app_managers.h"
#include "drive/command.h"
#include "meta/events/cities_manager.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

const DriveValue values[] = {
    {"city", []() -> JsonValue { return ThemeSystem::Instance().CurrentCity(); }},
    {"selectedCity", []() -> JsonValue { return AppManagers::Cities().SelectedCityId(); }},
};

}  // namespace
}  // namespace Quarn::Corvane
