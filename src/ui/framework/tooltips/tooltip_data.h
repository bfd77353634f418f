#pragma once

#include <functional>
#include <memory>

#include "engine/core/date_time.h"
#include "localization/localization_manager.h"
#include "ui/framework/tooltips/tooltip_types.h"

namespace Quarn::Corvane {

struct RewardWithFallback;

/// A text that is looked up when it is shown, and again when the language changes.
class ITooltipLocale {
public:
    virtual ~ITooltipLocale() = default;
    virtual std::string GetTranslatedText() const = 0;
};

using TooltipLocalePtr = std::shared_ptr<ITooltipLocale>;

/// The text of a key, filled with the arguments when there are any.
class TooltipLocalesRaw : public ITooltipLocale {
public:
    explicit TooltipLocalesRaw(std::string locale, std::vector<std::string> arguments = {})
        : _locale(std::move(locale)), _arguments(std::move(arguments)) {}

    std::string GetTranslatedText() const override;

private:
    std::string _locale;
    std::vector<std::string> _arguments;
};

class TooltipLocalesFunc : public ITooltipLocale {
public:
    explicit TooltipLocalesFunc(std::function<std::string()> locale) : _locale(std::move(locale)) {}

    std::string GetTranslatedText() const override { return _locale(); }

private:
    std::function<std::string()> _locale;
};

/// What one tooltip shows. Each kind of template has a `CreateData` for its own kind.
struct TooltipData {
    virtual ~TooltipData() = default;

    std::string ContextName;  ///< The slice with which the tooltip is hidden.
    std::string Id;           ///< Of a scheduled tooltip.
};

struct GenericTooltipData : TooltipData {
    std::string GetLocalizedText() const { return LocalizedText->GetTranslatedText(); }

    TooltipLocalePtr LocalizedText;
    TooltipArrowAnchor Anchor = TooltipArrowAnchor::TopLeft;
    TooltipLocation Location = TooltipLocation::Other;
};

struct GenericDoubleTooltipData : GenericTooltipData {
    std::string GetLocalizedSubText() const { return SubLocalizedText->GetTranslatedText(); }

    TooltipLocalePtr SubLocalizedText;
};

struct GenericTimerTooltipData : GenericTooltipData {
    bool ShowTimer = false;
    Quarn::TimeSpan TimeSpan;
};

struct CoinMeterRewardTooltipData : TooltipData {
    std::string GetLocalizedText() const { return LocalizedText->GetTranslatedText(); }

    TooltipLocalePtr LocalizedText;
    std::vector<std::shared_ptr<RewardWithFallback>> Rewards;
};

}  // namespace Quarn::Corvane
