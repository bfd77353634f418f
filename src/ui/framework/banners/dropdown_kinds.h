/*
 * Declares one banner class for each sort of message, adding to the shared dropdown only the
 * widgets it fills and an Initialize that takes its data. Showing, retracting and the choice of
 * sound stay in the base class. Only the warning banner keeps the data it was given, so that it
 * can be compared later; the others pass theirs on to their widgets.
 */
#pragma once

#include "engine/core/color.h"
#include "meta/economy/economy_types.h"
#include "ui/framework/banners/dropdown.h"
#include "ui/framework/banners/user_warning.h"

namespace Quarn {
class Image;
class Text;
}  // namespace Quarn

// The kinds of banners. `Initialize` fills one just before it shows. Their templates are in data/ui/banners.
namespace Quarn::Corvane {

// Declarations are enough here, as these types appear only behind Ref or as references; the source
// file includes what it needs to use them.
class CurrencyImage;
class ImageLoader;
class MilestoneColorReceiver;
class BaseRewardWidget;
class RichTextLocalized;
class SeasonHuntTokenImageLoader;
class UIItemVisualsSystem;
struct Achievement;
struct ChallengeData;
struct Currency;
struct MissionEntry;

class GenericDropdown : public Dropdown {
    QUARN_OBJECT(GenericDropdown, Dropdown)

public:
    void Initialize(std::string text);

private:
    Ref<Text> _labelText;
};

class ChallengeDropdown : public Dropdown {
    QUARN_OBJECT(ChallengeDropdown, Dropdown)

public:
    void Initialize(const ChallengeData& challenge);

private:
    Ref<RichTextLocalized> _infoText;
    Ref<ImageLoader> _iconLoader;
    // Takes the colours of the schema that the challenge names, or its defaults when it names
    // none.
    Ref<MilestoneColorReceiver> _milestoneColorReceiver;
};

class SeasonHuntRewardDropdown : public Dropdown {
    QUARN_OBJECT(SeasonHuntRewardDropdown, Dropdown)

public:
    /// An empty message keeps the one that is there.
    void Initialize(std::string message);

private:
    Ref<SeasonHuntTokenImageLoader> _imageLoader;
    Ref<Text> _message;
};

class CurrencyDropdown : public Dropdown {
    QUARN_OBJECT(CurrencyDropdown, Dropdown)

public:
    void Initialize(const Currency& currency, int amount);

private:
    Ref<CurrencyImage> _image;
    Ref<Text> _headerText;
    Ref<Text> _descriptionText;
};

class RewardDropdown : public Dropdown {
    QUARN_OBJECT(RewardDropdown, Dropdown)

public:
    /// An empty message keeps the one that is there.
    void Initialize(const RewardPtr& data, std::string message);

private:
    Ref<BaseRewardWidget> _rewardItem;
    // When false, Initialize changes only the message.
    bool _showReward = true;
    Ref<Text> _message;
};

class MissionCompleteDropdown : public Dropdown {
    QUARN_OBJECT(MissionCompleteDropdown, Dropdown)

public:
    void Initialize(const MissionEntry& mission);

private:
    Ref<RichTextLocalized> _missionDescription;
    // A yellow of 255, 235 and 4 out of 255, the same default as for the picked letters of the
    // word hunt.
    Color _missionTargetColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
};

class MissionSetCompleteDropdown : public Dropdown {
    QUARN_OBJECT(MissionSetCompleteDropdown, Dropdown)

public:
    /// A set of the story has no reward.
    void Initialize(const RewardPtr& reward);

private:
    // Shown for a null reward, and hidden when there is one; the repeatable node does the
    // opposite.
    Ref<Node> _storyReward;
    Ref<Node> _repeatableReward;
    Ref<BaseRewardWidget> _rewardItemWidget;
};

class UserWarningDropdown : public Dropdown {
    QUARN_OBJECT(UserWarningDropdown, Dropdown)

public:
    void Initialize(const UserWarning& info);
    // Compares with the last warning given to Initialize, even after it has retracted, so a caller
    // must first know that this banner is on screen.
    bool Equals(const UserWarning& info) const { return info == _info; }

private:
    Ref<Text> _headerText;
    Ref<Text> _descriptionText;
    Ref<ImageLoader> _imageLoader;
    Ref<Node> _imageContainer;

    // A copy, so the comparison does not depend on the caller's object.
    UserWarning _info;
};

/// The word of the word hunt or the character hunt, with the letters that have been picked up in another colour.
class WordHuntProgressDropdown : public Dropdown {
    QUARN_OBJECT(WordHuntProgressDropdown, Dropdown)

public:
    // letterIndex counts the letters picked from the front: 2 colours the first two. Values
    // outside the word mean none or all of them.
    void Initialize(std::string_view word, int letterIndex);

private:
    Ref<Text> _wordText;
    Color _letterPickedColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    Color _letterMissingColor = Color::Blue;
};

class AchievementCompleteDropdown : public Dropdown {
    QUARN_OBJECT(AchievementCompleteDropdown, Dropdown)

public:
    // A localization key, not the text that is shown.
    static constexpr std::string_view CompleteText = "complete";

    void Initialize(const Achievement& achievement);

private:
    Ref<Text> _headerText;
    Ref<Text> _descriptionText;
    Ref<Image> _tierImage;
    Ref<UIItemVisualsSystem> _uiItemVisualsSystem;
};

}  // namespace Quarn::Corvane
