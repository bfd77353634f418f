#pragma once

#include <array>

#include "engine/core/task.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn {
class Camera;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class ChallengeCostWidget;
class ChallengeHeaderWidget;
class ChallengeWidget;
class CoinMeterWidget;
class EventChannel;
class ProfileImageLoaderWidget;
class QUARNButton;
class RichTextLocalized;
class UIViewController;
struct ChallengeGroup;
struct DailyEventAndChallengeStateInfo;

/// One challenge: its header, its cost, and the tiers of its round, a claim for all of a round that is over, or why
/// the player may not take part.
class ChallengeTab : public TabbedPanel {
    QUARN_OBJECT(ChallengeTab, TabbedPanel)

public:
    static constexpr const char* ChallengeHowToPlay = "ui.event_info_popup.how_to_play";
    static constexpr const char* NotEnoughMultiplier = "ui.challengeCity.challengeLocked";
    static constexpr const char* MultiplierPack = "multiplier_pack";
    static constexpr const char* WelcomePack = "quince_welcomepack_03";

    using RemoveCallback = std::function<void(ChallengeTab*)>;

    /// Without a button and a callback when a popup hosts the tab.
    virtual void Initialize(ChallengePtr challengeInstance, ToggleButton* challengeButton, RemoveCallback onTabRemove,
                            Camera* flyingSpritesCameraSpace, bool accessEnabled);
    virtual void UpdateVisuals();
    void MarkAsSeen(bool seen);
    const ChallengePtr& Instance() const { return _challengeInstance; }

    void HandleClaimAllPressed();
    /// Nothing for a challenge whose game data or display data are gone.
    void HandleShowOnboardingPopup();
    /// Makes it the run's challenge, and starts a run.
    void PlayChallenge();
    /// Opens the popup of the bundle that raises the multiplier, while one is on sale.
    void OpenMultiplierBundle();
    /// The bundle on sale that the player does not own, or empty: none for a player with the permanent multiplier.
    static std::string GetActiveBundleId();

    Ref<ToggleButton> TabButton;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BindButtons(bool bind);
    void PickBottomArea(bool qualifies);
    /// Shows the meter of a meter challenge, or of the running meter that the tab's challenge names.
    void UpdateRelatedChallenge();
    ChallengePtr GetMeterChallenge() const;
    void FitToBottomRow();
    std::array<Node*, 2> BottomAreas() const { return {_tiersUI.Get(), _coinMeterUI.Get()}; }
    void RefreshChallengeInstance(ChallengePtr instance);
    Task<> GetChallengeGroup();
    void HandleChallengeGroupUpdated();
    void OnGameDataProcessed();
    void OnPurchaseComplete(const ProductPtr& product);

    bool _alwaysShow = true;
    Ref<ChallengeHeaderWidget> _challengeHeaderWidget;
    Ref<Node> _noCurrentChallengeUI;
    Ref<Node> _notEnoughModifierUI;
    Ref<RichTextLocalized> _notEnoughModifierText;
    Ref<Text> _notEnoughModifierIconText;
    Ref<QUARNButton> _multiplierBundleButton;
    /// The bundle's name on the button.
    Ref<RichTextLocalized> _multiplierBundleLabel;
    Ref<Node> _challengeUI;
    Ref<ChallengeWidget> _challengeWidget;
    Ref<Node> _tiersUI;
    Ref<Node> _coinMeterUI;
    Ref<CoinMeterWidget> _coinMeterWidget;
    Ref<Node> _claimAllRewardsUI;
    Ref<QUARNButton> _claimAllButton;
    Ref<ProfileImageLoaderWidget> _mainUserProfileWidget;
    Ref<QUARNButton> _infoButton;
    Ref<ViewConfig> _challengeOnboardingView;
    Ref<ChallengeCostWidget> _challengeCostWidget;
    /// For the challenges that are played where the player is, without a cost.
    Ref<QUARNButton> _playButton;
    /// Where Play and the cost stand, below the tiers and the meter.
    Ref<Node> _bottomRow;
    /// The lower edges of the tiers and the meter above a bottom row in use.
    std::array<float, 2> _areaBottoms{};
    Ref<EventChannel> _startRunEvent;
    Ref<Node> _flyingCurrencyOutset;

    std::string _challengeId;
    ChallengePtr _challengeInstance;
    /// Whether the round shown was running when it was shown.
    bool _shownRunning = false;
    std::shared_ptr<ChallengeGroup> _challengeGroup;
    CancellationSource _cancellationTokenSource;
    bool _hasCreatedTabContent = false;
    bool _accessEnabled = false;
    RemoveCallback _onTabRemove;
    Ref<Camera> _flyingSpritesCameraSpace;
};

/// The screen of challenges: a tab for each main challenge, and a last tab that a panel of other events may fill.
class GenericChallengesSlice : public TabbedSlice {
    QUARN_OBJECT(GenericChallengesSlice, TabbedSlice)

public:
    static constexpr const char* ViewId = "challenge_view";

    void PrepareShow() override;
    void PrepareHide() override;
    int DailyEventTabIndex() const { return _dailyEventTabIndex; }
    /// The back button and the back key.
    void LeaveToHome();

protected:
    void HandleTabSelected(int index) override;

private:
    ToggleButton* AddToggle(std::function<std::string()> label);
    void OnTabRemove(ChallengeTab* tab);
    Routine RemoveTab(Ref<ChallengeTab> tab);
    bool IsValidIndex(int index) const { return index >= 0 && index < std::ssize(_tabPanels); }

    Ref<EventChannel> _backButtonEvent;
    Ref<UIViewController> _uiViewController;
    Ref<ChallengeTab> _genericChallengeTabWidgetTemplate;
    /// The panel of the last tab, when there is one. It is given the tab's badge and `_renderCamera`'s scene.
    Ref<TabbedPanel> _dailyEventTabWidgetTemplate;
    Ref<Node> _tabsRoot;
    Ref<ToggleButton> _toggleButtonTabTemplate;
    Ref<Camera> _renderCamera;
    Ref<Node> _renderModelsRoot;
    Ref<Camera> _flyingSpritesCameraSpace;
    std::string dailyEventDefaultTitle = "ui.common.more";
    int _dailyEventTabIndex = -1;
    int _defaultSelectedIndex = -1;
    std::shared_ptr<DailyEventAndChallengeStateInfo> _challengeState;
};

/// Opens the challenges screen on the first challenge while one runs or has a reward waiting, else on `eventIndex`.
class ChallengeNavigationContext : public DefaultNavigationContextBase {
    QUARN_OBJECT(ChallengeNavigationContext, DefaultNavigationContextBase)

public:
    std::shared_ptr<StateInfo> GetStateInfo() const override;

private:
    int _challengeIndex = 0;
    int _eventIndex = 0;
};

}  // namespace Quarn::Corvane
