#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class ImageLoader;
class MetaPlayer;
class MilestoneColorReceiver;
class MilestoneProvider;
class ProfileImageLoaderWidget;

/// Tells the player what a revive would still let them reach.
class BaseReviveHintDisplay : public Component {
    QUARN_OBJECT(BaseReviveHintDisplay, Component)

public:
    /// Null hides the hint.
    virtual void SetData(std::shared_ptr<MilestoneProvider> provider);
    void SetActive(bool active) { _visualsRoot->SetActive(active); }
    bool HasMilestoneData() const;

protected:
    /// These three are called only with a provider.
    virtual void UpdateVisuals() { UpdateTexts(); }
    virtual void UpdateHeader();
    virtual void UpdateDescription();
    void UpdateTexts();

    Ref<Text> _headerText;
    Ref<Text> _descriptionText;
    std::shared_ptr<MilestoneProvider> _provider;

private:
    Ref<Node> _visualsRoot;
};

/// Adds the player's picture beside that of the rival to beat, or beside the goal's icon.
class MilestoneReviveHintDisplay : public BaseReviveHintDisplay {
    QUARN_OBJECT(MilestoneReviveHintDisplay, BaseReviveHintDisplay)

protected:
    void UpdateVisuals() override;
    void UpdateHeader() override;
    void UpdateDescription() override;

private:
    Task<> DescribeRival(std::shared_ptr<MetaPlayer> rival);
    void LoadImages();
    void LoadSchema();

    std::vector<Ref<ProfileImageLoaderWidget>> _profileImages;  ///< The player's, then the rival's.
    Ref<ImageLoader> _iconLoader;
    Ref<MilestoneColorReceiver> _milestoneColorReceiver;
};

}  // namespace Quarn::Corvane
