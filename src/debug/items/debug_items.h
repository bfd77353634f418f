#pragma once

#include <string>

#include "engine/scene/component.h"
#include "meta/economy/currency.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class ViewConfig;

/// The kinds of build. A store build is what players get; `--debug` makes an enterprise build of it.
QUARN_FLAGS(DebugItemVisibility, Editor = 1, Enterprise = 2, AdHoc = 4, Compat = 8, PerfTest = 16, Store = 32);

namespace DebugBuild {

DebugItemVisibility Current();
void Set(DebugItemVisibility kind);

}  // namespace DebugBuild

/// The name of the chunk that holds the runner's body; null when there is none.
const std::string* CurrentChunkName();

/// A part of a debug menu, hidden when it wakes in a kind of build that it is not meant for.
class BaseDebugItem : public Component {
    QUARN_OBJECT(BaseDebugItem, Component)

public:
    /// Deactivates the node when every flag of `buildType` is in `_hideOn`.
    void HideIfNeeded(DebugItemVisibility buildType);

protected:
    void OnCreate() override { HideIfNeeded(DebugBuild::Current()); }

private:
    DebugItemVisibility _hideOn = DebugItemVisibility::Store;
};

class AddCurrencyButton : public Component {
    QUARN_OBJECT(AddCurrencyButton, Component)

public:
    void AddCurrency();

private:
    CurrencyType _currencyType = CurrencyType::Coins;
    int _addedAmount = 1;
};

class WorldMapDebugItem : public Component {
    QUARN_OBJECT(WorldMapDebugItem, Component)

public:
    void UnlockAllCitiesClicked();
};

/// Opens its view when the 0 key goes down, and outlives scene loads.
class UIViewTester : public Component {
    QUARN_OBJECT(UIViewTester, Component)

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<ViewConfig> _view;
};

/// The name of the chunk under the runner, a few times a second.
class CurrentChunkLabel : public Component {
    QUARN_OBJECT(CurrentChunkLabel, Component)

public:
    void DisplayChunkName();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<Text> _chunkText;
    std::string _textFormat = "Chunk: {0}";
    float _refreshRate = 0.5f;  ///< Real seconds.
    float _timer = 0;
};

}  // namespace Quarn::Corvane
