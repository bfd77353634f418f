#pragma once

#include "meta/economy/item_identifiers.h"
#include "ui/items/rewards/reward_slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class MenuCharacter;
class RichTextLocalized;
class SeasonHuntTokenImageLoader;

/// Celebrates a new item with a character on stage, until a tap or the back key closes it.
class UnlockSlice : public BaseRewardSlice {
    QUARN_OBJECT(UnlockSlice, BaseRewardSlice)

public:
    void PrepareShow() override;
    void PrepareHide() override;
    void OnTapToContinue();

protected:
    void PlayCelebrationSound() const;
    void OnUpdate() override;

    Ref<MenuCharacter> _characterModel;
    float _timer = 0.0f;  ///< Real seconds since it was shown.

private:
    float _tapToContinueTime = 0.0f;  ///< Earlier taps are ignored.
    Ref<EventChannel> _backHandlingEvent;
    Ref<EventChannel> _celebrationAudioEvent;

    bool _isClosed = false;
};

/// A new board or upgrade, under the selected character.
class GetBoardSlice : public UnlockSlice {
    QUARN_OBJECT(GetBoardSlice, UnlockSlice)

protected:
    void SetData(const RewardSliceStateInfo& stateInfo) override;
    void OnUpdate() override;

private:
    void HandleCharacterLoaded();
    void HandleBoardLoaded();

    Ref<RichTextLocalized> _localizedBoardName;
    Ref<Node> _rotatingTransform;
    std::vector<Vector3> _targetAngles;
    float _switchRotationTime = 1.0f;  ///< Seconds at each angle.

    BoardUpgradeIdentifier _boardUpgradeId;
};

/// A new character or outfit.
class GetCharacterSlice : public UnlockSlice {
    QUARN_OBJECT(GetCharacterSlice, UnlockSlice)

public:
    void PrepareShow() override;

protected:
    void SetData(const RewardSliceStateInfo& stateInfo) override;

private:
    void OnCharacterLoaded();

    Ref<Text> _outfitNameLabel;
    Ref<Node> _seasonHuntTitle;
    Ref<SeasonHuntTokenImageLoader> _tokenImageLoader;

    CharacterOutfitIdentifier _displayedCharacter;
    bool _isDefaultOutfit = false;
};

}  // namespace Quarn::Corvane
