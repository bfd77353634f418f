/*
 * Gives drive scripts commands that act on a run and values that report on it. The values look up
 * their service, system or object at each reading and mostly answer with an empty value when it is
 * absent, so a script can ask outside a run too. Commands that depend on something yet to happen
 * run the game through WaitUntil and throw a DriveError when it does not come in time. The two
 * tables at the end tie the words of a script to these functions.
 */
#include <algorithm>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "drive/command.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/events/event_channel.h"
#include "platform/command_line.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/flow/run_state_system.h"
#include "runner/session/powers/power.h"
#include "runner/session/powers/power_system.h"
#include "runner/session/pursuers/guard_and_dog.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {
namespace {

// The service is looked up first, so that Profiles() is asked only once it exists. It serves as a
// guard for values and as the condition SkipQuestions waits for.
bool HasProfile() { return FindService<ProfileManager>() && AppManagers::Profiles().Current(); }

JsonValue RunState() {
    const auto* states = SystemProvider::GetSystem<RunStateSystem>();
    return states && states->IsRunning() ? JsonValue(states->CurrentStateName()) : JsonValue(nullptr);
}

// The pointer to a member lets score and coins share one reader.
JsonValue OfTheRun(RunVariableGroup RunSessionData::* quantity) {
    if (!FindService<CoreRunnerManager>()) return nullptr;
    return (AppManagers::CoreRunner().RunSessionData().*quantity).Current.Value();
}

JsonValue Multiplier() {
    return HasProfile() ? JsonValue(AppManagers::CoreRunner().RunMultiplier().TotalValue()) : JsonValue();
}

// Takes a plain function pointer, so the lambdas passed in must capture nothing. The result is a
// whole number: 7.6 reads as 8.
JsonValue OfTheMotor(float (*read)(const CharacterMotor&)) {
    const CharacterMotor* motor = GameLinks::MainMotor();
    return motor ? JsonValue(Math::RoundToInt(read(*motor))) : JsonValue();
}

/// The ids of the active ones, such as "Hoverboard,Magnet".
JsonValue Powers() {
    const auto* system = SystemProvider::GetSystem<PowerSystem>();
    if (!system) return nullptr;
    std::string ids;
    for (const Power* power : system->Powers()) {
        if (power->Status() == Power::StatusType::Active) ids += (ids.empty() ? "" : ",") + power->PowerId();
    }
    // "none" means that the system is there with no power active, while null means that there is
    // no system.
    return ids.empty() ? "none" : ids;
}

// False when the pursuers are in the scene but hidden, and empty when there are none.
JsonValue Chased() {
    const auto* pursuers = Scenes::FindFirst<GuardAndDogGraphics>();
    return pursuers ? JsonValue(pursuers->IsVisible()) : JsonValue();
}

void SkipQuestions(Driver& driver, const DriveArguments&) {
    // Age and consent are set only after a profile has loaded, so this may run frames first.
    if (!driver.WaitUntil(HasProfile)) throw DriveError("the game has loaded no profile");
    AppManagers::DataProtection().SetUserAge(30);
    AppManagers::DataProtection().SetConsent(ConsentStatus::Refused);
}

void SkipTutorial(Driver& driver, const DriveArguments& words) {
    // Also makes sure that a profile is loaded before CurrentProfile is used.
    SkipQuestions(driver, words);
    CurrentProfile().Tutorial().SkipTutorialOverride(AppCore::Time().ClientTime());
}

void Raise(Driver&, const DriveArguments& words) {
    // "MagnetPickedUp" becomes "channels/run#MagnetPickedUp", while a word that holds a '#' is
    // used as it stands.
    const bool isWholeId = words[0].find('#') != std::string::npos;
    Resources::Load<EventChannel>(isWholeId ? words[0] : "channels/run#" + words[0])->Raise();
}

void Hear(Driver& driver, const DriveArguments& words) {
    // Sources are looked up afresh at each check, so one that appears during the wait is found. A
    // muted source does not count, and the name must match exactly.
    const auto isHeard = [&] {
        return std::ranges::any_of(Scenes::FindAll<AudioSource>(), [&](const AudioSource* source) {
            return source->IsPlaying() && !source->Mute() && source->Clip()->Name() == words[0];
        });
    };
    // The second word is optional, so its presence is tested before it is read.
    if (!driver.WaitUntil(isHeard, words.size() > 1 ? ParseNumber(words[1], 0, 3600) : 1.0)) {
        throw DriveError("nothing plays " + words[0]);
    }
}

const DriveCommand commands[] = {
    {"skip-questions", "as the first line: answers for age and consent before they are asked", SkipQuestions},
    {"skip-tutorial", "the same, for a player who has done the tutorial too", SkipTutorial},
    {"raise CHANNEL", "raises a channel of the run, such as MagnetPickedUp, or any by its whole id", Raise},
    {"hear SOUND [SECONDS]", "runs frames until the sound or tune of that file name plays (within 1 s)", Hear},
};

const DriveValue values[] = {
    {"runState", RunState},
    {"score", [] { return OfTheRun(&RunSessionData::Points); }},
    {"coins", [] { return OfTheRun(&RunSessionData::Coins); }},
    {"multiplier", Multiplier},
    {"highScore", [] { return HasProfile() ? JsonValue(CurrentProfile().Stats().Highscore) : JsonValue(); }},
    {"speed", [] { return OfTheMotor([](const CharacterMotor& motor) { return motor.ForwardSpeedTarget(); }); }},
    {"height", [] { return OfTheMotor([](const CharacterMotor& motor) { return motor.WorldPlacerPosition().y; }); }},
    {"powers", Powers},
    {"chased", Chased},
    {"timeScale", [] { return JsonValue(static_cast<double>(Time::TimeScale())); }},
};

}  // namespace
}  // namespace Quarn::Corvane
