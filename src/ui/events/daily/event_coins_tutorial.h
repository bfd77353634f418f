/*
 * Declares a slice with four text labels and a timer, together with the localization keys that
 * fill the labels.
 */
#pragma once

#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class RichTextLocalized;
class UITimeUpdater;

/// What event coins are, and how long the season's last.
class TutorialEventCoins : public Slice {
    QUARN_OBJECT(TutorialEventCoins, Slice)

public:
    static constexpr const char* HeadlineKey = "ui.eventCoins.name";
    static constexpr const char* InfoText1Key = "ui.eventCoins.aboutEventCoins_01";
    static constexpr const char* InfoText2Key = "ui.eventCoins.aboutEventCoins_02";
    static constexpr const char* InfoText3Key = "ui.eventCoins.aboutEventCoins_03";

    void PrepareShow() override;
    void Close();

private:
    Ref<RichTextLocalized> _headlineText;
    Ref<RichTextLocalized> _infoText1;
    Ref<RichTextLocalized> _infoText2;
    Ref<RichTextLocalized> _infoText3;
    // May be unset: the field is not described as required, so PrepareShow tests it before use.
    Ref<UITimeUpdater> _timer;
};

}  // namespace Quarn::Corvane
