#pragma once

#include <functional>

#include "engine/core/event.h"
#include "ui/framework/navigation/state_info.h"

// What the start-up hands to its screens.

namespace Quarn::Corvane {

class BootstrapItemAsync;

/// The progress that the loading screen shows.
class BootstrapItemStateInfoAsync : public StateInfo, public Tracked {
public:
    void StartUpdateCurrentItem(BootstrapItemAsync* step, float startProgress, float endProgress);
    void EndUpdateCurrentItem(BootstrapItemAsync* step, float progress);

    Event<> OnBootstrapItemChanged;
    float Progress = 0.0f;  ///< From 0 to 1, over both lists.
    Ref<BootstrapItemAsync> BootstrapItem;
    float StartProgress = 0.0f;
    float EndProgress = 0.0f;

private:
    void OnBootstrapItemLoading(float value);
    void SetProgress(float progress);
};

// Each screen stores the answer and goes back before it calls its callback.

struct AgeGateStateInfo : StateInfo {
    std::function<void()> OnAgeProvided;
};

struct DataHandlingStateInfo : StateInfo {
    std::function<void()> OnInformationSeen;
};

struct DataConsentStateInfo : StateInfo {
    std::function<void()> OnConsentProvided;
    bool HandleAttConsent = false;
};

struct UpdateAppViewInfo : StateInfo {
    bool ShowCloseButton = false;
};

}  // namespace Quarn::Corvane
