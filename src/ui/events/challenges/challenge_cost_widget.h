#pragma once

#include "engine/scene/component.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/competitions/challenges/challenge_manager.h"

namespace Quarn {
class Image;
class Sprite;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class NotEnoughCurrencySystem;
class PriceDisplay;
class QUARNButton;
class RichTextLocalized;
class ViewConfig;

/// A challenge's way in: the free trip to its city, the fee for some hours of access, or the trip while that access
/// lasts. A fee that the wallet cannot pay opens the screen that sells its currency. Only runs begun through it count
/// for the challenge, so a player already in its city is offered to play there rather than to travel.
class ChallengeCostWidget : public Component {
    QUARN_OBJECT(ChallengeCostWidget, Component)

public:
    static constexpr const char* UnlockForFormatkey = "ui.challenge.unlockFor";
    static constexpr const char* TravelErrorHeadlineKey = "ui.errors.header_01";
    static constexpr const char* TravelErrorMessageKey = "ui.errors.description_02";
    static constexpr const char* TravelKey = "ui.city.travel";
    static constexpr const char* PlayHereKey = "ui.challenge.play";

    void Initialize(ChallengePtr challengeInstance);
    void UpdateVisuals();
    AccessState State() const { return _state; }

    void HandleTryPurchaseAccess();
    void HandleTryToTravel();

protected:
    void OnDestroy() override;

private:
    /// What the trip needs once this widget may be gone: the crew screen and the loading screen outlive it.
    struct Trip {
        ChallengePtr Challenge;
        std::shared_ptr<Corvane::ParticipationCost> Fee;
        Ref<ViewConfig> LoadingView;
        Ref<ViewConfig> DialogView;
    };
    /// The city the trip goes to: "default" stands for the featured city, or else the built-in one.
    static std::string TargetCity(const ChallengeInstanceData& challenge);
    static void Travel(const Trip& trip);
    static void HandleLoadCitySuccess(const Trip& trip);
    static void HandleLoadCityFailure(const Trip& trip);

    void UpdateButtons();
    void ShowTripButton(QUARNButton& button, RichTextLocalized* label, Image* icon);
    void UnbindButtons();
    Trip MakeTrip() const;

    Ref<QUARNButton> _purchaseButton;
    Ref<RichTextLocalized> _travelPurchaseText;
    Ref<PriceDisplay> _travelPriceDisplay;
    Ref<QUARNButton> _travelButton;
    Ref<RichTextLocalized> _travelDurationText;
    Ref<QUARNButton> _freeTravelButton;
    Ref<RichTextLocalized> _travelLabel;
    Ref<RichTextLocalized> _freeTravelLabel;
    Ref<Image> _travelIcon;
    Ref<Image> _freeTravelIcon;
    Ref<Sprite> _travelSprite;
    Ref<Sprite> _playHereSprite;
    Ref<ViewConfig> _loadingView;
    Ref<ViewConfig> _selectCrewView;
    Ref<ViewConfig> _dialogView;
    Ref<Node> _ticketsInventoryRoot;
    Ref<Text> _inventoryText;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;

    AccessState _state = AccessState::None;
    std::shared_ptr<Corvane::ParticipationCost> _participationCost;
    ChallengePtr _challengeInstance;
};

}  // namespace Quarn::Corvane
