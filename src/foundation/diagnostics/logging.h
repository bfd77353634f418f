#pragma once

#include <fmt/format.h>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// A bit mask; combine members with `|`.
QUARN_FLAGS(LogLevel, None = 0, Error = 1, Warning = 2, Info = 4, Debug = 8, All = -1);

/// A named sink that decides by its level what it writes.
class ILogChannel {
public:
    virtual ~ILogChannel() = default;

    virtual const std::string& Name() const = 0;
    virtual LogLevel Level() const = 0;
    virtual void SetLevel(LogLevel level) = 0;

    virtual void Info(std::string_view message) = 0;
    virtual void Warning(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
    /// Written under the `Error` bit.
    virtual void Exception(const std::exception& exception) = 0;

    /// True when the mask shares a bit with the channel's level.
    bool ShouldLog(LogLevel level) const { return (level & Level()) != LogLevel::None; }
};

/// Writes to the engine's log, with its name as the tag. Usable from any thread.
class LogChannelEngine : public ILogChannel {
public:
    LogChannelEngine(std::string name, LogLevel level) : _name(std::move(name)), _currentLevel(level) {}

    const std::string& Name() const override { return _name; }
    LogLevel Level() const override { return _currentLevel; }
    void SetLevel(LogLevel level) override { _currentLevel = level; }

    void Info(std::string_view message) override;
    void Warning(std::string_view message) override;
    void Error(std::string_view message) override;
    void Exception(const std::exception& exception) override;

private:
    std::string _name;
    std::atomic<LogLevel> _currentLevel;
};

/// The handle through which classes write to a channel. Cheap to copy:
///
///     Log _log{LogChannels::Engine("ShopManager", LogLevel::Error | LogLevel::Info)};
class Log {
public:
    /// Writes nowhere.
    Log();
    explicit Log(std::shared_ptr<ILogChannel> channel) : _channel(std::move(channel)) {}
    static const Log& Null();

    ILogChannel& Channel() const { return *_channel; }

    void Info(std::string_view message) const { _channel->Info(message); }
    void Warning(std::string_view message) const { _channel->Warning(message); }
    void Error(std::string_view message) const { _channel->Error(message); }
    void Exception(const std::exception& exception) const { _channel->Exception(exception); }
    void Exception(const std::exception_ptr& error) const;

    /// These take "{0}" or "{}" placeholders, and format before the channel tests its level.
    template <class... Args>
    void InfoFormat(fmt::format_string<Args...> format, Args&&... args) const {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }

    template <class... Args>
    void WarningFormat(fmt::format_string<Args...> format, Args&&... args) const {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }

    template <class... Args>
    void ErrorFormat(fmt::format_string<Args...> format, Args&&... args) const {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

private:
    std::shared_ptr<ILogChannel> _channel;
};

/// The process-wide registry of channels. data/settings/quarn.logging.channels.json overrides their levels by name.
namespace LogChannels {

/// The channel of that name; `level` counts only when this call creates it.
std::shared_ptr<ILogChannel> Engine(std::string_view name, LogLevel level);
/// Registers the channel and applies its override. One whose name is taken comes back unregistered and unchanged.
std::shared_ptr<ILogChannel> Register(std::shared_ptr<ILogChannel> channel);

}  // namespace LogChannels

/// Shared channels, errors only by default, for code that has no channel of its own.
class AppLegacyLoggers {
public:
    static const AppLegacyLoggers& Instance();

    Log Localization = ErrorsOf("Localization");
    Log Ads = ErrorsOf("AdsManager");
    Log Singletons = ErrorsOf("Singletons");
    Log StateMachine = ErrorsOf("StateMachine");
    Log UI = ErrorsOf("UI");
    Log AssetCollections = ErrorsOf("AssetCollections");
    Log AnimationEvents = ErrorsOf("AnimationEvents");
    Log Utilities = ErrorsOf("Utilities");
    Log Validation = ErrorsOf("Validation");
    Log VisualStateMachine = ErrorsOf("VisualStateMachine");
    Log Meta = ErrorsOf("Meta");
    Log PoolManager = ErrorsOf("PoolManager");
    Log Json = ErrorsOf("Json");
    Log Events = ErrorsOf("Events");
    Log EditorExtensions = ErrorsOf("EditorExtensions");
    Log ComponentsManager = ErrorsOf("ComponentsManager");
    Log DeviceRatingSystem = ErrorsOf("DeviceRatingSystem");

private:
    static Log ErrorsOf(std::string_view name) { return Log(LogChannels::Engine(name, LogLevel::Error)); }
};

}  // namespace Quarn::Corvane
