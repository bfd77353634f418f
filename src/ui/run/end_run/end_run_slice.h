#pragma once

#include "engine/core/task.h"
#include "ui/framework/navigation/tabbed_slice.h"
#include "ui/framework/popups/popup_manager.h"

namespace Quarn::Corvane {

class BoolVariable;
class ChallengeHeaderWidget;
class ChallengeInstanceData;
class ConnectSocialProviderWidget;
class LeaderboardsPanel;
class TopRunPanel;
class EndRunBanner;
class EndRunSequence;
class EventChannel;
class MenuCharacter;
class QUARNButton;
class RichTextLocalized;
class UIViewController;
class ViewConfig;

/// Where every run ends up. It counts the results up the first time it is shown after a run, and then just shows them.
class EndRunSlice : public TabbedSlice {
    QUARN_OBJECT(EndRunSlice, TabbedSlice)

public:
    void PrepareShow() override;
    void UpdateContext() override;
    void ViewFullyShown() override;
    void PrepareHide() override;

    void QuitButton_OnClicked();
    void PlayButton_OnClicked();
    /// Links the social network from the screen's own offer.
    Task<> ConnectFacebook();

private:
    /// In a challenge's city, playing again takes access to that city.
    void UpdateControls();
    void ShowCharacter();
    void RefreshFacebookWidget();
    /// The connect offers of the screen and of its two boards.
    void RefreshSocialWidgets();
    void HandleSelectCrew(const ChallengeInstanceData& challenge);
    /// From a challenge's city, home is the featured or built-in city, and the trip ends on the challenge's tab.
    void HandleTryToTravel();

    Ref<BoolVariable> _endSliceDisplayed;
    Ref<EndRunSequence> _endRunSequence;
    Ref<MenuCharacter> _menuCharacterTemplate;
    Ref<Node> _menuCharacterRoot;
    Ref<Node> _characterEyeFocusPoint;
    Ref<EndRunBanner> _lowerBanner;
    Ref<EventChannel> _playerStartedRunEvent;
    Ref<EventChannel> _backButtonEvent;
    Ref<UIViewController> _uiViewController;
    Ref<ConnectSocialProviderWidget> _facebookWidget;
    Ref<TopRunPanel> _topRunTab;
    Ref<LeaderboardsPanel> _leaderboardsTab;
    Ref<Node> _groupLeaderboardRoot;  ///< Hidden after a challenge's run, which shows its header instead.
    Ref<ChallengeHeaderWidget> _challengeHeaderWidget;
    bool _characterEventActive = false;  ///< Stars around the character even when it adds no multiplier.
    Ref<QUARNButton> _playButton;
    Ref<QUARNButton> _visitCityPlayButton;
    Ref<QUARNButton> _visitCityExpiredButton;
    Ref<RichTextLocalized> _travelTimeLeftText;
    Ref<RichTextLocalized> _travelTimeExpiredText;
    Ref<ViewConfig> _selectCrewView;
    Ref<ViewConfig> _cityLoading;

    Ref<MenuCharacter> _menuCharacter;
    PopupCollection _eligablePopups;
};

}  // namespace Quarn::Corvane
